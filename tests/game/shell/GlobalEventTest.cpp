/*
 * Checks the event bus, which keeps one listener per event and calls it directly when the event is
 * raised. A raise reaches the listener only if its arguments have the types the listener was
 * registered with; otherwise an error is logged and nothing is called. The bus is a single shared
 * object, so the tests depend on the fixture emptying it around each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/shell/GlobalEvent.h"

namespace ferngrit {
namespace {

// Clears on both sides: before, so that no earlier listener is left, and after, because the
// listeners capture the test's local variables by reference and must not outlive them.
struct GlobalEventTest : ::testing::Test {
    GlobalEvent& bus = GlobalEvent::Ins();
    void SetUp() override { bus.Clear(); }
    void TearDown() override { bus.Clear(); }
};

TEST_F(GlobalEventTest, TheLastRegistrationIsTheOnlyListener) {
    std::vector<std::string> calls;
    bus.AddEvent(eGlobalEvent::PlayerJump, [&] { calls.push_back("first"); });
    bus.AddEvent(eGlobalEvent::PlayerJump, [&] { calls.push_back("second"); });
    bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // A registration of another form replaces too.
    bus.AddEvent<int>(
        eGlobalEvent::PlayerJump, [&](int v) { calls.push_back("int " + std::to_string(v)); }, false);
    // The listener without arguments is gone, so the int form is accepted and adds "int 3"; had
    // both been kept, this raise would not fit the first one.
    bus.ExecutionEvent(eGlobalEvent::PlayerJump, 3);
    EXPECT_EQ(calls.back(), "int 3");
}

TEST_F(GlobalEventTest, EachArgumentFormReachesItsListener) {
    fg::Vec2 moved;
    std::string typed;
    std::pair<bool, std::string> input;
    bus.AddEvent<fg::Vec2>(
        eGlobalEvent::PlayerMove, [&](fg::Vec2 d) { moved = d; }, false);
    bus.AddEvent<std::string>(
        eGlobalEvent::PlayerInputContent, [&](std::string s) { typed = s; }, false);
    bus.AddEvent<bool, std::string>(
        eGlobalEvent::UI_GameProcessing_PlayerInputActive,
        [&](bool show, std::string tip) {
            input = {show, tip};
        },
        false);
    bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, -1});
    // Wrapped in std::string because the argument's type has to match the registered one; a bare
    // literal would be passed as a character pointer.
    bus.ExecutionEvent(eGlobalEvent::PlayerInputContent, std::string("hello"));
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, true, std::string("tip"));
    EXPECT_EQ(moved.x, 1);
    EXPECT_EQ(moved.y, -1);
    EXPECT_EQ(typed, "hello");
    EXPECT_EQ(input, std::make_pair(true, std::string("tip")));
}

// An event without a listener is a normal case, with or without an argument, and must not log an
// error.
TEST_F(GlobalEventTest, RaisingWithoutListenerDoesNothing) {
    fg::log::Capture capture;
    bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    bus.ExecutionEvent(eGlobalEvent::ReSetMap);
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateGuideFinger);
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, 2);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(GlobalEventTest, AWrongArgumentFormLogsAndCallsNothing) {
    int calls = 0;
    bus.AddEvent<float>(
        eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, [&](float) { ++calls; }, false);
    fg::log::Capture capture;
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow);     // no argument
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 1);  // int, not float
    // The first argument fits, but the extra one makes this a different form, so it is the third
    // error.
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 1.0f, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(capture.Errors().size(), 3u);
    EXPECT_TRUE(capture.HasError("UI_GameProcessing_UpdatePlayerHPShow"));
    // The failed raises leave the registration intact, so a correct float still gets through.
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(GlobalEventTest, ANestedRaiseRunsToCompletionFirst) {
    std::vector<std::string> order;
    bus.AddEvent(eGlobalEvent::PlayerAttack, [&] {
        order.push_back("attack begins");
        // Runs the other listener inside this call, not from a queue, so "weapon" lands between
        // the two attack entries.
        bus.ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
        order.push_back("attack ends");
    });
    bus.AddEvent(eGlobalEvent::CheckPlayerWeapon, [&] { order.push_back("weapon"); });
    bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
    EXPECT_EQ(order, (std::vector<std::string>{"attack begins", "weapon", "attack ends"}));
}

TEST_F(GlobalEventTest, AListenerMayReplaceItselfWhileRunning) {
    int firstCalls = 0, secondCalls = 0;
    bus.AddEvent(eGlobalEvent::PlayerSleep, [&] {
        ++firstCalls;
        // Replaces the entry whose function is still running, so the bus must keep that function
        // alive until it returns. The raise in progress does not go on to the new listener; the
        // second raise does, which leaves both counters at 1.
        bus.AddEvent(eGlobalEvent::PlayerSleep, [&] { ++secondCalls; });
    });
    bus.ExecutionEvent(eGlobalEvent::PlayerSleep);
    bus.ExecutionEvent(eGlobalEvent::PlayerSleep);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
}

}  // namespace
}  // namespace ferngrit
