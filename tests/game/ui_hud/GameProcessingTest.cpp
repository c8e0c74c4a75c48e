/*
 * Plays the level and sandbox screen of a running game with scripted touches, mouse, taps and
 * keys, then checks what comes out: hero events, widget text and visibility, and the user's data.
 * StartGame(false) opens a level and StartGame(true) a sandbox; Play runs input steps and Frames
 * lets time pass, at 60 frames to the second. Count and Last read back the hero events sent so
 * far. Where a test needs a fixed hero or clock, it replaces functions in the screen's links after
 * StartGame has returned the screen; the others run on the real world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/UiSystem.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseItem.h"
#include "game/world/MapService.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using json = nlohmann::json;
using testing::HudGame;
using testing::Shown;
using testing::TextOf;

// The stick's base sits at (250, 190) on the reference canvas; the test screen is the reference size.
constexpr fg::Vec2 kBase{250, 190};

// Builds one step for Play. The braces become a JSON object because each inner pair starts with a
// string, while {at.x, at.y} starts with a number and so becomes an array.
json Touch(const char* phase, int finger, fg::Vec2 at) {
    return {{"touch", phase}, {"finger", finger}, {"at", {at.x, at.y}}};
}
// Builds the step that lets frames pass. Play takes a list of steps, which is why a step written
// out in a call carries one more pair of braces than this one.
json Wait(int frames) {
    return {{"wait", frames}};
}

// Follows one finger through grab, steering and release while another finger comes and goes. The
// stick has to stay tied to the finger id that grabbed it, not to whether anything touches the
// screen.
TEST_F(HudGame, AFingerOutsideTheZoneDoesNotGrabAndTheSecondFingerInsideDoesUntilItLifts) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);

    // This finger lies 750 units right of the stick's base and stays down, so the next touch
    // arrives as a second finger.
    Play({Touch("down", 0, {1000, 560}), Wait(2)});
    EXPECT_FALSE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerMove"), 0);

    // The lower-indexed finger inside the zone is finger 1 (finger 0 lies outside): it holds the stick.
    Play({Touch("down", 1, kBase + fg::Vec2{300, 0}), Wait(2)});
    ASSERT_TRUE(hud->isTouchDown);
    EXPECT_EQ(hud->currentTouchFingerId, 1);
    // 300 units right: the knob stops at 150 and the hero is sent full right.
    EXPECT_FLOAT_EQ(hud->myJoystickThumb->anchoredPosition().x, 150);
    EXPECT_FLOAT_EQ(hud->myJoystickThumb->anchoredPosition().y, 0);
    ASSERT_NE(Last("PlayerMove"), nullptr);
    // The event carries a direction of length 1, not the offset: (300, 0) divided by its length
    // 300 is (1, 0).
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, 1);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.y, 0);

    // Lifting the other finger does not release it.
    Play({{{"touch", "up"}, {"finger", 0}}, Wait(2)});
    EXPECT_TRUE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerStop"), 0);

    // At 45 degrees the direction is (0.707, 0.707), the knob still 150 from the centre.
    Play({Touch("move", 1, kBase + fg::Vec2{212, 212}), Wait(1)});
    // The offset (212, 212) is about 299.8 long, beyond the 150 limit. Scaled back to 150 it
    // leaves the knob near (106, 106), so the check is on the knob's length and not on one axis.
    const auto* move = Last("PlayerMove");
    EXPECT_NEAR(move->move.x, 0.7071, 1e-3);
    EXPECT_NEAR(move->move.y, 0.7071, 1e-3);
    fg::Vec2 knob = hud->myJoystickThumb->anchoredPosition();
    EXPECT_NEAR(std::sqrt(knob.x * knob.x + knob.y * knob.y), 150, 1e-3);

    // A small offset still steers at full length (no dead zone).
    Play({Touch("move", 1, kBase + fg::Vec2{-5, 0}), Wait(1)});
    // An offset of 5 is below the 150 limit, so the knob sits at the true -5, while the direction
    // is still brought to length 1 and gives -1.
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, -1);
    EXPECT_FLOAT_EQ(hud->myJoystickThumb->anchoredPosition().x, -5);

    // Taken just before the lift, so the comparison below shows that letting go sends one stop and
    // no further move.
    int moves = Count("PlayerMove");
    Play({{{"touch", "up"}, {"finger", 1}}, Wait(2)});
    EXPECT_FALSE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerStop"), 1);
    EXPECT_EQ(Count("PlayerMove"), moves);
    EXPECT_FLOAT_EQ(hud->myJoystickThumb->anchoredPosition().x, 0);
}

// Each button is held for 10 frames and must still give exactly one event, so a held press does
// not repeat.
TEST_F(HudGame, ATouchOnAButtonDoesNotGrabTheStickAndTheActionButtonsActOnPress) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    Play({{{"press_widget", "UI_GameProcessing/jumpButton"}, {"frames", 10}}});
    EXPECT_EQ(Count("PlayerJump"), 1);
    EXPECT_FALSE(hud->isTouchDown);
    Play({{{"press_widget", "UI_GameProcessing/attackButton"}, {"frames", 10}}});
    EXPECT_EQ(Count("PlayerAttack"), 1);
    EXPECT_EQ(Count("PlayerMove"), 0);
}

TEST_F(HudGame, TheMouseHoldsTheStickUntilItsButtonIsReleased) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    // 100 units straight above the base, so the direction is (0, 100) / 100 = (0, 1). The release
    // below happens at the same point: it is the button going up, not a movement, that frees the
    // stick.
    Play({{{"mouse", "down"}, {"at", {kBase.x, kBase.y + 100}}}, Wait(1)});
    ASSERT_TRUE(hud->isTouchDown);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.y, 1);
    Play({{{"mouse", "up"}, {"at", {kBase.x, kBase.y + 100}}}, Wait(1)});
    EXPECT_FALSE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerStop"), 1);
}

TEST_F(HudGame, SlotsShowCountsFromTwoAndAPressSelectsTheSlot) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    // Each entry is slot, item id and count. A single item shows no number, so slot 0 reads empty
    // just like the unfilled slot 3, and only the icon's alpha tells an empty slot apart.
    Fill({{0, 1, 1}, {1, 1, 2}, {2, 300, 5}});
    fg::GameObject* root = hud->gameObject();
    EXPECT_EQ(TextOf(root->FindDeep("UI_ItemListItem_0"), "countText"), "");
    EXPECT_EQ(TextOf(root->FindDeep("UI_ItemListItem_1"), "countText"), "2");
    EXPECT_EQ(TextOf(root->FindDeep("UI_ItemListItem_2"), "countText"), "5");
    EXPECT_EQ(TextOf(root->FindDeep("UI_ItemListItem_3"), "countText"), "");
    // An empty slot's icon is clear.
    auto* emptyIcon = root->FindDeep("UI_ItemListItem_3")->FindDeep("icon")->GetComponent<fg::Image>();
    EXPECT_FLOAT_EQ(emptyIcon->color().a, 0);

    Play({{{"tap_widget", "UI_GameProcessing/UI_ItemListItem_2"}}});
    EXPECT_EQ(User()->GetCurrentSelectItemID(), 2);
    EXPECT_EQ(Count("CheckPlayerWeapon"), 1);
    // Looks at all seven slots of the bar, so a frame left behind on an earlier selection would
    // fail too.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Shown(root->FindDeep("UI_ItemListItem_" + std::to_string(i)), "frame"), i == 2) << i;
    // Slot 2 holds an apple (food that can be used): the eat button shows; the throw button too.
    EXPECT_TRUE(Shown(root, "edibleItemButton"));
    EXPECT_TRUE(Shown(root, "abandonButton"));

    // Slot 4 was not filled. Selecting it must hide both buttons although the apple is still in
    // slot 2, because they follow the selected slot and not the contents of the bar.
    Play({{{"tap_widget", "UI_GameProcessing/UI_ItemListItem_4"}}});
    EXPECT_FALSE(Shown(root, "edibleItemButton"));
    EXPECT_FALSE(Shown(root, "abandonButton"));
}

TEST_F(HudGame, ThrowingAwayTakesOneOfTheSelectedItemAndThrowsItAlongTheFacing) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    std::vector<std::pair<int, fg::Vec2>> thrown;
    // With the hero at (10, 4) facing (-1, 0), the item must start one unit along the facing, at x
    // = 10 - 1 = 9.
    hud->links->heroCenter = [] { return fg::Vec2{10, 4}; };
    hud->links->heroFacing = [] { return fg::Vec2{-1, 0}; };
    // The check on the push runs only when the screen calls this function; the size check further
    // down proves that it did, and exactly once.
    hud->links->throwItem = [&](int id, fg::Vec2 at, fg::Vec2 push) {
        thrown.emplace_back(id, at);
        EXPECT_FLOAT_EQ(push.x, -1);
    };
    Fill({{0, 1, 3}});
    Play({{{"tap_widget", "UI_GameProcessing/UI_ItemListItem_0"}},
          {{"tap_widget", "UI_GameProcessing/abandonButton"}}});
    EXPECT_EQ(User()->CurrentModeItemData()[0].count, 2);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0].first, 1);
    EXPECT_FLOAT_EQ(thrown[0].second.x, 9);
    EXPECT_EQ(TextOf(hud->gameObject()->FindDeep("UI_ItemListItem_0"), "countText"), "2");
}

TEST_F(HudGame, BusEventsDriveHpSleepTntAndTheSignBox) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    fg::GameObject* root = hud->gameObject();
    auto& bus = GlobalEvent::Ins();
    // The value is a fraction of full HP and goes straight to the bar's fill amount, with no frame
    // needed in between.
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 0.25f);
    EXPECT_FLOAT_EQ(hud->playerHPImage->fillAmount(), 0.25f);
    EXPECT_FALSE(Shown(root, "sleepButton"));
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, true);
    EXPECT_TRUE(Shown(root, "sleepButton"));
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateIgniteTNTButtonActive, true);
    EXPECT_TRUE(Shown(root, "igniteTNTButton"));
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, true, std::string("Go left"));
    EXPECT_TRUE(Shown(root, "playerInputObject"));
    EXPECT_EQ(hud->playerInputField->text(), "Go left");
    // In a level a sign can only be read; the sandbox test below expects the opposite for the same
    // event.
    EXPECT_TRUE(hud->playerInputField->readOnly());

    // In a level, the next tap outside the widgets closes the box.
    Play({{{"tap", {1000, 560}}}});
    EXPECT_FALSE(Shown(root, "playerInputObject"));
}

TEST_F(HudGame, InASandboxTheSignIsEditableAndAFinishedEditGoesToTheHero) {
    std::string written;
    UI_GameProcessing* hud = StartGame(true);
    ASSERT_NE(hud, nullptr);
    GlobalEvent::Ins().AddEvent(eGlobalEvent::PlayerInputContent,
                                CallBack<std::string>([&](std::string t) { written = t; }), true);
    // The first sandbox game opens with this tip showing, and a tap puts it away before the steps
    // that follow.
    Play({{{"tap_widget", "UI_GameProcessing/sandBoxTipsButton"}}});
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, true,
                                      std::string("Hi"));
    EXPECT_FALSE(hud->playerInputField->readOnly());
    // The tap gives the field the focus, the typed text is added after the "Hi" already there, and
    // Return ends the edit, which sends the whole text and not just the added part.
    Play({{{"tap_widget", "UI_GameProcessing/playerInputField"}}, {{"text", " there"}}, {{"key", "return"}}});
    EXPECT_EQ(written, "Hi there");
}

TEST_F(HudGame, TheLevelTreasureOfferCountsDownPausesInItsScreenAndHides) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    fg::GameObject* root = hud->gameObject();
    ASSERT_TRUE(Shown(root, "levelTreasureButton"));
    EXPECT_EQ(TextOf(root, "levelTreasureCloseTimeText"), "60");
    // 605 frames are a little over 10 seconds; the five spare frames keep the check clear of the
    // moment the number changes. 60 - 10 leaves 50.
    Frames(10 * 60 + 5);
    EXPECT_EQ(TextOf(root, "levelTreasureCloseTimeText"), "50");

    // The treasure screen open: the number stands still.
    hud->OnLevelTreasureClick();
    // Five seconds that would bring the number down to 45 if the countdown were still running.
    Frames(5 * 60);
    EXPECT_EQ(TextOf(root, "levelTreasureCloseTimeText"), "50");
    // Its close restarts the offer from 60.
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_ReStartLevelTreasureCloseTime);
    EXPECT_EQ(TextOf(root, "levelTreasureCloseTimeText"), "60");
    // Just over 60 seconds from the restart. The offer is still shown at 0 and goes only within
    // the next second, hence the separate wait before the last check.
    Frames(60 * 60 + 5);
    EXPECT_EQ(TextOf(root, "levelTreasureCloseTimeText"), "0");
    EXPECT_TRUE(Shown(root, "levelTreasureButton"));
    Frames(60);
    EXPECT_FALSE(Shown(root, "levelTreasureButton"));
}

TEST_F(HudGame, NoTreasureOfferInASandboxOrOnceTheLevelsTreasureIsTaken) {
    // Marked before the game starts, so the screen finds the treasure already taken when it opens.
    User()->SetLevelTreasureState(User()->GetLevel());
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(Shown(hud->gameObject(), "levelTreasureButton"));
    Game()->GameNotStarted();
    Frames(2);
    // The mark is cleared so that the sandbox alone accounts for the missing offer in the second
    // half.
    User()->userData.levelTreasureState.clear();
    hud = StartGame(true);
    EXPECT_FALSE(Shown(hud->gameObject(), "levelTreasureButton"));
}

// A clock under the test's control that also counts saves. The default hour 14 counts as day in
// WireClock.
struct SleepClock {
    float hour = 14;
    int day = 1;
    int saves = 0;
};

// Points the screen's time functions at the given clock. They hold it by reference, so it must
// outlive every call made through them. Day is strictly between 6 and 18, so 6 and 18 themselves
// count as night. Moving to the next day sets the hour and adds one day: from hour 20 of day 3, a
// call with 7 gives hour 7 of day 4.
void WireClock(UI_GameProcessing* hud, SleepClock& clock) {
    hud->links->isDay = [&clock] { return clock.hour > 6 && clock.hour < 18; };
    hud->links->hour = [&clock] { return clock.hour; };
    hud->links->day = [&clock] { return clock.day; };
    hud->links->setNextDayTime = [&clock](float h) {
        clock.hour = h;
        clock.day += 1;
    };
    hud->links->saveSleepPoint = [&clock] { clock.saves += 1; };
}

TEST_F(HudGame, SleepingByDayOnlyShowsTheTipForThreeSeconds) {
    UI_GameProcessing* hud = StartGame(true);
    ASSERT_NE(hud, nullptr);
    SleepClock clock;
    WireClock(hud, clock);
    fg::GameObject* root = hud->gameObject();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, true);
    Play({{{"tap_widget", "UI_GameProcessing/sandBoxTipsButton"}},
          {{"tap_widget", "UI_GameProcessing/sleepButton"}}});
    EXPECT_TRUE(Shown(root, "tipsText"));
    EXPECT_EQ(TextOf(root, "tipsText"), "You can only sleep at night.");
    // No sleep event at all: the refusal comes before the hero lies down, and the day below stays
    // at 1.
    EXPECT_EQ(Count("PlayerSleep"), 0);
    Frames(3 * 60 + 5);
    EXPECT_FALSE(Shown(root, "tipsText"));
    EXPECT_EQ(clock.day, 1);
}

// Walks through the sleep at about 0.5, 1.2 and 2.1 seconds: first only the mask darkens, then the
// clock moves and the world is saved, and last the mask goes and the hero gets up.
TEST_F(HudGame, SleepingAtNightDarkensMovesToSevenOfTheNextDaySavesAndGetsUpAtTwoSeconds) {
    UI_GameProcessing* hud = StartGame(true);
    ASSERT_NE(hud, nullptr);
    SleepClock clock{20, 3, 0};
    WireClock(hud, clock);
    fg::GameObject* root = hud->gameObject();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, true);
    Play({{{"tap_widget", "UI_GameProcessing/sandBoxTipsButton"}},
          {{"tap_widget", "UI_GameProcessing/sleepButton"}}});
    EXPECT_EQ(Count("PlayerSleep"), 1);
    EXPECT_TRUE(Shown(root, "sleepMask"));
    Frames(30);
    EXPECT_GT(hud->sleepMask->color().a, 0.2f);
    // Half a second in, the mask is partly dark but the day has not moved yet; the jump in time
    // waits for the one-second mark.
    EXPECT_EQ(clock.day, 3);
    Frames(40);  // past 1 s
    EXPECT_EQ(clock.day, 4);
    EXPECT_FLOAT_EQ(clock.hour, 7);
    EXPECT_EQ(clock.saves, 1);
    EXPECT_EQ(TextOf(root, "worldTimeText"), "7:00");
    EXPECT_EQ(TextOf(root, "levelText"), "Day 4");
    Frames(55);  // past 2 s
    EXPECT_FALSE(Shown(root, "sleepMask"));
    // Lying down and getting up send the same event, so a finished sleep counts two and an
    // interrupted one counts one.
    EXPECT_EQ(Count("PlayerSleep"), 2);
}

TEST_F(HudGame, ClosingTheScreenMidSleepLeavesTheHeroLyingAndStopsIt) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    SleepClock clock{22, 1, 0};
    WireClock(hud, clock);
    // Called directly because this test never sends the event that shows the sleep button.
    hud->OnSleepClick();
    Frames(20);
    Ui()->CloseWindows("UI_GameProcessing");
    // Long enough to pass both the one-second and the two-second marks, so a sleep still running
    // after the close would send its second event here.
    Frames(3 * 60);
    EXPECT_EQ(Count("PlayerSleep"), 1);
    EXPECT_GE(Count("PlayerStop"), 1);
    EXPECT_FALSE(Shown(hud->gameObject(), "sleepMask"));
    // Not saved in level mode, even had the fade run.
    EXPECT_EQ(clock.saves, 0);
}

// The same sleep on the real sky clock and world: the next morning comes and the world is saved.
TEST_F(HudGame, SleepingAtNightInARealSandboxSavesTheWorld) {
    UI_GameProcessing* hud = StartGame(true);
    ASSERT_NE(hud, nullptr);
    auto* sky = GameLanuncher::Ins()->GetManager<BackGroupManager>();
    ASSERT_NE(sky, nullptr);
    // Sets day 2 at 20 of 24 parts of the day's length, which is hour 20 whatever that length is.
    sky->clock.Set(2, sky->clock.oneDayTotalTime * 20 / 24);
    ASSERT_FALSE(sky->isDay());
    // With the stored map removed, one found at the end can only have been written during the
    // sleep.
    engine->store().Delete(MapService::kMapDataKey);
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, true);
    Play({{{"tap_widget", "UI_GameProcessing/sandBoxTipsButton"}},
          {{"tap_widget", "UI_GameProcessing/sleepButton"}}});
    Frames(70);
    EXPECT_EQ(sky->GetTotalDay(), 3);
    // The real clock keeps running after it is set to 7, so the hour is compared with some slack.
    EXPECT_NEAR(sky->GetThatDayTime(), 7, 0.2);
    EXPECT_TRUE(engine->store().Get(MapService::kMapDataKey).has_value());
    EXPECT_EQ(TextOf(hud->gameObject(), "worldTimeText"), "7:00");
    EXPECT_EQ(TextOf(hud->gameObject(), "levelText"), "Day 3");
}

// Throwing away in a real level puts a thrown item into the world.
TEST_F(HudGame, ThrowingAwayInARealLevelDropsAnItemIntoTheWorld) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    auto* map = GameLanuncher::Ins()->GetManager<MapManager>();
    ASSERT_TRUE(map && map->mapRoot);
    // The level may already have items lying about, so the test compares with the count before the
    // throw instead of expecting exactly one.
    size_t before = map->mapRoot->GetComponentsInChildren<BaseItem>().size();
    Fill({{0, 1, 2}});
    Play({{{"tap_widget", "UI_GameProcessing/UI_ItemListItem_0"}},
          {{"tap_widget", "UI_GameProcessing/abandonButton"}}});
    EXPECT_EQ(map->mapRoot->GetComponentsInChildren<BaseItem>().size(), before + 1);
    EXPECT_EQ(User()->CurrentModeItemData()[0].count, 1);
}

TEST_F(HudGame, TheLinesShowLevelGoldAndTheSandboxTipsOnlyOnTheFirstSandboxGame) {
    User()->userData.gold = 120;
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    fg::GameObject* root = hud->gameObject();
    EXPECT_EQ(TextOf(root, "levelText"), "Level 1");
    EXPECT_EQ(TextOf(root, "goldText"), "120");
    // The label must change within this call, as no frame passes before the check.
    User()->AddOnSubGold(5);
    EXPECT_EQ(TextOf(root, "goldText"), "125");
    EXPECT_FALSE(Shown(root, "worldTimeBG"));
    EXPECT_FALSE(Shown(root, "sandBoxTipsButton"));

    Game()->GameNotStarted();
    Frames(2);
    hud = StartGame(true);
    // The widgets are looked up through the root taken in the first game, so the checks rely on
    // the screen keeping its object from one game to the next.
    EXPECT_TRUE(Shown(root, "worldTimeBG"));
    EXPECT_TRUE(Shown(root, "sandBoxTipsButton"));
    // The flag is set as soon as the first sandbox game is up, before the tip is tapped away, so
    // the tip counts as seen even if the player never closes it.
    EXPECT_TRUE(User()->userData.sandBoxGuidComplete);
    Play({{{"tap_widget", "UI_GameProcessing/sandBoxTipsButton"}}});
    EXPECT_FALSE(Shown(root, "sandBoxTipsButton"));

    Game()->GameNotStarted();
    Frames(2);
    hud = StartGame(true);
    EXPECT_FALSE(Shown(root, "sandBoxTipsButton"));
}

TEST_F(HudGame, TheMysteryBlockLineFollowsTheOpenedCount) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    int total = User()->GetLevelRandomBlockCount(User()->GetLevel());
    // With a total of zero the line below would say nothing useful; with a total of 3, for
    // example, it would read "2/3".
    ASSERT_GT(total, 0);
    hud->UpdateRandomBlockCount(2);
    EXPECT_EQ(TextOf(hud->gameObject(), "randomBlockCountText"), "2/" + std::to_string(total));
}

TEST_F(HudGame, KeysDriveTheSameEventsAsTheStickAndTheButtons) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    // The hold ends with the key going up, which must send one stop, just as lifting the finger
    // from the stick does.
    Play({{{"hold", "d"}, {"frames", 5}}, Wait(1)});
    ASSERT_NE(Last("PlayerMove"), nullptr);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, 1);
    EXPECT_EQ(Count("PlayerStop"), 1);
    Play({{{"hold", "left"}, {"frames", 3}}, Wait(1)});
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, -1);
    // Up alone: the hero climbs where it can and stands elsewhere.
    Play({{{"hold", "w"}, {"frames", 3}}, Wait(1)});
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, 0);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.y, 1);
    // J and left Ctrl both attack, which makes two events. The number keys count from 1 and the
    // slots from 0, so 3 selects slot 2.
    Play({{{"key", "j"}}, {{"key", "left ctrl"}}, {{"key", "3"}}});
    EXPECT_EQ(Count("PlayerAttack"), 2);
    EXPECT_EQ(User()->GetCurrentSelectItemID(), 2);

    Play({{{"key", "e"}}, Wait(3)});
    auto* packer = Ui()->GetWindows<UI_Packer>();
    ASSERT_NE(packer, nullptr);
    EXPECT_TRUE(packer->isOpening);
    // In the backpack Tab moves the focus; E closes it again.
    Play({{{"key", "tab"}}, Wait(1)});
    EXPECT_TRUE(packer->isOpening);
    Play({{{"key", "e"}}, Wait(1)});
    EXPECT_FALSE(packer->isOpening);
}

TEST_F(HudGame, TheStickDoesNothingOnceTheGameHasFinished) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    // The state is set by hand, so the play screen stays as it was and only the state can hold the
    // stick back. The touch, 50 units from the base, would otherwise grab it.
    Game()->gameState = eGameState::Finished;
    Play({Touch("down", 0, kBase + fg::Vec2{50, 0}), Wait(2), {{"touch", "up"}, {"finger", 0}}});
    EXPECT_FALSE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerMove"), 0);
}

// The menu helper's pause screen: Escape opens and closes it, and losing the window's focus opens it.
class HudWithPause : public HudGame {
  protected:
    // A pause screen that cannot be found counts as not paused, so this can be asked before it has
    // ever been opened.
    bool Paused() {
        UIBase* pause = Ui()->GetWindows("UI_GamePause");
        return pause && pause->isOpening;
    }
};

TEST_F(HudWithPause, EscapeTogglesThePauseScreenAndLosingFocusOpensIt) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    Play({{{"key", "escape"}}, Wait(3)});
    ASSERT_TRUE(Paused());
    // Time stands still while paused but frames go on, so the second Escape is still read and the
    // waits still end.
    EXPECT_FLOAT_EQ(engine->loop().TimeScale(), 0);
    Play({{{"key", "escape"}}, Wait(3)});
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine->loop().TimeScale(), 1);

    engine->input().InjectPause(true);
    Frames(3);
    EXPECT_TRUE(Paused());
    engine->input().InjectPause(false);
    Frames(3);
    EXPECT_TRUE(Paused());  // coming back leaves the game paused until the player resumes
}

}  // namespace
}  // namespace ferngrit
