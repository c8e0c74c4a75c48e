/*
 * Feeds chosen frame lengths to a FrameLoop and checks the fixed steps, phase order and timer
 * ticks that come out. The loop gathers scaled time and spends it in steps of 0.02 s, at most five
 * per frame. A Scheduler is attached to the same loop, so its timers advance through calls to
 * Frame and no test waits on a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"

namespace {

using fg::FrameLoop;
using fg::Phase;

// Lengths in seconds given to one loop in order, and the total number of steps over all of them.
struct Case {
    std::vector<float> frames;
    int expectedSteps;
};

TEST(FrameLoop, StepsForFrameSequences) {
    // Sums that end on a step boundary, such as 0.05 + 0.01, must not lose a step to rounding.
    // After the 10 s frame, 0.02 s adds just one step (5 + 1 = 6); a kept backlog would add five.
    const std::vector<Case> cases = {
        {{0.02f, 0.02f, 0.02f}, 3},
        {{1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60, 1.0f / 60}, 5},  // 0.1 s
        {{0.01f, 0.01f, 0.01f, 0.01f}, 2},
        {{0.05f}, 2},  // leftover 0.01 carries over
        {{0.05f, 0.01f}, 3},
        {{10.0f}, 5},  // capped at the steps-per-frame limit, the rest dropped
        {{10.0f, 0.02f}, 6},
        {{0.0f, 0.0f}, 0},
    };
    for (const auto& c : cases) {
        FrameLoop loop;
        int steps = 0;
        loop.Add(Phase::Step, [&](const fg::FrameTime&) { ++steps; });
        for (float f : c.frames) loop.Frame(f);
        EXPECT_EQ(steps, c.expectedSteps) << "frames: " << c.frames.size() << " first " << c.frames[0];
    }
}

TEST(FrameLoop, PhaseOrderWithinAFrame) {
    FrameLoop loop;
    std::vector<std::string> order;
    // Registered out of order, so the expected sequence can only come from the phases.
    loop.Add(Phase::Draw, [&](auto&) { order.push_back("draw"); });
    loop.Add(Phase::EndFrame, [&](auto&) { order.push_back("end"); });
    loop.Add(Phase::Tween, [&](auto&) { order.push_back("tween"); });
    loop.Add(Phase::Frame, [&](auto&) { order.push_back("frame"); });
    loop.Add(Phase::Physics, [&](auto&) { order.push_back("physics"); });
    loop.Add(Phase::Step, [&](auto&) { order.push_back("step"); });
    loop.Add(Phase::Input, [&](auto&) { order.push_back("input"); });
    // 0.04 s holds two steps, and physics follows each step instead of running after both.
    loop.Frame(0.04f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "step", "physics", "step", "physics", "frame",
                                               "tween", "end", "draw"}));
}

TEST(FrameLoop, TimeScaleStopsStepsAndScaledTime) {
    FrameLoop loop;
    int steps = 0;
    int id = loop.Add(Phase::Step, [&](auto&) { ++steps; });
    loop.SetTimeScale(0);
    loop.Frame(0.1f);
    EXPECT_EQ(steps, 0);
    EXPECT_FLOAT_EQ(loop.Time().deltaTime, 0);
    EXPECT_FLOAT_EQ(loop.Time().unscaledDeltaTime, 0.1f);
    loop.SetTimeScale(0.5f);
    // 0.08 s at half scale is 0.04 s, hence two steps. Time from the stopped frame must not have
    // been stored, or more would run.
    loop.Frame(0.08f);
    EXPECT_EQ(steps, 2);
    loop.Remove(id);
    loop.Frame(0.08f);
    EXPECT_EQ(steps, 2);
}

TEST(Scheduler, TimersFireOnTheRightFrame) {
    FrameLoop loop;
    fg::Scheduler sched(loop);
    std::vector<uint64_t> intervalFrames, timerFrames;
    auto sub = sched.Interval(1.0).Subscribe(
        [&](const int64_t&) { intervalFrames.push_back(loop.Time().frameCount); });
    sched.Timer(0.5).Subscribe([&](const int64_t&) { timerFrames.push_back(loop.Time().frameCount); });
    // At 0.02 s a frame, 1 s is reached on frame 50 and 0.5 s on frame 25. Rounding must not push
    // a tick one frame later.
    for (int i = 0; i < 150; ++i) loop.Frame(0.02f);  // 3 s
    EXPECT_EQ(intervalFrames, (std::vector<uint64_t>{50, 100, 150}));
    EXPECT_EQ(timerFrames, (std::vector<uint64_t>{25}));
    sub.Dispose();
    for (int i = 0; i < 100; ++i) loop.Frame(0.02f);
    EXPECT_EQ(intervalFrames.size(), 3u);
}

TEST(Scheduler, TimeScaleZeroStopsScaledTimersButNotUnscaled) {
    FrameLoop loop;
    fg::Scheduler sched(loop);
    int scaled = 0, unscaled = 0, frames = 0, steps = 0;
    sched.Interval(1.0).Subscribe([&] { ++scaled; });
    // The second argument makes the interval follow unscaled time, so 100 frames give it 2 s while
    // the scale is 0.
    sched.Interval(1.0, true).Subscribe([&] { ++unscaled; });
    sched.EveryUpdate().Subscribe([&] { ++frames; });
    sched.EveryFixedUpdate().Subscribe([&] { ++steps; });
    loop.SetTimeScale(0);
    for (int i = 0; i < 100; ++i) loop.Frame(0.02f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 2);
    EXPECT_EQ(frames, 100);
    EXPECT_EQ(steps, 0);
    loop.SetTimeScale(1);
    for (int i = 0; i < 50; ++i) loop.Frame(0.02f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(steps, 50);
}

TEST(Scheduler, LongFrameFiresEveryCoveredInterval) {
    FrameLoop loop;
    fg::Scheduler sched(loop);
    std::vector<int64_t> ticks;
    sched.Interval(1.0).Subscribe([&](const int64_t& n) { ticks.push_back(n); });
    // The five-step limit does not hold timers back: 3.5 s gives three ticks, and the 0.5 s left
    // over completes the fourth in the next frame.
    loop.Frame(3.5f);
    EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2}));
    loop.Frame(0.5f);
    EXPECT_EQ(ticks.size(), 4u);
}

}  // namespace
