/*
 * Exercises event streams and the frame-driven timers that use the same subscriptions. The tests
 * attach callbacks that record into local vectors or counters, push values or advance the loop by
 * frames of a chosen length, and compare the record with a worked-out result. Much of this
 * concerns when a subscription ends: by hand, through a group, with a game object, or from inside
 * its own callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/Subject.h"

namespace {

// The first listener misses 1, and the second, joining after 2, gets just 3, kept as 30. Dropping
// the returned Subscription does not end it, or both records would stay empty.
TEST(Subject, NoReplayAndOrder) {
    fg::Subject<int> s;
    std::vector<int> a, b;
    s.OnNext(1);
    s.Subscribe([&](const int& v) { a.push_back(v); });
    s.OnNext(2);
    s.Subscribe([&](const int& v) { b.push_back(v * 10); });
    s.OnNext(3);
    EXPECT_EQ(a, (std::vector<int>{2, 3}));
    EXPECT_EQ(b, (std::vector<int>{30}));
}

TEST(Subject, DisposeInsideCallbackIsSafe) {
    fg::Subject<int> s;
    std::vector<std::string> log;
    fg::Subscription first, second;
    first = s.Subscribe([&](const int&) {
        log.push_back("first");
        first.Dispose();
        second.Dispose();  // a later subscriber disposed mid-dispatch is not called
    });
    second = s.Subscribe([&](const int&) { log.push_back("second"); });
    s.Subscribe([&](const int&) {
        log.push_back("third");
        // On the second value "third" adds another such listener, which waits in its turn, so the
        // log then shows a single "late".
        s.Subscribe([&](const int&) { log.push_back("late"); });  // hears the next value only
    });
    s.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    s.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"third", "late"}));
    EXPECT_TRUE(first.IsDisposed());
}

TEST(Subject, GroupDisposalAndObjectBinding) {
    fg::Subject<int> s;
    int heard = 0;
    {
        fg::SubscriptionGroup group;
        s.Subscribe([&](const int&) { ++heard; }).AddTo(group);
        s.Subscribe([&](const int&) { ++heard; }).AddTo(group);
        s.OnNext(0);
        EXPECT_EQ(heard, 2);
        group.Dispose();
        s.OnNext(0);
        EXPECT_EQ(heard, 2);
        s.Subscribe([&](const int&) { ++heard; }).AddTo(group);
    }  // the group's end ends its subscriptions
    s.OnNext(0);
    EXPECT_EQ(heard, 2);

    fg::Scene scene;
    fg::GameObject* owner = scene.CreateObject("owner");
    s.Subscribe([&](const int&) { ++heard; }).AddTo(owner);
    s.OnNext(0);
    EXPECT_EQ(heard, 3);
    scene.Destroy(owner);
    scene.FlushDestroyed();
    s.OnNext(0);
    EXPECT_EQ(heard, 3);
}

TEST(Observable, WhereAndFirst) {
    fg::Subject<int> s;
    std::vector<int> evens, first;
    s.AsObservable().Where([](const int& v) { return v % 2 == 0; }).Subscribe([&](const int& v) {
        evens.push_back(v);
    });
    // First sits after Where, so it counts matches: 1 and 2 are dropped, 3 passes and ends the
    // subscription. The other way round it would take 1 and deliver nothing.
    auto sub =
        s.AsObservable().Where([](const int& v) { return v > 2; }).First().Subscribe([&](const int& v) {
            first.push_back(v);
        });
    for (int i = 1; i <= 6; ++i) s.OnNext(i);
    EXPECT_EQ(evens, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(first, (std::vector<int>{3}));
}

TEST(Scheduler, DisposeInsideTimerCallback) {
    fg::FrameLoop loop;
    fg::Scheduler sched(loop);
    int ticks = 0;
    fg::Subscription sub;
    // At 0.02 s a frame the interval ticks about every fifth frame, so 50 frames would give about
    // ten ticks; disposing in the second holds the count at 2.
    sub = sched.Interval(0.1).Subscribe([&] {
        if (++ticks == 2) sub.Dispose();
    });
    for (int i = 0; i < 50; ++i) loop.Frame(0.02f);
    EXPECT_EQ(ticks, 2);
}

// Timers wait by due time; what fires in one frame, and in which order, is as if every timer were
// counted down each frame in the order it was made.
TEST(Scheduler, TimersDueInOneFrameFireInTheOrderTheyWereMade) {
    fg::FrameLoop loop;
    fg::Scheduler sched(loop);
    std::vector<std::string> fired;
    fg::SubscriptionGroup subs;
    fg::Subscription late;
    sched.Interval(0.5)
        .Subscribe([&](const int64_t& n) { fired.push_back("a" + std::to_string(n)); })
        .AddTo(subs);
    sched.Timer(0.05)
        .Subscribe([&] {
            fired.push_back("b");
            late.Dispose();  // due in this frame too, but made after: never fires
            sched.Timer(0).Subscribe([&] { fired.push_back("made while firing"); }).AddTo(subs);
        })
        .AddTo(subs);
    late = sched.Timer(0.3).Subscribe([&] { fired.push_back("late"); });
    sched.Interval(0.2, true)
        .Subscribe([&](const int64_t& n) { fired.push_back("u" + std::to_string(n)); })
        .AddTo(subs);
    loop.Frame(1.1f);  // one long frame covers them all
    // Each timer fires all its due ticks before the next one made gets its turn: a for 0.5 and 1.0
    // s, then b although it was due at 0.05, then u five times.
    EXPECT_EQ(fired, (std::vector<std::string>{"a0", "a1", "b", "u0", "u1", "u2", "u3", "u4"}));
    fired.clear();
    loop.Frame(0.01f);
    EXPECT_EQ(fired, (std::vector<std::string>{"made while firing"}));
    fired.clear();
    // Time scale 0 stops scaled timers only.
    loop.SetTimeScale(0);
    // Unscaled time runs from 1.11 to 2.11 s, so u fires for 1.2, 1.4, 1.6, 1.8 and 2.0, while
    // scaled time stands at 1.11.
    for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 60);
    EXPECT_EQ(fired, (std::vector<std::string>{"u5", "u6", "u7", "u8", "u9"}));
    fired.clear();
    loop.SetTimeScale(1);
    for (int i = 0; i < 24; ++i) loop.Frame(1.0f / 60);  // 0.4 s: a2 was due at 1.5 s of scaled time
    EXPECT_EQ(fired, (std::vector<std::string>{"u10", "u11", "a2"}));
}

}  // namespace
