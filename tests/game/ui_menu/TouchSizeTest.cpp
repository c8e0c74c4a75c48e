// Every button, toggle, field and slot of every screen is at least 48 dp on each side on 6.5-inch phones
// (the size Android asks of a touch target).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/hud/UI_PackerItem.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

// A screen size in pixels with its diagonal in inches, which together give the density.
struct Phone {
    int width, height;
    float inches;
    // Pixels per dp: dots per inch over Android's 160.
    float PixelsPerDp() const {
        // The pixel diagonal over the diagonal in inches is the dots per inch. For 2400 x 1080 at
        // 6.5 inches that is about 2632 / 6.5 = 405, so 2.53 pixels per dp, and 48 dp are about
        // 121 pixels.
        return std::sqrt(float(width) * float(width) + float(height) * float(height)) / inches / 160.0f;
    }
};

class TouchSize : public ::testing::TestWithParam<Phone> {
  protected:
    static constexpr float kMinDp = 48;

    // Every active touch target under the screen: its name and size in dp.
    void Check(testing::MenuGame& g, const std::string& screen) {
        UIBase* s = g.ui->GetWindows(screen);
        // Returns from this helper only; the test goes on with the next screen.
        ASSERT_TRUE(s && s->isOpening) << screen;
        const float perDp = GetParam().PixelsPerDp();
        std::vector<fg::GameObject*> targets;
        // A scroll area takes pointers as well but is a surface to drag, not a button, so it is
        // left out.
        for (auto* t : s->gameObject()->GetComponentsInChildren<fg::PointerTarget>())
            if (!dynamic_cast<fg::ScrollRect*>(t)) targets.push_back(t->gameObject());
        // Slots are gathered by their own component, so they are measured even where they hold no
        // pointer target.
        for (auto* slot : s->gameObject()->GetComponentsInChildren<UI_PackerItem>())
            targets.push_back(slot->gameObject());
        for (fg::GameObject* o : targets) {
            auto* rt = o->GetComponent<fg::RectTransform>();
            if (!rt) continue;
            fg::UiRect r = rt->ScreenRect();
            // Counted over all the screens of one test, for the check at its end.
            ++measured;
            // The smaller side decides, so a wide but flat button fails. The 0.01 dp absorbs
            // rounding in the scaled layout.
            EXPECT_GE(std::min(r.width, r.height) / perDp, kMinDp - 0.01f)
                << screen << "/" << o->name() << " is " << r.width / perDp << " x " << r.height / perDp
                << " dp at " << GetParam().width << "x" << GetParam().height;
        }
    }
    // Names that a screen does not have are skipped, which lets one list serve a whole loop of
    // screens.
    void Show(UIBase* s, std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (fg::GameObject* o = s->gameObject()->FindDeep(n)) o->SetActive(true);
    }
    int measured = 0;
};

TEST_P(TouchSize, EveryTouchTargetIsAtLeast48Dp) {
    // The game is laid out at the phone's own resolution, so the rectangles are in that phone's
    // pixels.
    testing::MenuGame g(false, GetParam().width, GetParam().height);
    for (const char* screen : {"UI_Menu", "UI_SelectModeMenu", "UI_SkinMenu", "UI_HelpMenu", "UI_Turntable",
                               "UI_Confirm", "UI_GoldNotEnough", "UI_LevelReStartMenu", "UI_DebugMenu",
                               "UI_SandBoxTreasureMenu", "UI_GiftMenu", "UI_TurntableReward"}) {
        g.Open(screen);
        if (UIBase* s = g.ui->GetWindows(screen)) Show(s, {"debugButton"});
        g.Frames(2);
        Check(g, screen);
        // The menu stays open as the base of the others; the rest are closed so that they do not
        // pile up.
        if (std::string(screen) != "UI_Menu") g.ui->CloseWindows(screen);
        g.Frames(2);
    }

    // The play screen with every button it may show, the backpack with its gift buttons, and the screens
    // opened over a game.
    ASSERT_TRUE(StartLevel(*g.launcher, 1));
    g.ui->CloseWindows("UI_Menu");
    g.Frames(5);
    UIBase* hud = g.ui->GetWindows("UI_GameProcessing");
    ASSERT_NE(hud, nullptr);
    // These are switched on by hand, because a fresh level 1 need not show them, and hidden
    // targets would go unmeasured.
    Show(hud, {"sleepButton", "igniteTNTButton", "edibleItemButton", "abandonButton", "levelTreasureButton",
               "playerInputObject"});
    g.Frames(2);
    Check(g, "UI_GameProcessing");
    for (const char* screen :
         {"UI_Packer", "UI_GamePause", "UI_LevelTreasureMenu", "UI_GuideMenu", "UI_Rebirth", "UI_SandBoxLose",
          "UI_GameLose", "UI_LevelCompleteMenu", "UI_Finished"}) {
        g.Open(screen);
        if (UIBase* s = g.ui->GetWindows(screen)) Show(s, {"gift_0_Button", "gift_1_Button"});
        g.Frames(2);
        Check(g, screen);
        g.ui->CloseWindows(screen);
        g.Frames(2);
    }
    // Without this the test would pass even if the search for targets came back empty.
    EXPECT_GT(measured, 100) << "the screens' buttons and slots were found";
}

INSTANTIATE_TEST_SUITE_P(Phones, TouchSize,
                         ::testing::Values(Phone{2400, 1080, 6.5f}, Phone{1920, 1080, 6.5f}),
                         [](const ::testing::TestParamInfo<Phone>& i) {
                             // Gives names such as 2400x1080; the test library accepts letters,
                             // digits and underscores here, so a decimal point from the inches
                             // would not do.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace ferngrit
