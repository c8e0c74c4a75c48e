// Level games from the main menu through the end screens, driven by taps on the real widgets.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/BMSService.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/progress/UserData.h"
#include "game/ui/menu/UI_Finished.h"
#include "game/ui/menu/UI_Menu.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;

// Adds the counts of each entry with this id, because an item may be spread over several slots.
// For id 6, the slots {6, 3}, {4, 9}, {6, 2} give 5; an id that is not there gives 0.
int Count(const std::vector<ItemData>& items, int id) {
    int n = 0;
    for (const ItemData& d : items)
        if (d.id == id) n += d.count;
    return n;
}

// Plays level 7 to its end with the double reward left off. The tap on the won screen has to pay
// once, advance the level, save the record and enter level 8, in one go.
TEST(LevelFlow, StartWinAndNextLevelWithTheGoldLevelAndEvents) {
    MenuGame g;
    ASSERT_TRUE(g.IsOpen("UI_Menu"));
    // A policy that shows the level-complete interstitial after level 7 (the advert closes at once).
    g.AdvertsRewardAtOnce();
    auto* bms = g.launcher->GetService<BMSService>();
    ASSERT_NE(bms, nullptr);
    bms->bmsConfig.LevelCompenteAD = 6;
    g.users->SetLevel(7);
    // Gold and reward are read before the game starts, so the later checks compare against a
    // difference and not against fixed amounts from the content.
    int gold = g.users->GetGold();
    int reward = g.users->GetLevelReward(7);
    // With a reward of 0 the check for gold + reward would pass even if nothing were paid.
    ASSERT_GT(reward, 0);

    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    EXPECT_TRUE(g.game->IsProcessing());
    EXPECT_FALSE(g.game->isSandBox);
    EXPECT_FALSE(g.IsOpen("UI_Menu"));
    // Event names carry the level padded to three digits, so level 7 is looked up as 007.
    EXPECT_TRUE(g.events.Has("LevelEnter_007"));
    ASSERT_NE(g.map->mapRoot, nullptr);
    EXPECT_GT(g.map->mapRoot->ChildCount(), 0u);

    // Gives the level a running time that the won screen can show.
    g.Seconds(2);
    g.map->LevelClear();  // the hero touches the flag
    g.Frames(10);
    ASSERT_TRUE(g.IsOpen("UI_Finished"));
    auto* won = g.Screen<UI_Finished>();
    EXPECT_FALSE(won->isGetDoubleReward);
    EXPECT_FALSE(won->doubleRewardToggle->isOn());
    EXPECT_EQ(won->goldCountText->text(), std::to_string(reward));
    // The pattern "00:0" fits each time below ten seconds, so the check does not depend on the
    // exact frame at which the clock stopped.
    EXPECT_NE(won->timeText->text().find("00:0"), std::string::npos);

    // Drops the events of entering level 7, so what is found below was sent by the tap or after
    // it.
    g.events.events.clear();
    ASSERT_TRUE(g.Tap("UI_Finished/reSetButton"));
    EXPECT_EQ(g.users->GetGold(), gold + reward);
    EXPECT_EQ(g.users->GetLevel(), 8);
    EXPECT_TRUE(g.events.Has("LevelCompente_007"));
    EXPECT_TRUE(g.events.Has("LevelEnter_008"));
    // The completion is reported under the old level number and the entry under the new one, which
    // puts the level's advance between the two.
    EXPECT_LT(g.events.IndexOf("LevelCompente_007"), g.events.IndexOf("LevelEnter_008"));
    EXPECT_TRUE(g.events.Has("AD_LevelCompente_007"));
    EXPECT_FALSE(g.events.Has("AD_LeveVideo1Gate_007"));
    EXPECT_TRUE(g.game->IsProcessing());
    EXPECT_FALSE(g.IsOpen("UI_Finished"));
    EXPECT_EQ(g.maps->MapIndex(), 7);  // the map of level 8
    ASSERT_NE(g.map->mapRoot, nullptr);
    EXPECT_GT(g.map->mapRoot->ChildCount(), 0u);
    // Reads the record back from the key-value store: the new level must have been written out,
    // not just changed in memory.
    auto stored = g.engine->store().Get("UserDatas");
    ASSERT_TRUE(stored);
    EXPECT_EQ(UserData::FromText(*stored)->level, 8);
}

// The double reward is paid whenever the toggle is on: after a watched advert (whose event comes before
// the level advances) and when no advert is ready (then without that event).
TEST(LevelFlow, DoubleRewardToggleWithAndWithoutAnAdvert) {
    // The two passes differ in whether an advert pays out. Each builds its own MenuGame, so gold,
    // level and recorded events start afresh.
    for (bool advertReady : {true, false}) {
        SCOPED_TRACE(advertReady ? "advert watched" : "no advert ready");
        MenuGame g;
        if (advertReady) g.AdvertsRewardAtOnce();
        g.users->SetLevel(3);
        int gold = g.users->GetGold();
        int reward = g.users->GetLevelReward(3);
        ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
        // Ends the level the way the flag does, without waiting for the hero to walk there.
        g.map->LevelClear();
        g.Frames(10);
        ASSERT_TRUE(g.IsOpen("UI_Finished"));

        ASSERT_TRUE(g.Tap("UI_Finished/doubleRewardToggle"));
        EXPECT_TRUE(g.Screen<UI_Finished>()->isGetDoubleReward);
        ASSERT_TRUE(g.Tap("UI_Finished/reSetButton"));
        // The doubled reward is the total, not an extra on top of the normal one: with 100 gold
        // and a reward of 10 the player ends with 120.
        EXPECT_EQ(g.users->GetGold(), gold + 2 * reward);
        EXPECT_EQ(g.users->GetLevel(), 4);
        EXPECT_TRUE(g.game->IsProcessing());
        int ad = g.events.IndexOf("AD_LeveVideo1Gate_003");
        if (advertReady) {
            // IndexOf gives -1 for a missing event, which would pass the less-than check below, so
            // presence has to be settled first.
            ASSERT_GE(ad, 0);
            EXPECT_LT(ad, g.events.IndexOf("LevelCompente_003"));
        } else {
            EXPECT_EQ(ad, -1);
        }
        // The policy is left as booted in this test, and at level 3 no interstitial event may
        // follow in either pass.
        EXPECT_FALSE(g.events.Has("AD_LevelCompente_003"));
    }
}

// An advert closed before its reward changes nothing and the button works again; a failed one goes on
// without the advert's event; the double reward is paid in both.
TEST(LevelFlow, RewardedAdvertClosedEarlyThenWatchedOrFailing) {
    // Both passes first close an advert early and then press again. They part at the second
    // advert, which either pays or fails to show.
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "fails to show" : "watched");
        // Declared before the game on purpose: the game is handed a plain pointer to it, and
        // locals are destroyed in reverse order, so the network outlives the game.
        testing::ScriptedAdNetwork ads;
        MenuGame g(false, 1280, 720, nullptr, &ads);
        g.users->SetLevel(6);
        int gold = g.users->GetGold();
        int reward = g.users->GetLevelReward(6);
        ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
        // Ends the game as won directly, without going through the map's flag.
        g.game->GameFinished(true);
        g.Frames(4);
        ASSERT_TRUE(g.Tap("UI_Finished/doubleRewardToggle"));

        ASSERT_TRUE(g.Tap("UI_Finished/reSetButton"));
        EXPECT_EQ(ads.rewardedShown, 1);
        // Reports the advert as hidden with no reward before it, which is what a player closing it
        // early looks like.
        ads.Hide();
        g.Frames(2);
        EXPECT_TRUE(g.IsOpen("UI_Finished"));
        EXPECT_EQ(g.users->GetLevel(), 6);
        EXPECT_EQ(g.users->GetGold(), gold);

        ASSERT_TRUE(g.Tap("UI_Finished/reSetButton"));
        // A second advert proves that the early close released the button; a screen still waiting
        // for the first one would leave the count at 1.
        EXPECT_EQ(ads.rewardedShown, 2);
        if (fails)
            ads.FailToShow();
        else
            ads.Reward();
        g.Frames(2);
        EXPECT_FALSE(g.IsOpen("UI_Finished"));
        EXPECT_EQ(g.users->GetLevel(), 7);
        EXPECT_EQ(g.users->GetGold(), gold + 2 * reward);
        // The advert's event belongs to a reward that was really received, so the failed showing
        // must not send it although the gold is doubled all the same.
        EXPECT_EQ(g.events.Has("AD_LeveVideo1Gate_006"), !fails);
        EXPECT_TRUE(g.events.Has("LevelEnter_007"));
        EXPECT_TRUE(g.game->IsProcessing());
    }
}

TEST(LevelFlow, PolicySwitchesTheDoubleRewardToggleOn) {
    MenuGame g;
    // The pair is expected to switch the toggle on at levels 4 and 6 and leave it off at 5, as a
    // first level of 4 with a step of 2 would.
    g.launcher->GetService<BMSService>()->bmsConfig.Video1gateAD = {4, 2};
    for (int level : {4, 5, 6}) {
        g.users->SetLevel(level);
        ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
        g.game->GameFinished(true);
        g.Frames(4);
        ASSERT_TRUE(g.IsOpen("UI_Finished"));
        EXPECT_EQ(g.Screen<UI_Finished>()->doubleRewardToggle->isOn(), level != 5) << level;
        // The flag that decides the payment has to follow the toggle even though nobody tapped it
        // here.
        EXPECT_EQ(g.Screen<UI_Finished>()->isGetDoubleReward, level != 5) << level;
        // Leaves the won screen without its buttons, so nothing is paid or advanced. Going back to
        // the not-started state brings up the menu whose start button the next pass taps.
        g.ui->CloseWindows("UI_Finished");
        g.game->GameNotStarted();
        g.Frames(4);
    }
}

// Losing must cost neither level, gold nor items, and the retry has to enter the same level again.
TEST(LevelFlow, LossAndRetryKeepTheLevelAndTheInventory) {
    MenuGame g;
    g.users->SetLevel(2);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    // Five pieces of item 6, given once the level is running, are the marker looked for after the
    // retry.
    ASSERT_TRUE(g.users->AddItem(6, 5));
    int gold = g.users->GetGold();
    g.Seconds(1);
    g.game->GameFinished(false);
    g.Frames(10);
    ASSERT_TRUE(g.IsOpen("UI_GameLose"));
    EXPECT_TRUE(g.events.Has("LevelFail_002"));

    // LevelEnter_002 was already recorded by the first start; without clearing, the check after
    // the retry would pass on that old entry.
    g.events.events.clear();
    ASSERT_TRUE(g.Tap("UI_GameLose/reSetButton"));
    EXPECT_TRUE(g.game->IsProcessing());
    EXPECT_FALSE(g.IsOpen("UI_GameLose"));
    EXPECT_EQ(g.users->GetLevel(), 2);
    EXPECT_EQ(g.users->GetGold(), gold);
    EXPECT_EQ(Count(g.users->CurrentModeItemData(), 6), 5);
    EXPECT_TRUE(g.events.Has("LevelEnter_002"));
    EXPECT_FALSE(g.events.Has("LevelCompente_002"));
    // The map index counts from 0, so level 2 stays on index 1.
    EXPECT_EQ(g.maps->MapIndex(), 1);
}

// Winning level 20 moves the record to 21, a number past the last level. That number makes the
// start button open the restart screen, and the restart then brings the record back to 1.
TEST(LevelFlow, LastLevelWonLeadsToTheRestartScreenAndLevelOne) {
    MenuGame g;
    g.users->SetLevel(20);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    ASSERT_TRUE(g.users->AddItem(6, 3));
    // Written straight into the sandbox inventory, so the test can tell that the restart empties
    // the level's items and leaves the sandbox's alone.
    g.users->userData.sandBoxItemDatas[0] = ItemData{4, 9};
    int gold = g.users->GetGold();
    int reward = g.users->GetLevelReward(20);
    g.map->LevelClear();
    g.Frames(10);
    ASSERT_TRUE(g.IsOpen("UI_LevelCompleteMenu"));
    EXPECT_FALSE(g.IsOpen("UI_Finished"));

    ASSERT_TRUE(g.Tap("UI_LevelCompleteMenu/backButton"));
    EXPECT_EQ(g.users->GetLevel(), 21);
    EXPECT_EQ(g.users->GetGold(), gold + reward);
    EXPECT_TRUE(g.game->IsNotStarted());
    ASSERT_TRUE(g.IsOpen("UI_Menu"));

    g.events.events.clear();
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    EXPECT_TRUE(g.IsOpen("UI_LevelReStartMenu"));
    EXPECT_TRUE(g.game->IsNotStarted());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g.events.events.empty()) << g.events.events.front();

    ASSERT_TRUE(g.Tap("UI_LevelReStartMenu/reStartButton"));
    // The entry event still carries 021 while the level ends up as 1, so it is sent with the
    // number from before the reset.
    EXPECT_TRUE(g.events.Has("LevelEnter_021"));
    EXPECT_EQ(g.users->GetLevel(), 1);
    EXPECT_EQ(Count(g.users->userData.itemDatas, 6), 0);
    EXPECT_EQ(g.users->userData.sandBoxItemDatas[0].id, 4);
    EXPECT_TRUE(g.game->IsProcessing());
    EXPECT_FALSE(g.IsOpen("UI_LevelReStartMenu"));
    EXPECT_FALSE(g.IsOpen("UI_Menu"));
    // Level 1 is played on map index 0.
    EXPECT_EQ(g.maps->MapIndex(), 0);
    ASSERT_NE(g.map->mapRoot, nullptr);
    EXPECT_GT(g.map->mapRoot->ChildCount(), 0u);
}

TEST(LevelFlow, LastLevelToSandBoxAsksFirstWhenAWorldIsSaved) {
    MenuGame g;
    // An entry under this key is enough to count as a saved world here; its empty content is not
    // played, as the test stops at the treasure offer.
    g.engine->store().Set("MapData", "{}");
    g.users->SetLevel(20);
    int gold = g.users->GetGold();
    int reward = g.users->GetLevelReward(20);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.map->LevelClear();
    g.Frames(10);
    ASSERT_TRUE(g.Tap("UI_LevelCompleteMenu/toSandBoxButton"));
    EXPECT_EQ(g.users->GetLevel(), 21);
    EXPECT_EQ(g.users->GetGold(), gold + reward);
    EXPECT_TRUE(g.game->IsNotStarted());
    EXPECT_FALSE(g.IsOpen("UI_LevelCompleteMenu"));
    // The question comes before the treasure offer, and the offer opens once the player agrees to
    // continue.
    ASSERT_TRUE(g.IsOpen("UI_Confirm"));
    EXPECT_FALSE(g.IsOpen("UI_SandBoxTreasureMenu"));
    ASSERT_TRUE(g.Tap("UI_Confirm/continueButton"));
    EXPECT_TRUE(g.IsOpen("UI_SandBoxTreasureMenu"));
}

TEST(LevelFlow, RestartScreenBackReturnsToTheMenu) {
    MenuGame g;
    // 21 is the state after winning the last level, set directly here to skip playing it.
    g.users->SetLevel(21);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    ASSERT_TRUE(g.IsOpen("UI_LevelReStartMenu"));
    ASSERT_TRUE(g.Tap("UI_LevelReStartMenu/backButton"));
    EXPECT_FALSE(g.IsOpen("UI_LevelReStartMenu"));
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    // Looking at the restart screen and going back must not reset the progress.
    EXPECT_EQ(g.users->GetLevel(), 21);
    EXPECT_TRUE(g.game->IsNotStarted());
}

TEST(LevelFlow, WonScreenToSandBoxAdvancesTheLevelAndOpensTheTreasureOffer) {
    MenuGame g;
    g.users->SetLevel(5);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.map->LevelClear();
    g.Frames(10);
    ASSERT_TRUE(g.Tap("UI_Finished/toSandBoxButton"));
    EXPECT_EQ(g.users->GetLevel(), 6);
    EXPECT_TRUE(g.game->IsNotStarted());
    EXPECT_FALSE(g.IsOpen("UI_Finished"));
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    EXPECT_TRUE(g.IsOpen("UI_SandBoxTreasureMenu"));
    // No world is saved in this game, so the offer opens without the question asked in the test
    // with a saved one.
    EXPECT_FALSE(g.IsOpen("UI_Confirm"));
}

}  // namespace
}  // namespace ferngrit

namespace ferngrit {
namespace {

// The hero's HP bar belongs to a running game: quitting a level or a sandbox from the pause screen leaves
// no bar over the main menu, right away and after the bar's own timer.
void QuitFromThePauseScreenWithTheHPBarShowing(bool sandbox) {
    testing::MenuGame g;
    // Starts the game through the world's own functions and not through the menu; false asks for a
    // new sandbox instead of the saved one.
    ASSERT_TRUE(sandbox ? StartSandBox(*g.launcher, false) : StartLevel(*g.launcher, 1));
    // No start button was tapped, so the menu has to be closed by hand; otherwise the later check
    // that quitting opens it would prove nothing.
    g.ui->CloseWindows("UI_Menu");
    g.Frames(10);
    auto* heroes = g.launcher->GetManager<PlayerManager>();
    ASSERT_TRUE(heroes && heroes->player && heroes->player->hpSpriteRoot);
    Player* hero = heroes->player;
    // Losing a single point brings up the bar without killing the hero.
    hero->AddOnSubHP_OutIsDead(-1);
    g.Frames(2);
    // Looks at the whole parent chain, so a bar under a hidden parent counts as hidden too.
    EXPECT_TRUE(hero->hpSpriteRoot->activeInHierarchy());

    g.Open("UI_GamePause");
    ASSERT_TRUE(g.Tap("UI_GamePause/quitButton"));
    EXPECT_TRUE(g.game->IsNotStarted());
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    EXPECT_FALSE(hero->hpSpriteRoot->activeInHierarchy());
    // Long enough for the bar's timer to run out, in case its end would switch the bar back on.
    g.Seconds(11);
    EXPECT_FALSE(hero->hpSpriteRoot->activeInHierarchy());
}

TEST(LevelFlow, QuittingALevelLeavesNoHPBarOnTheMenu) {
    QuitFromThePauseScreenWithTheHPBarShowing(false);
}

TEST(LevelFlow, QuittingASandBoxLeavesNoHPBarOnTheMenu) {
    QuitFromThePauseScreenWithTheHPBarShowing(true);
}

TEST(LevelFlow, TheDragonFliesOnTheMenuOnlyAndHidesWhileAGameIsPlayed) {
    MenuGame g;
    ASSERT_TRUE(g.IsOpen("UI_Menu"));
    fg::GameObject* dragon = g.sky->gameObject()->FindDeep("dragon");
    ASSERT_NE(dragon, nullptr);
    // Steps frame by frame and stops at the first one with the dragon active, so on success the
    // flight is still going on. Seven seconds are at most 420 frames.
    auto fliesWithin = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            g.Frames(1);
            if (dragon->activeSelf()) return true;
        }
        return false;
    };
    ASSERT_TRUE(fliesWithin(7)) << "the menu's dragon";
    g.users->SetLevel(1);
    // Starts the level while the dragon is in the air, which is the case the next check is about.
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Frames(2);
    ASSERT_TRUE(g.game->IsProcessing());
    EXPECT_FALSE(dragon->activeSelf()) << "a flight in progress ends when the game starts";
    EXPECT_FALSE(fliesWithin(30)) << "level 1 has no dragon";
    g.game->GameNotStarted();
    g.Frames(2);
    ASSERT_TRUE(g.IsOpen("UI_Menu"));
    EXPECT_TRUE(fliesWithin(7)) << "back on the menu it flies again";
}

}  // namespace
}  // namespace ferngrit
