// A screen with unsafe edges (a notch on the left, rounded corners, a gesture bar), given by the safe_area
// setting as a phone reports them: the play screen and the backpack stay inside, and the stick still
// answers a finger on its base.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Graphic.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using testing::HudGame;

class SafeAreaHud : public HudGame {
  protected:
    SafeAreaHud() { boot.settings.emplace_back("safe_area", "132,24,60,48"); }
    // The output less the insets.
    const fg::UiRect safe{132, 48, 1920 - 132 - 60, 1080 - 24 - 48};

    void ExpectInside(fg::GameObject* root, const char* what) {
        int checked = 0;
        for (auto* rt : root->GetComponentsInChildren<fg::RectTransform>()) {
            fg::GameObject* o = rt->gameObject();
            if (!o->GetComponent<fg::Graphic>()) continue;
            // A scroll view's rows are clipped by its viewport, which is checked itself.
            bool scrolled = false;
            for (fg::GameObject* p = o->parent(); p && p != root && !scrolled; p = p->parent())
                scrolled = p->name() == "Viewport";
            if (scrolled) continue;
            fg::UiRect r = rt->ScreenRect();
            // Full-screen layers (dims, the sleep mask, tips panels) are the safe area itself.
            if (r.width <= 0 || r.height <= 0) continue;
            ++checked;
            EXPECT_TRUE(r.x >= safe.x - 0.5f && r.y >= safe.y - 0.5f &&
                        r.x + r.width <= safe.x + safe.width + 0.5f &&
                        r.y + r.height <= safe.y + safe.height + 0.5f)
                << what << "/" << o->name() << " [" << r.x << ", " << r.y << " " << r.width << "x" << r.height
                << "] leaves the safe area";
        }
        EXPECT_GT(checked, 0) << what;
    }
};

TEST_F(SafeAreaHud, ThePlayScreenAndTheBackpackStayInsideAndTheStickStillWorks) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    for (const char* name : {"edibleItemButton", "sleepButton", "igniteTNTButton", "abandonButton"})
        if (fg::GameObject* o = hud->gameObject()->FindDeep(name)) o->SetActive(true);
    Frames(2);
    for (const char* name : {"StatusPanel", "ItemBar", "openPackButton", "pauseButton", "levelTreasureButton",
                             "randomBlockBG", "myJoystickBG", "jumpButton", "attackButton",
                             "edibleItemButton", "sleepButton", "igniteTNTButton", "abandonButton"})
        ExpectInside(hud->gameObject()->FindDeep(name), name);

    // A finger on the base's centre holds the stick without a push; 200 pixels right sends the hero right.
    const fg::Vec2 base = Centre(hud->gameObject()->FindDeep("myJoystickBG"));
    EXPECT_NEAR(base.x, 132 + 250, 0.5f) << "the base moved in with the safe area";
    Play({{{"touch", "down"}, {"finger", 1}, {"at", {base.x, base.y}}}, {{"wait", 2}}});
    ASSERT_TRUE(hud->isTouchDown);
    fg::Vec2 knob = hud->myJoystickThumb->anchoredPosition();
    EXPECT_LT(std::abs(knob.x) + std::abs(knob.y), 1.0f);
    Play({{{"touch", "move"}, {"finger", 1}, {"at", {base.x + 200, base.y}}}, {{"wait", 2}}});
    ASSERT_NE(Last("PlayerMove"), nullptr);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, 1);
    EXPECT_NEAR(Last("PlayerMove")->move.y, 0, 1e-4);
    Play({{{"touch", "up"}, {"finger", 1}, {"at", {base.x + 200, base.y}}}, {{"wait", 2}}});

    Ui()->OpenWindows("UI_Packer");
    Frames(4);
    UIBase* packer = Ui()->GetWindows("UI_Packer");
    ASSERT_TRUE(packer && packer->isOpening);
    ExpectInside(packer->gameObject()->FindDeep("Panel"), "UI_Packer");
}

}  // namespace
}  // namespace ferngrit
