// The skin screen through its real widgets: prices from the skin's own kind, buying with gold, unlocking
// by advert, wearing, the trip to the wheel, and the preview figure.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/ui/skins/UI_SkinItem.h"
#include "game/ui/skins/UI_SkinMenu.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;
using testing::ScriptedAdNetwork;

// A null button reads as hidden, so a widget that was not bound fails an expectation instead of
// crashing the test.
bool Shown(fg::Button* b) {
    return b && b->gameObject()->activeSelf();
}

// Opens the game and goes through the menu button to the skin screen, so a test starts with the
// body tab in front. The advert network is declared before the game that holds its address;
// members die in reverse order, so the game is gone before the network it points to.
struct SkinGame {
    ScriptedAdNetwork ads;
    std::unique_ptr<MenuGame> g;
    UI_SkinMenu* menu = nullptr;
    explicit SkinGame(bool scriptedAds = false) {
        // Tests that send advert reports by hand must pass true. Otherwise the game gets no
        // scripted network and `ads` stays unconnected.
        g = std::make_unique<MenuGame>(false, 1280, 720, nullptr, scriptedAds ? &ads : nullptr);
        // A constructor cannot use the ASSERT macros, because they return from the function. A
        // failure here is only recorded, and the test runs on with `menu` possibly null.
        EXPECT_TRUE(g->Tap("UI_Menu/skinMenuButton"));
        menu = g->Screen<UI_SkinMenu>();
        EXPECT_NE(menu, nullptr);
    }
    bool Tab(const char* tab) { return g->Tap(std::string("UI_SkinMenu/") + tab); }
    // The cell number is also the skin's number within the open tab, so a test must choose the tab
    // first. Without a tab press the cell belongs to the body skins.
    bool Cell(int k) { return g->Tap("UI_SkinMenu/SkinItem_" + std::to_string(k)); }
};

TEST(SkinMenu, PricesAndUnlockKindsComeFromTheSkinsOwnKind) {
    SkinGame s;
    struct Case {
        const char* tab;
        int skin;
        const char* shows;  // which unlock button
        const char* price;  // the gold button's text, when it shows
    };
    // Weapon 1 costs 250 in its own row (200 in the body row); weapon 3 is unlocked by video (350 gold
    // in the body row); weapon 2 and body 2 are won on the wheel.
    const Case cases[] = {{"weaponSkinButton", 1, "gold", "250"},    {"weaponSkinButton", 3, "ad", nullptr},
                          {"weaponSkinButton", 2, "wheel", nullptr}, {"bodySkinButton", 1, "gold", "200"},
                          {"bodySkinButton", 3, "gold", "350"},      {"bodySkinButton", 4, "ad", nullptr},
                          {"handSkinButton", 2, "wheel", nullptr},   {"handSkinButton", 6, "gold", "800"}};
    // One screen serves the whole table, so each tab and cell press must replace what the row
    // before left showing. For weapon 1 the gold button must show with "250" while the advert and
    // wheel buttons hide. For weapon 3 only the advert button may show.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + std::to_string(c.skin));
        ASSERT_TRUE(s.Tab(c.tab));
        ASSERT_TRUE(s.Cell(c.skin));
        EXPECT_EQ(s.menu->selectSkin, c.skin);
        EXPECT_EQ(Shown(s.menu->goldUnlockButton), std::string(c.shows) == "gold");
        EXPECT_EQ(Shown(s.menu->adUnlockButton), std::string(c.shows) == "ad");
        EXPECT_EQ(Shown(s.menu->toTurntableButton), std::string(c.shows) == "wheel");
        // None of the listed skins is owned at the start, so wearing is not offered for them.
        EXPECT_FALSE(Shown(s.menu->selectSkinButton));
        // Rows unlocked by advert or wheel carry no price. The text of the hidden gold button is
        // left unchecked there.
        if (c.price) {
            EXPECT_EQ(s.menu->goldUnlockText->text(), c.price);
        }
    }
}

TEST(SkinMenu, ALockedSkinBothSoldForGoldAndWonOnTheWheelOffersNoUnlock) {
    SkinGame s;
    auto* skins = s.g->launcher->GetService<SkinServices>();
    // The row is changed before the tab and the cell are pressed, so the screen works from the
    // altered values when it picks its buttons.
    skins->allSkinConfigsDIC[SkinType::Head][3].TurntableUnlock = 1;  // also 350 gold
    ASSERT_TRUE(s.Tab("handSkinButton"));
    ASSERT_TRUE(s.Cell(3));
    EXPECT_FALSE(Shown(s.menu->goldUnlockButton));
    EXPECT_FALSE(Shown(s.menu->adUnlockButton));
    EXPECT_FALSE(Shown(s.menu->toTurntableButton));
    EXPECT_FALSE(Shown(s.menu->selectSkinButton));
}

// The player starts with no gold and weapon 1 costs 250. With 249 the press must leave gold and
// ownership alone and open the notice. One more coin makes exactly 250, and the same press then
// leaves 0.
TEST(SkinMenu, ASkinIsBoughtWithExactlyEnoughGoldAndRefusedOneCoinShort) {
    SkinGame s;
    MenuGame& g = *s.g;
    ASSERT_TRUE(s.Tab("weaponSkinButton"));
    ASSERT_TRUE(s.Cell(1));

    g.users->AddOnSubGold(249);
    // Tap returning true means the press was delivered, not that the purchase went through. The
    // lines below check the outcome.
    ASSERT_TRUE(g.Tap("UI_SkinMenu/goldUnlockButton"));
    EXPECT_EQ(g.users->GetGold(), 249);
    EXPECT_FALSE(g.users->HasSkin(SkinType::Weapon, 1));
    EXPECT_TRUE(g.IsOpen("UI_GoldNotEnough"));
    // The notice closes by itself after three seconds. It is still open at 2.5 s and gone at 2.5 +
    // 0.6 = 3.1 s.
    g.Seconds(2.5f);
    EXPECT_TRUE(g.IsOpen("UI_GoldNotEnough"));
    g.Seconds(0.6f);
    EXPECT_FALSE(g.IsOpen("UI_GoldNotEnough"));

    g.users->AddOnSubGold(1);
    ASSERT_TRUE(g.Tap("UI_SkinMenu/goldUnlockButton"));
    EXPECT_EQ(g.users->GetGold(), 0);
    EXPECT_EQ(s.menu->goldText->text(), "0");
    EXPECT_TRUE(g.users->HasSkin(SkinType::Weapon, 1));
    EXPECT_FALSE(g.IsOpen("UI_GoldNotEnough"));
    EXPECT_FALSE(Shown(s.menu->goldUnlockButton));
    EXPECT_TRUE(Shown(s.menu->selectSkinButton));
    // Owned: the cell loses its lock; the purchase is in the stored record.
    UI_SkinItem* cell = s.menu->skinItems[1];
    EXPECT_FALSE(cell->lockGroup->activeSelf());
    EXPECT_TRUE(cell->selectGroup->activeSelf());
    // Skin 0 is owned from the start and skin 1 is added behind it. Matching the closed list [0,1]
    // also catches a purchase stored twice.
    EXPECT_NE(g.engine->store().Get("UserDatas").value_or("").find("\"hasWeaponSkins\":[0,1]"),
              std::string::npos);
}

// Body 1 costs 200 and the player has nothing, so both presses are refused. The openings fall at 0
// s and 2 s. At 4 s the first timer would already have closed the notice, so it must have been
// restarted; the second runs out at 5 s, and the check at 5.1 s finds it closed.
TEST(SkinMenu, TheShortageNoticeOpenedTwiceClosesThreeSecondsAfterTheSecondOpening) {
    SkinGame s;
    MenuGame& g = *s.g;
    ASSERT_TRUE(s.Cell(1));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/goldUnlockButton"));
    g.Seconds(2);
    ASSERT_TRUE(g.Tap("UI_SkinMenu/goldUnlockButton"));
    g.Seconds(2);
    EXPECT_TRUE(g.IsOpen("UI_GoldNotEnough"));
    g.Seconds(1.1f);
    EXPECT_FALSE(g.IsOpen("UI_GoldNotEnough"));
}

TEST(SkinMenu, AnAdvertUnlockedSkinIsWornOnTheNextLevel) {
    SkinGame s;
    MenuGame& g = *s.g;
    // The reward comes with the press itself, so the skin is owned by the time the next lines
    // look, with no report sent by hand.
    g.AdvertsRewardAtOnce();
    ASSERT_TRUE(s.Cell(4));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/adUnlockButton"));
    // The event names end in the skin's kind and number, here 0 for body and 4. Both must be
    // present before their order is compared: the click is logged first, the unlock after the
    // reward.
    EXPECT_TRUE(g.events.Has("AD_UnlockSkin_Click_0_4"));
    EXPECT_TRUE(g.events.Has("AD_UnlockSkin_0_4"));
    EXPECT_LT(g.events.IndexOf("AD_UnlockSkin_Click_0_4"), g.events.IndexOf("AD_UnlockSkin_0_4"));
    ASSERT_TRUE(g.users->HasSkin(SkinType::Body, 4));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/selectSkinButton"));
    EXPECT_EQ(g.users->GetSelectSkinID(SkinType::Body), 4);
    // Wearing moves the equip mark from cell 0 to cell 4, so the old cell has to be redrawn as
    // well as the new one.
    EXPECT_TRUE(s.menu->skinItems[4]->equipGroup->activeSelf());
    EXPECT_FALSE(s.menu->skinItems[0]->equipGroup->activeSelf());
    EXPECT_FALSE(Shown(s.menu->selectSkinButton));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/backButton"));
    EXPECT_FALSE(g.IsOpen("UI_SkinMenu"));

    // The package of body skin 4, to compare the hero's parts with.
    auto* skins = g.launcher->GetService<SkinServices>();
    std::vector<const fg::Sprite*> package;
    // The sprites arrive through a callback that writes to a local of this test. They are checked
    // only after the ten frames below, so the callback may run late but must run before the test
    // returns.
    skins->GetSkinSpritePackage(4, SkinType::Body,
                                [&](const std::vector<const fg::Sprite*>& p) { package = p; });
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Frames(10);
    ASSERT_FALSE(package.empty());
    Player* hero = g.launcher->GetManager<PlayerManager>()->player;
    ASSERT_NE(hero, nullptr);
    int dressed = 0;
    // Sprites are compared by address, so the hero has to wear the very sprites the service hands
    // out. A total of three or more is enough, since not every renderer takes its sprite from the
    // package.
    for (fg::SpriteRenderer* r : hero->skinRenderers)
        for (const fg::Sprite* p : package) dressed += r->sprite() == p;
    EXPECT_GE(dressed, 3) << "body, arms and legs wear skin 4";
}

// The video is still running when the player leaves. Its late reward must find the request
// dropped, so neither the skin nor the unlock event may appear.
TEST(SkinMenu, AnAdvertRewardAfterTheScreenClosedUnlocksNothing) {
    SkinGame s(true);
    MenuGame& g = *s.g;
    ASSERT_TRUE(s.Cell(7));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/adUnlockButton"));
    EXPECT_EQ(s.ads.rewardedShown, 1);
    ASSERT_TRUE(g.Tap("UI_SkinMenu/backButton"));
    s.ads.Reward();
    EXPECT_FALSE(g.users->HasSkin(SkinType::Body, 7));
    EXPECT_FALSE(g.events.Has("AD_UnlockSkin_0_7"));
}

TEST(SkinMenu, TabsShowTheirKindAndTheWornSkinsAgain) {
    SkinGame s;
    MenuGame& g = *s.g;
    // Counts the active cells. The screen keeps eight and hides the spare ones, so a tab with
    // fewer skins must switch off those the last tab used.
    auto shownCells = [&] {
        size_t n = 0;
        for (UI_SkinItem* c : s.menu->skinItems) n += c->gameObject()->activeSelf();
        return n;
    };
    EXPECT_EQ(shownCells(), 8u);
    EXPECT_EQ(s.menu->skinTitle->text(), "Classic");
    ASSERT_TRUE(s.Cell(5));
    // Skin 5 is only looked at, not worn. That is why returning to the body tab later must select
    // 0 again.
    EXPECT_EQ(s.menu->skinTitle->text(), "Ninja");
    ASSERT_TRUE(s.Tab("weaponSkinButton"));
    EXPECT_EQ(shownCells(), 5u) << "five weapon icons, three cells left over";
    EXPECT_EQ(s.menu->selectSkin, 0);
    EXPECT_EQ(s.menu->skinTitle->text(), "Weapons");
    ASSERT_TRUE(s.Tab("bodySkinButton"));
    EXPECT_EQ(s.menu->selectSkin, 0) << "back on the worn skin, the preview is dropped";

    // The figure: made on opening, scaled, drawn among the screens, released on closing.
    g.Frames(5);
    // The figure is looked for a few frames after opening, so it need not exist at once.
    ASSERT_NE(s.menu->skinInstance, nullptr);
    EXPECT_EQ(s.menu->skinInstance->localScale().x, UI_SkinMenu::kPreviewScale);
    ASSERT_NE(s.menu->skinWeaponRenderer, nullptr);
    for (auto* r : s.menu->skinRenderers) EXPECT_EQ(r->sortingLayerName(), "UI");
    ASSERT_TRUE(s.Tab("weaponSkinButton"));
    // Weapon 4 is neither owned nor worn here. The figure's weapon follows the selected cell, not
    // the player's equipment.
    ASSERT_TRUE(s.Cell(4));
    EXPECT_EQ(s.menu->skinWeaponRenderer->sprite(),
              g.launcher->GetService<SkinServices>()->GetSkinWeaponSprite(4));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/backButton"));
    // The screen object is still read after closing, so the test relies on it staying alive while
    // its figure is released.
    EXPECT_EQ(s.menu->skinInstance, nullptr);
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
}

// On a fresh record head 2 offers the wheel button. With sector 3 at step 2 its current row is
// gold and head 2 lies behind it, so the wheel can no longer pay the skin and the advert button
// must take over.
TEST(SkinMenu, AWheelSkinNoSectorCanStillPayIsHadByAVideo) {
    SkinGame s(true);
    // Sector 3 pays body 2, then head 2, then gold for good: a player past its head row.
    s.g->users->userData.turntableStep[3] = 2;
    ASSERT_TRUE(s.Tab("handSkinButton"));
    ASSERT_TRUE(s.Cell(2));
    EXPECT_FALSE(Shown(s.menu->toTurntableButton));
    ASSERT_TRUE(Shown(s.menu->adUnlockButton));
    ASSERT_TRUE(s.g->Tap("UI_SkinMenu/adUnlockButton"));
    // With scripted adverts the press only shows the video; the skin is granted when this report
    // comes.
    s.ads.Reward();
    EXPECT_TRUE(s.g->users->HasSkin(SkinType::Head, 2));
    // Head 5 is still ahead on sector 7.
    ASSERT_TRUE(s.Cell(5));
    // Head 5 is the second row of sector 7, which is still on its first. A skin counts as winnable
    // while its row is yet to come, not only when it is the current one.
    EXPECT_TRUE(Shown(s.menu->toTurntableButton));
}

// Pressing the wheel button swaps screens: the wheel must be open and the skin screen gone, not
// left underneath.
TEST(SkinMenu, TheWheelButtonLeadsToTheWheelAndClosesTheScreen) {
    SkinGame s;
    MenuGame& g = *s.g;
    ASSERT_TRUE(s.Tab("handSkinButton"));
    ASSERT_TRUE(s.Cell(2));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/toTurntableButton"));
    EXPECT_TRUE(g.IsOpen("UI_Turntable"));
    EXPECT_FALSE(g.IsOpen("UI_SkinMenu"));
}

}  // namespace
}  // namespace ferngrit
