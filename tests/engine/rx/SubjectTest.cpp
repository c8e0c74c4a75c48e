/*
 * Checks who hears a value sent through a Subject: those subscribed at that moment, until their
 * Subscription is disposed directly, through a group, or along with the GameObject it is bound to.
 * The later tests apply this to Where and First, and to a Scheduler timer driven by FrameLoop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/Subject.h"

namespace {

// The 1 is sent before anyone subscribes and is lost. The first list then hears 2 and 3, the
// second only 3, stored as 30.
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
    // Declared before the callbacks, which capture them by reference; both are assigned before the
    // first OnNext runs any callback.
    fg::Subscription first, second;
    first = s.Subscribe([&](const int&) {
        log.push_back("first");
        first.Dispose();
        second.Dispose();  // a later subscriber disposed mid-dispatch is not called
    });
    second = s.Subscribe([&](const int&) { log.push_back("second"); });
    s.Subscribe([&](const int&) {
        log.push_back("third");
        s.Subscribe([&](const int&) { log.push_back("late"); });  // hears the next value only
    });
    s.OnNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    // The third callback subscribes another "late" during this round too, but it must wait, so
    // "late" appears once.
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
        // No value is sent before the block ends, so the check after it covers only the state once
        // the group is gone.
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
    auto sub =
        s.AsObservable().Where([](const int& v) { return v > 2; }).First().Subscribe([&](const int& v) {
            first.push_back(v);
        });
    // 3 is the first value above 2, so it ends the second chain; 4, 5 and 6 pass its filter but
    // are not delivered.
    for (int i = 1; i <= 6; ++i) s.OnNext(i);
    EXPECT_EQ(evens, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(first, (std::vector<int>{3}));
}

TEST(Scheduler, DisposeInsideTimerCallback) {
    fg::FrameLoop loop;
    fg::Scheduler sched(loop);
    int ticks = 0;
    fg::Subscription sub;
    sub = sched.Interval(0.1).Subscribe([&] {
        if (++ticks == 2) sub.Dispose();
    });
    // 50 frames of 0.02 make one second, room for about ten ticks, so a count of 2 shows the
    // dispose took effect.
    for (int i = 0; i < 50; ++i) loop.Frame(0.02f);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
