#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

namespace {

using fg::Button;
using fg::GameObject;
using fg::Vec2;
using uitest::Ui;

// Two screens under layer roots, as the screen manager keeps them: the menu open, the shop closed (parked
// to the right of the screen).
struct Screens : Ui {
    GameObject* menu = nullptr;
    GameObject* shop = nullptr;
    int starts = 0, buys = 0;

    Screens() : Ui(1280, 720) {
        GameObject* base = Widget(nullptr, "baseRoot", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
        menu = Widget(base, "UI_Menu", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false);
        GameObject* panel =
            Widget(menu, "panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {600, 300}, false);
        Box(panel, "startButton", {300, 150}, {300, 100})
            ->AddComponent<Button>()
            ->onClick.AddListener([this] { ++starts; });
        shop = Widget(base, "UI_Shop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {1.5f * 1280, 0}, {0, 0}, false);
        Box(shop, "buyButton", {960, 540}, {300, 100})->AddComponent<Button>()->onClick.AddListener([this] {
            ++buys;
        });
    }
};

TEST(TapWidget, TapsTheCentreOfAWidgetOfAnOpenScreen) {
    Screens ui;
    ui.Frame();
    auto centre = ui.ui->ResolveWidget("UI_Menu/startButton");
    ASSERT_TRUE(centre.has_value());
    // The button's centre is canvas (960, 250); the canvas is 1920 x 1080 over 1280 x 720 pixels.
    EXPECT_NEAR(centre->x, 640, 0.01f);
    EXPECT_NEAR(centre->y, 250 * 720.0f / 1080, 0.01f);
    // Names may skip levels; each is found below the one before.
    EXPECT_TRUE(ui.ui->ResolveWidget("UI_Menu/panel/startButton").has_value());

    ui.Play(
        R"([{"tap_widget": "UI_Menu/startButton"}, {"press_widget": "UI_Menu/startButton", "frames": 3}])");
    EXPECT_EQ(ui.starts, 2);
    EXPECT_EQ(ui.script.Failures(), 0);
}

TEST(TapWidget, AWidgetThatCannotBeTappedIsAFailure) {
    Screens ui;
    ui.menu->Find("panel/startButton")->SetActive(false);
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    ui.Play(R"([{"tap_widget": "UI_Menu/noSuchButton"},
                {"tap_widget": "UI_Menu/startButton"},
                {"tap_widget": "UI_Shop/buyButton"},
                {"tap_widget": "UI_Nothing/startButton"},
                {"tap_widget": ""}])");
    fg::log::SetConsole(true);
    EXPECT_EQ(ui.script.Failures(), 5);
    EXPECT_TRUE(ui.script.Done());
    EXPECT_EQ(ui.starts + ui.buys, 0);
    EXPECT_TRUE(capture.HasError("step 0: no widget 'UI_Menu/noSuchButton' on an open screen"));
    EXPECT_TRUE(capture.HasInfo("no 'noSuchButton' under 'UI_Menu'"));
    EXPECT_TRUE(capture.HasInfo("'UI_Menu/startButton' is not active"));
    EXPECT_TRUE(capture.HasInfo("'UI_Shop/buyButton' is off screen"));
    EXPECT_TRUE(capture.HasInfo("no open screen 'UI_Nothing'"));

    // Opening the shop (moving it on screen, as the screen manager does) makes its button tappable.
    Ui::Rect(ui.shop)->SetAnchoredPosition({0, 0});
    ui.shop->SetAsLastSibling();
    ui.Play(R"([{"tap_widget": "UI_Shop/buyButton"}])");
    EXPECT_EQ(ui.buys, 1);
    EXPECT_EQ(ui.script.Failures(), 0);  // a new script counts afresh
}

TEST(TapWidget, AnInactiveScreenIsNotOpen) {
    Screens ui;
    ui.menu->SetActive(false);
    EXPECT_FALSE(ui.ui->ResolveWidget("UI_Menu/startButton").has_value());
    // Nor is one that is being destroyed.
    ui.menu->SetActive(true);
    ui.scene.Destroy(ui.menu);
    EXPECT_FALSE(ui.ui->ResolveWidget("UI_Menu/startButton").has_value());
}

}  // namespace
