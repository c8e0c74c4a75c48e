/*
 * Checks how the canvas scale and widget rectangles follow from the screen size, anchors, pivots
 * and parent rectangles. Each test builds a Ui fixture, adds widgets, runs a frame and only then
 * reads the results, so a change to a widget is followed by another Frame() before it is checked.
 * Expected values are written in canvas units with the origin at the bottom-left and y pointing
 * up, and screen pixels are those units times the canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace {

using fg::UiRect;
using fg::Vec2;
using uitest::Ui;

// Layout goes through float products, so each side may be off by 0.01. EXPECT rather than ASSERT
// lets one failure report all four numbers.
void ExpectRect(const UiRect& r, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-2f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-2f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-2f) << what;
}

TEST(Canvas, ScalesTheReferenceSizeToTheOutput) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // The scale blends the width ratio and the height ratio as powers: match 0 takes width alone,
    // 1 height alone. For 2340 x 1080 the ratios are 1.21875 and 1, so match 0.5 gives
    // sqrt(1.21875), about 1.104.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {960, 540, 0.5f, 0.5f},
        {2340, 1080, 1.0f, 1.0f},
        {2340, 1080, 0.0f, 2340.0f / 1920},
        {2340, 1080, 0.5f, std::sqrt(2340.0f / 1920)},  // 20:9 phone: halfway in log space
        {2048, 1536, 0.5f, std::sqrt(2048.0f / 1920 * 1536.0f / 1080)},
    };
    for (const Case& c : cases) {
        Ui ui(c.w, c.h);
        ui.canvas->matchWidthOrHeight = c.match;
        ui.Frame();
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        Vec2 size = ui.canvas->Size();
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.w), 0.01f);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.h), 0.01f);
        // The canvas's own rectangle holds its size in canvas units.
        EXPECT_NEAR(Ui::Rect(ui.root)->sizeDelta().x, size.x, 0.01f);
    }
    // Expand: never smaller than the reference in either direction, from 4:3 to 21:9.
    for (auto [w, h] :
         {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1280, 576}, std::pair{2520, 1080}}) {
        Ui ui(w, h);
        ui.canvas->screenMatchMode = fg::Canvas::ScreenMatchMode::Expand;
        ui.Frame();
        // Expand uses the smaller of the two ratios. For 1024 x 768 these are 0.533 and 0.711, so
        // the canvas becomes 1920 x 1440.
        Vec2 size = ui.canvas->Size();
        EXPECT_GE(size.x, 1920 - 0.01f) << w << "x" << h;
        EXPECT_GE(size.y, 1080 - 0.01f) << w << "x" << h;
        // One side must still equal the reference; otherwise the canvas would have been enlarged
        // more than needed.
        EXPECT_TRUE(std::abs(size.x - 1920) < 0.01f || std::abs(size.y - 1080) < 0.01f) << w << "x" << h;
    }
}

TEST(RectTransform, RectsFollowAnchorsAndPivotsAtTwoWindowSizes) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect canvasRect;  // at 1920 x 1080; 960 x 540 gives the same canvas rect at half the pixels
    };
    // The pivot lands on the anchor point plus position, and the rectangle extends around it. For
    // the off-centre pivot, x = 960 - 0.25 * 100 = 935 and y = 100 - 0.75 * 40 = 70. Where the
    // anchors differ, size is added to the span between them: 1920 - 40 = 1880.
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1710, 970, 200, 100}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {100, 50}, {940, 475, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1920, 80}},
        {"off-centre pivot", {0.5f, 0}, {0.5f, 0}, {0.25f, 0.75f}, {0, 100}, {100, 40}, {935, 70, 100, 40}},
    };
    for (int scale = 1; scale <= 2; ++scale) {
        Ui ui(1920 / scale, 1080 / scale);
        for (const Case& c : cases)
            ui.Widget(nullptr, c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ui.Frame();
        for (const Case& c : cases) {
            // Widgets are looked up by case name, so the names in the table must stay distinct.
            auto* rt = Ui::Rect(ui.root->Find(c.name));
            ExpectRect(rt->CanvasRect(), c.canvasRect, c.name);
            const UiRect& w = c.canvasRect;
            const float s = 1.0f / static_cast<float>(scale);
            ExpectRect(rt->ScreenRect(), {w.x * s, w.y * s, w.width * s, w.height * s}, c.name);
            Vec2 centre = rt->ScreenCenter();
            EXPECT_NEAR(centre.x, (w.x + w.width / 2) * s, 0.01f) << c.name;
            EXPECT_NEAR(centre.y, (w.y + w.height / 2) * s, 0.01f) << c.name;
        }
        // Rect() is relative to the pivot.
        ExpectRect(Ui::Rect(ui.root->Find("off-centre pivot"))->Rect(), {-25, -30, 100, 40}, "local rect");
    }
}

TEST(RectTransform, WideScreensStretchWhatIsAnchoredToTheEdges) {
    Ui ui(2340, 1080);
    // Matching height keeps the scale at 1, so the canvas is 2340 units wide and the bar becomes
    // 2340 - 100 = 2240.
    ui.canvas->matchWidthOrHeight = 1;
    auto* bar = Ui::Rect(ui.Widget(nullptr, "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 60}));
    auto* corner = Ui::Rect(ui.Widget(nullptr, "corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}));
    ui.Frame();
    ExpectRect(bar->CanvasRect(), {50, 1020, 2240, 60}, "bar");
    ExpectRect(corner->ScreenRect(), {2290, 0, 50, 50}, "corner");
}

TEST(RectTransform, ChildrenAreLaidOutInTheirParentsRectangle) {
    Ui ui;
    auto* panel = ui.Box(nullptr, "panel", {960, 540}, {400, 200});
    auto* child = ui.Widget(panel, "child", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    auto* fill = ui.Widget(panel, "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    ui.Frame();
    // The panel's bottom-left is (760, 440) and its top-left (760, 640). The child hangs from the
    // latter: x = 760 + 10, y = 640 - 10 - 50 = 580.
    ExpectRect(Ui::Rect(child)->CanvasRect(), {770, 580, 50, 50}, "child");
    ExpectRect(Ui::Rect(fill)->CanvasRect(), {770, 450, 380, 180}, "fill");

    // Resizing the parent moves what is anchored to it.
    Ui::Rect(panel)->SetSizeDelta({600, 200});
    ui.Frame();
    // The panel grows about its centre, so its left edge moves from 760 to 660 and takes the child
    // along; the height is unchanged, and so is y.
    ExpectRect(Ui::Rect(child)->CanvasRect(), {670, 580, 50, 50}, "child after resize");
}

TEST(RectTransform, LocalPositionAndAnchoredPositionStayInStep) {
    Ui ui;
    auto* panel = ui.Box(nullptr, "panel", {960, 540}, {400, 200});
    auto* knob = ui.Widget(panel, "knob", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {20, 20});
    ui.Frame();
    // The local position is the pivot's offset from the parent's pivot.
    EXPECT_EQ(knob->localPosition(), (Vec2{-100, -50}));
    // The panel's centre pivot sits on the canvas's own pivot at (960, 540), hence no offset.
    EXPECT_EQ(panel->localPosition(), (Vec2{0, 0}));

    // Moving the object (as code or a tween does) moves the widget.
    knob->SetLocalPosition({-90, -50});
    ui.Frame();
    // The panel's pivot is 200 units right of the corner the knob is anchored to, so local x -90
    // becomes anchored x 110.
    EXPECT_EQ(Ui::Rect(knob)->anchoredPosition(), (Vec2{110, 50}));
    ExpectRect(Ui::Rect(knob)->CanvasRect(), {860, 480, 20, 20}, "after local move");

    Ui::Rect(knob)->SetAnchoredPosition({0, 0});
    ui.Frame();
    EXPECT_EQ(knob->localPosition(), (Vec2{-200, -100}));
}

TEST(RectTransform, ScaleAndRotationApplyAboutThePivot) {
    Ui ui;
    auto* panel = ui.Box(nullptr, "panel", {500, 500}, {200, 100});
    panel->SetLocalScale({2, 2});
    auto* inner = ui.Box(panel, "inner", {0, 0}, {20, 10});  // at the panel's bottom-left corner
    ui.Frame();
    ExpectRect(Ui::Rect(panel)->CanvasRect(), {300, 400, 400, 200}, "scaled panel");
    // The child is centred on the scaled corner (300, 400) and inherits the doubling: 20 x 10
    // becomes 40 x 20.
    ExpectRect(Ui::Rect(inner)->CanvasRect(), {280, 390, 40, 20}, "scaled child");

    panel->SetLocalScale({1, 1});
    panel->SetLocalRotation(90);
    ui.Frame();
    ExpectRect(Ui::Rect(panel)->CanvasRect(), {450, 400, 100, 200}, "turned panel");
    // Hits follow the turned shape, not its unturned box.
    EXPECT_TRUE(Ui::Rect(panel)->ContainsScreenPoint({500, 590}));
    // After the quarter turn the panel spans x 450 to 550 and y 400 to 600, so this point lies
    // only in the unturned box.
    EXPECT_FALSE(Ui::Rect(panel)->ContainsScreenPoint({590, 500}));
    EXPECT_EQ(ui.ui->HitTest({500, 590}), panel);
}

}  // namespace
