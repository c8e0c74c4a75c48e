// Every window shape from 4:3 to 21:9: the play screen's widgets stay on screen without covering one
// another, and closed screens stay out of sight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

// Window size in pixels, used both to boot the game and as the bounds the widgets are checked
// against.
struct Size {
    int width, height;
};

// Carries no state of its own: gtest runs the body below once per Size in the list at the end, and
// GetParam hands over the current one.
class AspectRatio : public ::testing::TestWithParam<Size> {};

fg::UiRect RectOf(fg::GameObject* o) {
    return o->GetComponent<fg::RectTransform>()->ScreenRect();
}

std::string Shown(const fg::UiRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height) + "]";
}

TEST_P(AspectRatio, ThePlayScreenFitsAndClosedScreensStayAway) {
    const Size size = GetParam();
    testing::MenuGame g(false, size.width, size.height);
    ASSERT_TRUE(StartLevel(*g.launcher, 1));
    // StartLevel is called directly instead of tapping the start button, so the menu is closed by
    // hand. The frames after it let the HUD settle before positions are read.
    g.ui->CloseWindows("UI_Menu");
    g.Frames(5);
    const fg::UiRect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};

    UIBase* hud = g.ui->GetWindows("UI_GameProcessing");
    ASSERT_TRUE(hud && hud->isOpening);
    std::vector<std::string> names = {"StatusPanel", "ItemBar",      "openPackButton", "pauseButton",
                                      "worldTimeBG", "myJoystickBG", "jumpButton",     "attackButton"};
    std::vector<fg::UiRect> rects;
    for (const std::string& name : names) {
        fg::GameObject* o = hud->gameObject()->FindDeep(name);
        // Stops the test on a missing widget, because RectOf dereferences the object without a
        // check.
        ASSERT_NE(o, nullptr) << name;
        rects.push_back(RectOf(o));
        // This reference points into the vector and is good only until the next push_back, so it
        // stays inside this pass.
        const fg::UiRect& r = rects.back();
        // The left and top edges are strict, while the right and bottom edges allow half a pixel
        // of float rounding: with a width of 1280, a right edge at 1280.5 passes and one at 1281
        // fails.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width + 0.5f &&
                    r.y + r.height <= screen.height + 0.5f)
            << name << " " << Shown(r) << " leaves the screen";
    }
    // Starting b at a + 1 compares each pair once and no widget with itself: eight names give 28
    // pairs.
    for (size_t a = 0; a < rects.size(); ++a)
        for (size_t b = a + 1; b < rects.size(); ++b)
            EXPECT_FALSE(rects[a].Overlaps(rects[b]))
                << names[a] << " " << Shown(rects[a]) << " covers " << names[b] << " " << Shown(rects[b]);

    // The test is on the rectangle, so a closed screen has to be moved outside the window; being
    // inactive would not satisfy it.
    for (const auto& [name, screenObject] : g.ui->Registered()) {
        if (screenObject->isOpening) continue;
        EXPECT_FALSE(RectOf(screenObject->gameObject()).Overlaps(screen))
            << "closed " << name << " " << Shown(RectOf(screenObject->gameObject())) << " shows";
    }
}

// The ratios are 1.33, 1.78, 2.22 and 2.33, so both the narrow and the wide end are covered along
// with two shapes between.
INSTANTIATE_TEST_SUITE_P(FourByThreeToTwentyOneByNine, AspectRatio,
                         ::testing::Values(Size{1024, 768}, Size{1280, 720}, Size{1280, 576},
                                           Size{2520, 1080}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // hence the x: the first case is called 1024x768.
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace ferngrit
