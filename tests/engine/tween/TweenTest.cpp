/*
 * Moves tweens along with fixed frame lengths and compares the values reached with ones worked out
 * by hand. A Tweens object is attached to a FrameLoop, so its tweens advance by scaled time when
 * Frame is called. The cases also cover the ways a tween ends: running out, being killed, or
 * losing its object.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"

namespace {

struct EaseCase {
    fg::Ease ease;
    float at;
    float expected;
};

TEST(Ease, Curves) {
    // For example, InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and InOutCubic at 0.75 is 1 - 0.5^3 /
    // 2 = 0.9375.
    const EaseCase cases[] = {
        {fg::Ease::Linear, 0.25f, 0.25f},       {fg::Ease::InQuad, 0.5f, 0.25f},
        {fg::Ease::OutQuad, 0.5f, 0.75f},       {fg::Ease::InOutQuad, 0.25f, 0.125f},
        {fg::Ease::InCubic, 0.5f, 0.125f},      {fg::Ease::OutCubic, 0.5f, 0.875f},
        {fg::Ease::InOutCubic, 0.75f, 0.9375f}, {fg::Ease::InSine, 1.0f, 1.0f},
        {fg::Ease::OutSine, 0.0f, 0.0f},        {fg::Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_NEAR(fg::Evaluate(c.ease, c.at), c.expected, 1e-5f) << int(c.ease);
}

TEST(Tween, ValueTweenRunsOnScaledTimeAndCompletes) {
    fg::FrameLoop loop;
    fg::Tweens tweens(loop);
    float v = 0;
    int completed = 0;
    auto t = tweens.To([&] { return v; }, [&](float x) { v = x; }, 10, 1.0f);
    t->SetEase(fg::Ease::Linear).OnComplete([&] { ++completed; });
    // 25 frames of 0.02 s are half of the 1 s duration, so a linear tween to 10 stands at 5.
    for (int i = 0; i < 25; ++i) loop.Frame(0.02f);
    EXPECT_NEAR(v, 5, 1e-3f);
    loop.SetTimeScale(0);
    for (int i = 0; i < 25; ++i) loop.Frame(0.02f);
    EXPECT_NEAR(v, 5, 1e-3f);
    loop.SetTimeScale(1);
    // 0.6 s runs past the remaining 0.5 s; the value must stop at 10 and the callback must not
    // repeat.
    for (int i = 0; i < 30; ++i) loop.Frame(0.02f);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST(Tween, DefaultEaseIsOutQuad) {
    fg::FrameLoop loop;
    fg::Tweens tweens(loop);
    float v = 0;
    tweens.To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f);
    for (int i = 0; i < 25; ++i) loop.Frame(0.02f);
    // Halfway, OutQuad gives 1 - 0.5^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-3f);
}

TEST(Tween, YoyoLoopsForeverAndKillStops) {
    fg::FrameLoop loop;
    fg::Tweens tweens(loop);
    fg::Scene scene;
    fg::GameObject* o = scene.CreateObject("cloud");
    auto t = tweens.MoveLocalX(o, 4, 1.0f);
    // A loop count of -1 never runs out. Each pass takes 50 frames, and every second one runs
    // backwards, from 4 to 0.
    t->SetEase(fg::Ease::Linear).SetLoops(-1, fg::LoopType::Yoyo);
    for (int i = 0; i < 50; ++i) loop.Frame(0.02f);
    EXPECT_NEAR(o->localPosition().x, 4, 1e-3f);
    for (int i = 0; i < 25; ++i) loop.Frame(0.02f);
    EXPECT_NEAR(o->localPosition().x, 2, 1e-3f);
    for (int i = 0; i < 25; ++i) loop.Frame(0.02f);
    EXPECT_NEAR(o->localPosition().x, 0, 1e-3f);
    EXPECT_TRUE(t->IsActive());
    t->Kill();
    // Still running, the tween would move the object to 0.8 in this frame.
    loop.Frame(0.2f);
    EXPECT_NEAR(o->localPosition().x, 0, 1e-3f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tween, KilledWhenItsObjectIsDestroyed) {
    fg::FrameLoop loop;
    fg::Tweens tweens(loop);
    fg::Scene scene;
    fg::GameObject* o = scene.CreateObject("o");
    auto t = tweens.MoveLocalY(o, 3, 1.0f);
    loop.Frame(0.1f);
    scene.Destroy(o);
    scene.FlushDestroyed();
    // Checked before another frame runs, so the tween must have ended with the destruction itself.
    EXPECT_FALSE(t->IsActive());
    loop.Frame(0.1f);  // must not touch the freed object
}

TEST(Tween, KillWithCompleteJumpsToTheEnd) {
    fg::FrameLoop loop;
    fg::Tweens tweens(loop);
    float v = 0;
    bool done = false;
    auto t = tweens.To([&] { return v; }, [&](float x) { v = x; }, 8, 2.0f);
    t->OnComplete([&] { done = true; });
    // No frame has run: Kill(true) itself writes the end value and calls the callback.
    t->Kill(true);
    EXPECT_FLOAT_EQ(v, 8);
    EXPECT_TRUE(done);
}

}  // namespace
