// The prize wheel: the weighted draw, the sectors' walk through their rows, what is paid, and the wheel
// screen played through its real widgets.
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/creatures/SkinServices.h"
#include "game/ui/hud/UI_CompositeItem.h"
#include "game/ui/hud/UI_Packer.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/ui/wheel/TurntableService.h"
#include "game/ui/wheel/UI_Turntable.h"
#include "game/ui/wheel/UI_TurntableReward.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;
using testing::ScriptedAdNetwork;

// Eight sectors with one row each of the given weights.
TurntableConfigArray OneRowEach(const std::vector<int>& weights) {
    // Needs at least eight weights, one for each sector. The amount of gold names the sector that
    // paid it: sector 3 hands out "0,0,4". A test can thus tell from the reward alone which row
    // was used.
    TurntableConfigArray table;
    for (int k = 0; k < 8; ++k)
        table.configs.push_back(
            {100 + k, {"0,0," + std::to_string(k + 1)}, weights[static_cast<size_t>(k)], k});
    return table;
}

// The drawn sector is the first whose running sum exceeds r. With eight weights of 10, r = 9 stays
// in sector 0 and r = 10 moves to sector 1. With 0,5,0,0,0,0,0,1 the sum stands at 5 from sector 1
// to sector 6, so r = 4 gives sector 1 and r = 5 gives sector 7.
TEST(TurntableDraw, WalksTheWeightsInSectorOrderWithARunningSum) {
    struct Case {
        std::vector<int> weights;
        int r;  // the uniform draw in [0, sum)
        int sector;
    };
    const Case cases[] = {
        {{10, 10, 10, 10, 10, 10, 10, 10}, 0, 0},  {{10, 10, 10, 10, 10, 10, 10, 10}, 9, 0},
        {{10, 10, 10, 10, 10, 10, 10, 10}, 10, 1}, {{10, 10, 10, 10, 10, 10, 10, 10}, 79, 7},
        {{0, 5, 0, 0, 0, 0, 0, 1}, 0, 1},          {{0, 5, 0, 0, 0, 0, 0, 1}, 4, 1},
        {{0, 5, 0, 0, 0, 0, 0, 1}, 5, 7},          {{30, 0, 0, 0, 0, 0, 0, 0}, 29, 0},
    };
    for (const Case& c : cases) {
        // A bare service is enough for the draw. The table is handed in directly, and no game or
        // player record is involved.
        TurntableService wheel;
        wheel.ReadTurntableConfigs(OneRowEach(c.weights));
        int sum = 0;
        // Replaces the random source and notes the bound it is called with. That bound must be the
        // sum of the weights, or the higher sectors would get the wrong share.
        wheel.randomBelow = [&](int n) {
            sum = n;
            return c.r;
        };
        std::vector<std::string> rewards;
        EXPECT_EQ(wheel.GetTurntableResult(rewards), c.sector) << "r=" << c.r;
        EXPECT_EQ(sum, std::accumulate(c.weights.begin(), c.weights.end(), 0));
        EXPECT_EQ(wheel.turntableResult, c.sector);
        // The size is asserted first because the next line indexes the list.
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0], "0,0," + std::to_string(c.sector + 1));
    }
}

// The weights add up to 100, so each one reads as a percentage of the draws. The fixed seed makes
// the run repeatable.
TEST(TurntableDraw, SeededDrawsFollowTheWeightsAndNeverPickAZeroWeight) {
    const std::vector<int> weights = {30, 0, 10, 0, 40, 0, 20, 0};
    TurntableService wheel;
    wheel.ReadTurntableConfigs(OneRowEach(weights));
    fg::Random random(1234);
    wheel.randomBelow = [&](int n) { return random.Range(0, n); };
    std::map<int, int> counts;
    const int draws = 20000;
    std::vector<std::string> rewards;
    // Nothing is paid between these draws, so the sectors stay on their only row and a new draw
    // simply replaces the pending one.
    for (int i = 0; i < draws; ++i) ++counts[wheel.GetTurntableResult(rewards)];
    for (int k = 0; k < 8; ++k) {
        // Sector 0 has weight 30, so 20000 * 30 / 100 = 6000 draws are expected. The tolerance is
        // 20000 * 0.015 = 300, which lets 5700 to 6300 pass.
        double expected = draws * weights[static_cast<size_t>(k)] / 100.0;
        EXPECT_NEAR(counts[k], expected, draws * 0.015) << "sector " << k;
    }

    // Every weight 0: nothing drawn, nothing handed out, nothing pending.
    TurntableService empty;
    empty.ReadTurntableConfigs(OneRowEach({0, 0, 0, 0, 0, 0, 0, 0}));
    // The marker shows that a draw without a result leaves the caller's list untouched instead of
    // clearing it.
    rewards = {"keep"};
    EXPECT_EQ(empty.GetTurntableResult(rewards), -1);
    EXPECT_EQ(rewards, std::vector<std::string>{"keep"});
    EXPECT_EQ(empty.turntableResult, -1);
}

// The real service with the shipped table, its draw pinned to a sector.
struct WheelGame : MenuGame {
    TurntableService* wheel = nullptr;
    std::vector<std::string> paidEvents;
    WheelGame() {
        // The service comes from the running game, so what it pays lands in that game's player
        // record, event log and store.
        wheel = launcher->GetService<TurntableService>();
        EXPECT_NE(wheel, nullptr);
    }
    // Draws `sector` (the first number of its range) and pays it; the rewards handed out.
    std::vector<std::string> Spin(int sector) {
        // The current weights of the sectors before the wanted one add up to the first draw that
        // lands on it. With weights of 10, sector 3 gets 30: the running sum 30 does not exceed
        // it, 40 does. The weights are read again at every spin because paying can move a sector
        // to another row. The wanted row must weigh more than 0.
        int before = 0;
        for (int k = 0; k < sector; ++k) before += wheel->CurrentRow(k)->Weights;
        // Captured by value, because the service keeps this function after Spin has returned.
        wheel->randomBelow = [before](int) { return before; };
        std::vector<std::string> rewards;
        // The call with a list draws and leaves the result pending. The call without arguments
        // below pays it and moves the sector on one step.
        EXPECT_EQ(wheel->GetTurntableResult(rewards), sector);
        wheel->GetTurntableResult();
        return rewards;
    }
};

TEST(Turntable, ASectorMovesThroughItsRowsAndStaysOnTheLast) {
    WheelGame g;
    // Sector 1: a recipe first (row 2), a weapon skin (row 17), then 30 gold for good (row 3).
    EXPECT_EQ(g.wheel->CurrentRow(1)->ID, 2);
    // A reward is written as kind, number, count. Here that is kind 2, a recipe, number 14, one
    // piece.
    EXPECT_EQ(g.Spin(1), std::vector<std::string>{"2,14,1"});
    EXPECT_EQ(g.users->GetTurntableStep(1), 1);
    EXPECT_TRUE(g.events.Has("AD_FortuneWheel_2"));
    EXPECT_EQ(g.Spin(1), std::vector<std::string>{"4,2,1"});
    for (int spin = 0; spin < 3; ++spin) {
        // Gold is read anew on every pass, so each spin is checked to add 30 by itself.
        int gold = g.users->GetGold();
        EXPECT_EQ(g.Spin(1), std::vector<std::string>{"0,0,30"});
        EXPECT_EQ(g.users->GetGold(), gold + 30);
        EXPECT_EQ(g.wheel->CurrentRow(1)->ID, 3);
    }
    // The step counts paid spins and is not held at the last row. Two spins for the recipe and the
    // weapon and three for gold make 5, though the sector has only three rows.
    EXPECT_EQ(g.users->GetTurntableStep(1), 5);
    // The steps are saved with the record.
    EXPECT_NE(g.engine->store().Get("UserDatas").value_or("").find("\"turntableStep\":[0,5,0,0,0,0,0,0]"),
              std::string::npos);
    // Paying again without a new draw pays nothing.
    int gold = g.users->GetGold();
    // Paying uses up the pending result, so a second call finds nothing to hand out. Without that,
    // one draw could be cashed repeatedly.
    g.wheel->GetTurntableResult();
    EXPECT_EQ(g.users->GetGold(), gold);
}

TEST(Turntable, EachSkinIsWonOnceAndNeverAgain) {
    WheelGame g;
    ASSERT_FALSE(g.users->HasSkin(SkinType::Body, 2));
    EXPECT_EQ(g.Spin(3), std::vector<std::string>{"1,2,1"});
    EXPECT_TRUE(g.users->HasSkin(SkinType::Body, 2));
    // Body 2 and head 2 share a number. Winning one must not mark the other as owned, so the
    // reward's kind has to choose the list.
    EXPECT_FALSE(g.users->HasSkin(SkinType::Head, 2));
    EXPECT_EQ(g.Spin(3), std::vector<std::string>{"3,2,1"});
    EXPECT_TRUE(g.users->HasSkin(SkinType::Head, 2));
    // Both lists are measured together, so a repeated entry in either one would show up after the
    // third spin, which must add gold only.
    size_t owned = g.users->userData.hasSkins.size() + g.users->userData.hasHeadSkins.size();
    int gold = g.users->GetGold();
    EXPECT_EQ(g.Spin(3), std::vector<std::string>{"0,0,60"});
    EXPECT_EQ(g.users->userData.hasSkins.size() + g.users->userData.hasHeadSkins.size(), owned);
    EXPECT_EQ(g.users->GetGold(), gold + 60);

    // Head 5 and weapon 2, with their pop-up icons: the skin screen's own.
    g.Spin(7);
    // Head 5 is the second row of sector 7, so the spin above was needed to get past the first.
    EXPECT_EQ(g.Spin(7), std::vector<std::string>{"3,5,1"});
    EXPECT_TRUE(g.users->HasSkin(SkinType::Head, 5));
    g.Spin(1);
    EXPECT_EQ(g.Spin(1), std::vector<std::string>{"4,2,1"});
    EXPECT_TRUE(g.users->HasSkin(SkinType::Weapon, 2));
    std::vector<const fg::Sprite*> sprites;
    std::vector<int> counts;
    // The icons are asked for by reward text alone, with no draw. The results keep the order of
    // the rewards, so sprite 0 belongs to head 5 and sprite 1 to weapon 2.
    g.wheel->GetTurntableItemRewardsInfo({"3,5,1", "4,2,1"}, sprites, counts);
    auto* skins = g.launcher->GetService<SkinServices>();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0], skins->GetSkinSprites(SkinType::Head)[5]);
    EXPECT_EQ(sprites[1], skins->GetSkinSprites(SkinType::Weapon)[2]);
    // Two null sprites would also compare equal above, so the icon itself has to be checked.
    EXPECT_NE(sprites[0], nullptr);
}

// The recipe is won between two openings of the backpack. The second opening must show the change,
// which means the cells are brought up to date from the player's record and not left as they were
// first filled.
TEST(Turntable, ARecipeWonShowsUnlockedInTheBackpack) {
    WheelGame g;
    ASSERT_TRUE(StartSandBox(*g.launcher, false));
    g.ui->CloseWindows("UI_Menu");
    g.Frames(5);
    g.Open("UI_Packer");
    auto* packer = g.Screen<UI_Packer>();
    ASSERT_NE(packer, nullptr);
    // Finds the cell by recipe number each time it is called, so the test holds no pointer to a
    // cell that reopening might replace. Null means the recipe is not listed.
    auto vine = [&]() -> UI_CompositeItem* {
        for (UI_CompositeItem* c : packer->compositeItems)
            if (c->compositeConfig.ID == 21) return c;
        return nullptr;
    };
    ASSERT_NE(vine(), nullptr);
    EXPECT_TRUE(vine()->adsUnlockButton->gameObject()->activeSelf());
    g.ui->CloseWindows("UI_Packer");

    // Sector 6 pays 10 gold and the vine recipe (21) together.
    EXPECT_EQ(g.Spin(6), (std::vector<std::string>{"0,0,10", "2,21,1"}));
    g.Open("UI_Packer");
    // Neither way of unlocking may remain on offer, though only the advert button showed before.
    EXPECT_FALSE(vine()->adsUnlockButton->gameObject()->activeSelf());
    EXPECT_FALSE(vine()->goldUnlockButton->gameObject()->activeSelf());
}

TEST(Turntable, CellIconsFollowTheRewardKindAndTheGoldAmount) {
    WheelGame g;
    struct Case {
        int amount;
        const char* sprite;
    };
    // The amounts sit on both sides of each limit: 1 gives the first icon, 2 to 10 the second, 11
    // to 50 the third, and from 51 on the fourth.
    const Case gold[] = {{1, "gold_1"},  {2, "gold_2"},  {10, "gold_2"},
                         {11, "gold_3"}, {50, "gold_3"}, {51, "gold_4"}};
    for (const Case& c : gold) {
        const fg::Sprite* s = g.wheel->GoldSprite(c.amount);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, c.sprite) << c.amount;
    }
    const fg::Sprite* sprite = nullptr;
    int count = -1;
    g.wheel->GetTurntableItemRewardsIconAndCount(3, sprite, count);  // a body skin
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "wheel_skin");
    // Sector 6 starts with gold and a recipe together. The pair gets one bundle icon and a count
    // of 0 in place of either reward's own count.
    g.wheel->GetTurntableItemRewardsIconAndCount(6, sprite, count);  // two rewards
    EXPECT_EQ(sprite->name, "wheel_bundle_2");
    EXPECT_EQ(count, 0);
    // 20 lies between 11 and 50, hence the third gold icon. A single gold reward also reports its
    // amount.
    g.wheel->GetTurntableItemRewardsIconAndCount(0, sprite, count);  // 20 gold
    EXPECT_EQ(sprite->name, "gold_3");
    EXPECT_EQ(count, 20);

    std::vector<const fg::Sprite*> sprites;
    std::vector<int> counts;
    // Unlike the wheel's cell, the pop-up gets one icon and one count for each reward. The count
    // is the third number of the text, hence 100, 1 and 1.
    g.wheel->GetTurntableItemRewardsInfo({"0,0,100", "1,5,1", "2,20,1"}, sprites, counts);
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(counts, (std::vector<int>{100, 1, 1}));
    EXPECT_EQ(sprites[1]->name, "skin_body_icon_5");
    ASSERT_NE(sprites[0], nullptr);
    ASSERT_NE(sprites[2], nullptr);
}

// The wheel screen with adverts whose reports the test sends.
struct WheelScreen {
    // Declared before the game, which keeps its address, so that it is destroyed after it.
    ScriptedAdNetwork ads;
    std::unique_ptr<MenuGame> g;
    UI_Turntable* screen = nullptr;
    WheelScreen() {
        g = std::make_unique<MenuGame>(false, 1280, 720, nullptr, &ads);
        EXPECT_TRUE(g->Tap("UI_Menu/turntableButton"));
        screen = g->Screen<UI_Turntable>();
        EXPECT_NE(screen, nullptr);
    }
    // Each paid spin adds one to its sector's step, so the sum is the number of spins paid. Zero
    // proves that nothing was handed out, whichever sector was drawn.
    int Steps() const {
        const auto& s = g->users->userData.turntableStep;
        return std::accumulate(s.begin(), s.end(), 0);
    }
};

// The press asks for a video, the reward draws a sector and starts the turn, and the end of the
// turn pays and opens the pop-up. Each stage is checked for what it must not yet do as well as for
// what it does.
TEST(TurntableScreen, ASpinPaidByAnAdvertLandsOnTheDrawnSectorAndPaysOnce) {
    WheelScreen w;
    MenuGame& g = *w.g;
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    EXPECT_EQ(w.ads.rewardedShown, 1);
    // Set from the press onwards, while IsSpinning becomes true only when the reward arrives. The
    // two must stay apart, because back is allowed during the wait but not during the turn.
    EXPECT_TRUE(w.screen->isRuning);
    // Waiting for the advert: start takes no press; back still would.
    EXPECT_FALSE(w.screen->startButton->interactable());
    EXPECT_TRUE(w.screen->backButton->interactable());
    // Tap succeeds even on a button that takes no press. The unchanged number of videos is what
    // shows it was ignored.
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    EXPECT_EQ(w.ads.rewardedShown, 1);

    w.ads.Reward();
    EXPECT_TRUE(w.screen->IsSpinning());
    // The sector is already settled when the wheel starts to turn. The draw is the game's own
    // here, so the test remembers the result instead of expecting a fixed one.
    int sector = w.screen->result;
    ASSERT_GE(sector, 0);
    // Spinning: start, back and the back key are ignored, nothing is paid yet.
    EXPECT_FALSE(w.screen->backButton->interactable());
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    ASSERT_TRUE(g.Tap("UI_Turntable/backButton"));
    ASSERT_TRUE(g.Play({{{"key", "escape"}}}));
    EXPECT_EQ(w.ads.rewardedShown, 1);
    EXPECT_TRUE(g.IsOpen("UI_Turntable"));
    EXPECT_EQ(w.Steps(), 0);
    // The single paid step checked after the turn shows that this repeated report neither
    // restarted the spin nor paid again.
    w.ads.Reward();  // a second report for the same video

    // The turn's own length plus half a second, so the stop, the payment and the pop-up are all
    // done.
    g.Seconds(w.screen->rotateDuraction + 0.5f);
    EXPECT_FALSE(w.screen->IsSpinning());
    EXPECT_EQ(w.Steps(), 1);
    EXPECT_EQ(g.users->GetTurntableStep(sector), 1);
    // The drawn sector's cell sits under the pointer: the wheel rests at a whole turn, the cells are
    // turned by the sector.
    EXPECT_NEAR(std::fmod(w.screen->turntableTr->localRotation(), 360.0f), 0.0f, 0.01f);
    // Eight sectors share 360 degrees, 45 each. For sector 3 the cells stand at 135.
    EXPECT_NEAR(w.screen->turntableRoot->localRotation(), sector * 45.0f, 0.01f);
    ASSERT_TRUE(g.IsOpen("UI_TurntableReward"));
    auto* popup = g.Screen<UI_TurntableReward>();
    EXPECT_EQ(popup->showRewards, w.screen->rewardResult);
    size_t shown = 0;
    // The pop-up may hold more cells than there are rewards; only as many as were won may be
    // active.
    for (auto* cell : popup->items) shown += cell->gameObject()->activeSelf();
    EXPECT_EQ(shown, w.screen->rewardResult.size());
    ASSERT_TRUE(g.Tap("UI_TurntableReward/continueButton"));
    EXPECT_FALSE(g.IsOpen("UI_TurntableReward"));
    EXPECT_TRUE(w.screen->startButton->interactable());
}

TEST(TurntableScreen, AnAdvertThatFailsOrIsNotReadyLeavesTheWheelReady) {
    WheelScreen w;
    MenuGame& g = *w.g;
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    // The video was accepted and then failed, so the waiting state had already been entered and
    // must be taken back.
    w.ads.FailToShow();
    EXPECT_FALSE(w.screen->isRuning);
    EXPECT_TRUE(w.screen->startButton->interactable());

    w.ads.rewardedReady = false;
    // With no video ready, the press must not leave the wheel waiting for a report that will never
    // come.
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    EXPECT_FALSE(w.screen->isRuning);
    EXPECT_TRUE(w.screen->backButton->interactable());
    EXPECT_EQ(w.Steps(), 0);
}

TEST(TurntableScreen, ASkippedVideoLeavesTheWheelReadyAndBackAlwaysLeaves) {
    // Skipped: the advert goes away with no reward.
    {
        WheelScreen w;
        MenuGame& g = *w.g;
        ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
        // Going away without a reward is the only sign of a skipped video. A couple of frames pass
        // before the wheel must be free again.
        w.ads.Hide();
        g.Frames(2);
        EXPECT_FALSE(w.screen->isRuning);
        EXPECT_TRUE(w.screen->startButton->interactable());
        EXPECT_TRUE(w.screen->backButton->interactable());
        ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
        EXPECT_EQ(w.ads.rewardedShown, 2) << "a second try asks for another video";
        // Watched to the end: the reward comes before the advert goes; the spin is not undone.
        w.ads.Reward();
        // The same report follows a watched video. It must reset only a wheel still waiting, or it
        // would cancel the spin just paid for.
        w.ads.Hide();
        EXPECT_TRUE(w.screen->IsSpinning());
        EXPECT_FALSE(w.screen->backButton->interactable());
    }
    // Back by the button and by the back key while an advert is awaited.
    for (bool key : {false, true}) {
        // A fresh game for each way of leaving, since the first one closes the screen.
        WheelScreen w;
        MenuGame& g = *w.g;
        ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
        ASSERT_TRUE(w.screen->isRuning);
        if (key)
            ASSERT_TRUE(g.Play({{{"key", "escape"}}}));
        else
            ASSERT_TRUE(g.Tap("UI_Turntable/backButton"));
        EXPECT_FALSE(g.IsOpen("UI_Turntable")) << (key ? "back key" : "back button");
        w.ads.Reward();
        // Leaves time for a wrongly started spin to finish and pay, so the zero below means that
        // none began.
        g.Seconds(6);
        EXPECT_EQ(w.Steps(), 0);
    }
}

// Closed through the window manager instead of the back button, so the pending request has to be
// dropped by the closing itself and not by the button's handler.
TEST(TurntableScreen, ARewardArrivingAfterTheWheelClosedSpinsNothing) {
    WheelScreen w;
    MenuGame& g = *w.g;
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    g.ui->CloseWindows("UI_Turntable");
    w.ads.Reward();
    g.Seconds(6);
    EXPECT_EQ(w.Steps(), 0);
    EXPECT_FALSE(g.IsOpen("UI_TurntableReward"));
    g.Open("UI_Turntable");
    // The same screen object is read after reopening. It must come back ready, without the waiting
    // state it was closed in.
    EXPECT_FALSE(w.screen->isRuning);
    EXPECT_TRUE(w.screen->startButton->interactable());
}

}  // namespace
}  // namespace ferngrit
