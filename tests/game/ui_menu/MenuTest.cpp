// The main menu, the mode select, the pause screen and the dialogs, driven by taps on the real widgets.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/ads/BMSService.h"
#include "game/ui/menu/UI_Confirm.h"
#include "game/ui/menu/UI_Menu.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;

// A sandbox world played briefly and saved from the pause screen, back at the menu.
void SaveASandBox(MenuGame& g) {
    ASSERT_TRUE(StartSandBox(*g.launcher, false));
    g.ui->CloseWindows("UI_Menu");
    g.Seconds(1);
    // Playing alone must not write the world. That way the entry found after the tap below is
    // known to come from quitting.
    ASSERT_FALSE(g.engine->store().Has("MapData"));
    g.Open("UI_GamePause");
    ASSERT_TRUE(g.Tap("UI_GamePause/quitButton"));
    ASSERT_TRUE(g.engine->store().Has("MapData"));
    ASSERT_TRUE(g.IsOpen("UI_Menu"));
}

TEST(Menu, WithoutASavedWorldContinueIsDisabledAndSandBoxGoesStraightToTheOffer) {
    MenuGame g;
    auto* menu = g.Screen<UI_Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->loadSandBoxButton->interactable());
    // The tap succeeds as a scripted step even though the button is disabled; what counts is that
    // the game does not start.
    ASSERT_TRUE(g.Tap("UI_Menu/loadSandBoxButton"));
    EXPECT_TRUE(g.game->IsNotStarted());

    ASSERT_TRUE(g.Tap("UI_Menu/sandBoxButton"));
    EXPECT_TRUE(g.IsOpen("UI_SandBoxTreasureMenu"));
    EXPECT_FALSE(g.IsOpen("UI_Confirm"));
    // The skin popup has to give way while another screen lies over the menu.
    EXPECT_FALSE(menu->skinPopupGO->activeSelf());
}

TEST(Menu, WithASavedWorldSandBoxAsksFirstAndContinueRestoresIt) {
    MenuGame g;
    SaveASandBox(g);
    auto* menu = g.Screen<UI_Menu>();
    EXPECT_TRUE(menu->loadSandBoxButton->interactable());

    ASSERT_TRUE(g.Tap("UI_Menu/sandBoxButton"));
    ASSERT_TRUE(g.IsOpen("UI_Confirm"));
    EXPECT_FALSE(g.IsOpen("UI_SandBoxTreasureMenu"));
    EXPECT_TRUE(g.Screen<UI_Confirm>()->isCloseOver);
    // Backing out must close the dialog without running its continue action, so the offer stays
    // shut.
    ASSERT_TRUE(g.Tap("UI_Confirm/backButton"));
    EXPECT_FALSE(g.IsOpen("UI_Confirm"));
    EXPECT_FALSE(g.IsOpen("UI_SandBoxTreasureMenu"));

    ASSERT_TRUE(g.Tap("UI_Menu/sandBoxButton"));
    ASSERT_TRUE(g.Tap("UI_Confirm/continueButton"));
    EXPECT_FALSE(g.IsOpen("UI_Confirm"));
    EXPECT_TRUE(g.IsOpen("UI_SandBoxTreasureMenu"));
    // The dialog has to drop its callback once used, or a later opening could run the old action
    // again.
    EXPECT_EQ(g.Screen<UI_Confirm>()->continueCallBack, nullptr);
    // The offer is closed directly, to clear the way for the tap on the menu's continue button.
    g.ui->CloseWindows("UI_SandBoxTreasureMenu");

    g.events.events.clear();
    ASSERT_TRUE(g.Tap("UI_Menu/loadSandBoxButton"));
    EXPECT_TRUE(g.game->IsProcessing());
    EXPECT_TRUE(g.game->isSandBox);
    EXPECT_FALSE(g.IsOpen("UI_Menu"));
    EXPECT_TRUE(g.events.Has("LoadSandBox"));
    ASSERT_NE(g.map->mapRoot, nullptr);
    // More than a hundred children shows that the map was really rebuilt, and not just its root
    // created.
    EXPECT_GT(g.map->mapRoot->ChildCount(), 100u);
}

TEST(Menu, PauseFreezesTheGameAndResumesAtNormalSpeed) {
    MenuGame g;
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Seconds(2.5f);
    float before = g.game->gameTime;
    // Below the 2.5 seconds run, to leave slack in how the game counts its time.
    EXPECT_GE(before, 2);

    g.Open("UI_GamePause");
    EXPECT_EQ(g.TimeScale(), 0.0f);
    // Frames go on running here, 180 of them. With the time scale at 0 they must add nothing to
    // the game time, so the comparison below can be exact.
    g.Seconds(3);
    EXPECT_EQ(g.game->gameTime, before);

    ASSERT_TRUE(g.Tap("UI_GamePause/continueButton"));
    EXPECT_FALSE(g.IsOpen("UI_GamePause"));
    EXPECT_EQ(g.TimeScale(), 1.0f);
    g.Seconds(2);
    // Two seconds were run and one is asked for, so the check does not hang on the exact frame at
    // which the game resumed.
    EXPECT_GE(g.game->gameTime, before + 1);
    EXPECT_TRUE(g.game->IsProcessing());
}

TEST(Menu, QuittingALevelFromThePauseSavesNothingAndKeepsTheLevel) {
    MenuGame g;
    g.users->SetLevel(4);
    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Seconds(1);
    g.Open("UI_GamePause");
    ASSERT_TRUE(g.Tap("UI_GamePause/quitButton"));
    // The pause set the time scale to 0. Quitting has to restore it as continuing does, or the
    // menu would be left frozen.
    EXPECT_EQ(g.TimeScale(), 1.0f);
    EXPECT_TRUE(g.game->IsNotStarted());
    EXPECT_FALSE(g.IsOpen("UI_GamePause"));
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    EXPECT_EQ(g.users->GetLevel(), 4);
    // Quitting a sandbox writes this entry, as SaveASandBox relies on; quitting a level must not.
    EXPECT_FALSE(g.engine->store().Has("MapData"));
}

TEST(Menu, EveryButtonLeadsToAScreenThatCloses) {
    struct Case {
        const char* button;
        const char* screen;
        const char* back;
    };
    const Case cases[] = {{"skinMenuButton", "UI_SkinMenu", "backButton"},
                          {"helpButton", "UI_HelpMenu", "backButton"},
                          {"turntableButton", "UI_Turntable", "backButton"}};
    // One game serves all the cases, so each has to end back at the menu for the next tap to find
    // its button.
    MenuGame g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(g.Tap(std::string("UI_Menu/") + c.button));
        ASSERT_TRUE(g.IsOpen(c.screen));
        EXPECT_FALSE(g.Screen<UI_Menu>()->skinPopupGO->activeSelf());
        ASSERT_TRUE(g.Tap(std::string(c.screen) + "/" + c.back));
        EXPECT_FALSE(g.IsOpen(c.screen));
        EXPECT_TRUE(g.IsOpen("UI_Menu"));
        // Back at the menu, the popup offers skins again (the fresh record owns only the first ones).
        EXPECT_TRUE(g.Screen<UI_Menu>()->skinPopupGO->activeSelf());
    }
    // This button sits on the popup that the loop has just shown to be back. It comes last because
    // it leaves the turntable open.
    ASSERT_TRUE(g.Tap("UI_Menu/toTurntableGetSkinButton"));
    EXPECT_TRUE(g.IsOpen("UI_Turntable"));
}

TEST(Menu, DebugButtonFollowsThePolicy) {
    MenuGame g;
    auto* menu = g.Screen<UI_Menu>();
    EXPECT_FALSE(menu->debugButton->gameObject()->activeSelf());
    g.launcher->GetService<BMSService>()->bmsConfig.Debug = 1;
    // The policy changed while the menu was already open, so the menu is opened again to pick it
    // up.
    g.Open("UI_Menu");
    ASSERT_TRUE(menu->debugButton->gameObject()->activeSelf());
    ASSERT_TRUE(g.Tap("UI_Menu/debugButton"));
    EXPECT_TRUE(g.IsOpen("UI_DebugMenu"));
    ASSERT_TRUE(g.Tap("UI_DebugMenu/closeButton"));
    EXPECT_FALSE(g.IsOpen("UI_DebugMenu"));
}

TEST(Menu, SkinPopupShowsAPreviewOnlyWhileSkinsAreLeftToWin) {
    MenuGame g;
    auto* menu = g.Screen<UI_Menu>();
    menu->OpenSkinPopup();
    // The preview figure loads over several frames and is not there right after the call.
    g.Frames(10);
    EXPECT_TRUE(menu->skinPopupGO->activeSelf());
    ASSERT_NE(menu->skinInstance, nullptr);
    EXPECT_EQ(menu->skinInstance->parent(), menu->skinViewRoot);
    // The figure is scaled up by 110 and its sprites go on the UI sorting layer, so that it shows
    // at menu size among the widgets.
    EXPECT_EQ(menu->skinInstance->localScale().x, 110);
    ASSERT_FALSE(menu->skinRenderers.empty());
    for (auto* r : menu->skinRenderers) EXPECT_EQ(r->sortingLayerName(), "UI");

    // Every head skin owned: nothing to win, no popup and no figure.
    for (int id = 0; id < 16; ++id) g.users->UnlockSkin(SkinType::Head, id);
    menu->OpenSkinPopup();
    g.Frames(2);
    EXPECT_FALSE(menu->skinPopupGO->activeSelf());
    // The figure from the first half must be gone too, not just hidden along with the popup.
    EXPECT_EQ(menu->skinInstance, nullptr);
}

TEST(Menu, ClosingTheMenuWhileThePreviewLoadsReleasesItOnArrival) {
    MenuGame g;
    auto* menu = g.Screen<UI_Menu>();
    g.ui->CloseWindows("UI_Menu");
    g.Frames(2);
    g.ui->OpenWindows("UI_Menu");  // no frame passes: the figure is still being made
    menu->OpenSkinPopup();
    // Makes sure the load is still under way when the menu closes. Without this the test could
    // pass without ever meeting the case.
    ASSERT_TRUE(menu->SkinLoading());
    g.ui->CloseWindows("UI_Menu");
    size_t before = menu->skinViewRoot->ChildCount();
    g.Frames(10);
    EXPECT_EQ(menu->skinInstance, nullptr);
    EXPECT_FALSE(menu->SkinLoading());
    size_t live = 0;
    // Children already marked for destruction may still be listed under the root, so only the
    // others are counted. Each adds 1 through the negated bool.
    for (size_t i = 0; i < menu->skinViewRoot->ChildCount(); ++i)
        live += !menu->skinViewRoot->Child(i)->IsDestroyPending();
    EXPECT_LE(live, before);
    EXPECT_EQ(live, 0u);
}

TEST(Menu, DragonFliesFiveSecondsAfterOpeningThenEveryFifteenUntilClosed) {
    MenuGame g;
    ASSERT_NE(g.sky, nullptr);
    // Closing and reopening starts the dragon's timer at a known moment instead of somewhere
    // during the boot.
    g.ui->CloseWindows("UI_Menu");
    g.Frames(2);
    fg::GameObject* dragon = g.engine->scene().Root()->FindDeep("dragon");
    ASSERT_NE(dragon, nullptr);
    g.Open("UI_Menu");
    int flights = 0;
    bool was = dragon->activeSelf();
    // 2160 frames are 36 seconds: long enough for the flight at 35 and well short of a fourth at
    // 50.
    for (int frame = 0; frame < 60 * 36; ++frame) {
        g.Frame();
        bool now = dragon->activeSelf();
        // Counts the change from inactive to active, so a flight that lasts many frames is counted
        // once.
        if (now && !was) {
            ++flights;
            // Time since the menu opened, including the four frames Open has already run. At frame
            // 295 this is 296/60 + 4/60 = 5 seconds.
            float t = (frame + 1) / 60.0f + 4 / 60.0f;
            // The first flight is due at 5 seconds and later ones 15 apart, so the third is due at
            // 5 + 15 * 2 = 35.
            float expected = flights == 1 ? 5.0f : 5.0f + 15.0f * static_cast<float>(flights - 1);
            EXPECT_NEAR(t, expected, 0.2f) << "flight " << flights;
        }
        was = now;
    }
    EXPECT_EQ(flights, 3);  // at 5, 20 and 35 seconds

    g.ui->CloseWindows("UI_Menu");
    // The third flight began about a second before the loop ended. This gives it time to finish
    // before the dragon is expected to be gone.
    g.Seconds(8.5f);
    EXPECT_FALSE(dragon->activeSelf());
    // Twice the interval between flights, so a timer that had survived the closing would have come
    // due again.
    g.Seconds(30);
    EXPECT_FALSE(dragon->activeSelf());
}

TEST(SelectModeMenu, StartsALevelOrTheSandBoxOfferAndGoesBack) {
    MenuGame g;
    g.Open("UI_SelectModeMenu");
    ASSERT_TRUE(g.Tap("UI_SelectModeMenu/backButton"));
    EXPECT_FALSE(g.IsOpen("UI_SelectModeMenu"));
    EXPECT_TRUE(g.IsOpen("UI_Menu"));

    g.Open("UI_SelectModeMenu");
    ASSERT_TRUE(g.Tap("UI_SelectModeMenu/sandBoxButton"));
    EXPECT_FALSE(g.IsOpen("UI_SelectModeMenu"));
    EXPECT_TRUE(g.IsOpen("UI_SandBoxTreasureMenu"));
    // Cleared away so that the last part starts from the menu alone.
    g.ui->CloseWindows("UI_SandBoxTreasureMenu");

    g.users->SetLevel(3);
    g.Open("UI_SelectModeMenu");
    ASSERT_TRUE(g.Tap("UI_SelectModeMenu/levelButton"));
    EXPECT_TRUE(g.game->IsProcessing());
    EXPECT_FALSE(g.game->isSandBox);
    EXPECT_TRUE(g.events.Has("LevelEnter_003"));
    EXPECT_FALSE(g.IsOpen("UI_SelectModeMenu"));
    EXPECT_FALSE(g.IsOpen("UI_Menu"));
    // The level button starts the level in the record: level 3 gives the event 003 and, counting
    // from zero, map 2.
    EXPECT_EQ(g.maps->MapIndex(), 2);
}

}  // namespace
}  // namespace ferngrit
