// The notices a phone sends the app, through the input script's app steps on the whole game: going to the
// background saves as pausing does and stops drawing until the app is back; low memory lets go of cached
// text and closed screens.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/FrameLoop.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;

TEST(AppNotices, TheBackgroundSavesTheSandboxAndDrawingWaitsForTheForeground) {
    MenuGame g(true);
    ASSERT_TRUE(StartSandBox(*g.launcher, false));
    g.Frames(30);
    g.engine->store().Delete("MapData");
    g.engine->store().Delete("UserDatas");
    ASSERT_TRUE(g.Play({{{"app", "pause"}}}));
    EXPECT_TRUE(g.engine->store().Has("MapData"));
    EXPECT_TRUE(g.engine->store().Has("UserDatas"));
    EXPECT_FALSE(g.engine->loop().Drawing());
    EXPECT_TRUE(g.IsOpen("UI_GamePause"));

    ASSERT_TRUE(g.Play({{{"app", "resume"}}}));
    EXPECT_TRUE(g.engine->loop().Drawing());
    EXPECT_TRUE(g.IsOpen("UI_GamePause"));  // back in the foreground the game waits for the player
}

TEST(AppNotices, LosingTheFocusPausesAndSavesButKeepsDrawing) {
    MenuGame g(true);
    ASSERT_TRUE(StartSandBox(*g.launcher, false));
    g.Frames(30);
    g.engine->store().Delete("MapData");
    ASSERT_TRUE(g.Play({{{"app", "focus_lost"}}}));
    EXPECT_TRUE(g.engine->store().Has("MapData"));
    EXPECT_TRUE(g.engine->loop().Drawing());
    ASSERT_TRUE(g.Play({{{"app", "focus_gained"}}}));
    EXPECT_TRUE(g.IsOpen("UI_GamePause"));
}

TEST(AppNotices, TheQuitStepSavesAndEndsTheRun) {
    MenuGame g;
    ASSERT_TRUE(StartSandBox(*g.launcher, false));
    g.Frames(30);
    g.engine->store().Delete("MapData");
    ASSERT_TRUE(g.Play({{{"app", "quit"}}}));
    EXPECT_TRUE(g.engine->QuitRequested());
    EXPECT_TRUE(g.engine->store().Has("MapData"));
}

TEST(AppNotices, LowMemoryReleasesCachedTextAndClosedScreens) {
    MenuGame g(true);
    g.Open("UI_HelpMenu");
    ASSERT_TRUE(g.Tap("UI_HelpMenu/backButton"));
    ASSERT_NE(g.ui->GetWindows("UI_HelpMenu"), nullptr);
    ASSERT_NE(g.engine->text(), nullptr);
    ASSERT_GT(g.engine->text()->CacheSize(), 0u);

    g.engine->input().InjectApp(fg::Input::AppNotice::LowMemory);
    EXPECT_EQ(g.engine->text()->CacheSize(), 0u);
    EXPECT_EQ(g.ui->GetWindows("UI_HelpMenu"), nullptr);
    EXPECT_NE(g.ui->GetWindows("UI_Menu"), nullptr);  // open screens stay
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    // Reopening loads it afresh.
    g.Open("UI_HelpMenu");
    EXPECT_TRUE(g.IsOpen("UI_HelpMenu"));
}

}  // namespace
}  // namespace ferngrit
