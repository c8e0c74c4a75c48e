/*
 * Checks where layout groups, the content size fitter and a screen read from JSON put their
 * widgets. A test builds a small widget tree under a Ui, sets the group's fields, runs Frame so
 * that layout happens, and then compares rectangles. Corners turns the children's canvas
 * rectangles, whose y runs up, into offsets from the parent's top-left corner with y running down,
 * and ExpectCorners compares them with positions worked out by hand. After a change to the tree or
 * to a setting, a further Frame has to run before the new positions are read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using fg::GameObject;
using fg::UiRect;
using fg::Vec2;
using uitest::Ui;

// Top-left corners of the children's rectangles, measured from the parent's top-left (x right, y down).
std::vector<Vec2> Corners(GameObject* parent) {
    // CanvasRect has y running up, so the top edge is Max().y and the subtraction is turned round
    // for y: a parent top at 980 and a child top at 972 give 8.
    UiRect p = Ui::Rect(parent)->CanvasRect();
    std::vector<Vec2> out;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        GameObject* c = parent->Child(i);
        // A hidden child adds no entry, so an index in the result is not the child's index once
        // something is hidden.
        if (!c->activeInHierarchy()) continue;
        UiRect r = Ui::Rect(c)->CanvasRect();
        out.push_back({r.x - p.x, p.Max().y - r.Max().y});
    }
    return out;
}

void ExpectCorners(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    // A fatal failure returns from this helper only, and the calling test carries on. It also
    // keeps the loop from indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << "child " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << "child " << i;
    }
}

TEST(GridLayoutGroup, PlacesCellsRowByRow) {
    Ui ui;
    GameObject* grid = ui.Widget(nullptr, "grid", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {400, 300});
    auto* g = grid->AddComponent<fg::GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    // The first value is the left padding and the third the top: the first cell lands 20 across
    // and 30 down.
    g->SetPadding({20, 0, 30, 0});
    g->constraint = fg::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    for (int i = 0; i < 6; ++i) {
        // Whatever their own anchors and pivots, the cells land in the grid.
        ui.Widget(grid, "cell" + std::to_string(i), {1, 0}, {1, 0}, {i * 0.2f, 0.3f}, {999, 999}, {7, 7});
    }
    grid->Child(4)->SetActive(false);  // inactive children take no cell
    ui.Frame();
    // Cells step by 110 across and 55 down. With child 4 hidden, child 5 takes the place at 20 +
    // 110 = 130, 30 + 55 = 85, and no hole is left.
    ExpectCorners(Corners(grid), {{20, 30}, {130, 30}, {240, 30}, {20, 85}, {130, 85}});
    EXPECT_EQ(Ui::Rect(grid->Child(0))->CanvasRect().Size(), (Vec2{100, 50}));

    // Flexible: as many columns as fit the width; the block is aligned as asked.
    g->constraint = fg::GridLayoutGroup::Constraint::Flexible;
    g->SetPadding({});
    g->SetChildAlignment(fg::TextAnchor::UpperCenter);
    Ui::Rect(grid)->SetSizeDelta({250, 300});
    // A third column would need 320 of the 250. The last row has one cell, which starts at the
    // block's left edge, 20, and is not centred by itself.
    ui.Frame();
    // Two columns of 100 with 10 between take 210 of 250: 20 on each side.
    ExpectCorners(Corners(grid), {{20, 0}, {130, 0}, {20, 55}, {130, 55}, {20, 110}});
}

TEST(HorizontalLayoutGroup, PlacesChildrenInARow) {
    Ui ui;
    GameObject* row = ui.Box(nullptr, "row", {960, 540}, {500, 100});
    auto* h = row->AddComponent<fg::HorizontalLayoutGroup>();
    h->spacing = 10;
    h->SetPadding({5, 5, 10, 10});
    const Vec2 sizes[] = {{100, 20}, {50, 40}, {80, 80}};
    for (int i = 0; i < 3; ++i) ui.Box(row, "item" + std::to_string(i), {0, 0}, sizes[i]);

    h->SetChildAlignment(fg::TextAnchor::UpperLeft);
    ui.Frame();
    // A child starts where the one before it ends, plus the gap: 5 + 100 + 10 = 115, then 115 + 50
    // + 10 = 175.
    ExpectCorners(Corners(row), {{5, 10}, {115, 10}, {175, 10}});

    // Centred: the row (250 long) sits in the middle of the 490 inside, each child centred across.
    h->SetChildAlignment(fg::TextAnchor::MiddleCenter);
    ui.Frame();
    // Along the row 490 - 250 = 240 is free, so it starts at 5 + 120 = 125. Across it the inner
    // height is 80: the child 20 high starts at 10 + 30 = 40, the one 40 high at 10 + 20 = 30.
    ExpectCorners(Corners(row), {{125, 40}, {235, 30}, {295, 10}});

    // Controlling sizes: the inner width less the gaps is shared (470 / 3), the inner height fills.
    h->childControlWidth = h->childControlHeight = true;
    ui.Frame();
    const float w = 470.0f / 3;
    ExpectCorners(Corners(row), {{5, 10}, {15 + w, 10}, {25 + 2 * w, 10}});
    // This child was made 50 x 40, so both numbers must come from the group and not from its own
    // size.
    EXPECT_NEAR(Ui::Rect(row->Child(1))->CanvasRect().width, w, 0.01f);
    EXPECT_NEAR(Ui::Rect(row->Child(1))->CanvasRect().height, 80, 0.01f);
}

TEST(VerticalLayoutGroup, ListFitsItsContent) {
    Ui ui;
    // The list starts with no height, so the height checked below can only come from the fitter.
    // Its top-left pivot lets it grow downwards.
    GameObject* list = ui.Widget(nullptr, "list", {0, 1}, {0, 1}, {0, 1}, {100, -100}, {300, 0});
    auto* v = list->AddComponent<fg::VerticalLayoutGroup>();
    v->spacing = 4;
    v->SetPadding({0, 0, 8, 8});
    auto* fit = list->AddComponent<fg::ContentSizeFitter>();
    fit->fitHeight = true;
    for (int i = 0; i < 4; ++i) ui.Box(list, "entry" + std::to_string(i), {0, 0}, {300, 60});
    ui.Frame();
    // An entry and the gap after it take 64, so the tops go 8, 72, 136, 200.
    ExpectCorners(Corners(list), {{0, 8}, {0, 72}, {0, 136}, {0, 200}});
    EXPECT_NEAR(Ui::Rect(list)->CanvasRect().height, 8 + 4 * 60 + 3 * 4 + 8, 0.01f);
    // Its top stays where it was anchored.
    EXPECT_NEAR(Ui::Rect(list)->CanvasRect().Max().y, 980, 0.01f);

    list->Child(0)->SetActive(false);
    ui.Frame();
    // Hiding one entry takes away its 60 and one gap of 4: the height goes from 268 to 204.
    EXPECT_NEAR(Ui::Rect(list)->CanvasRect().height, 8 + 3 * 60 + 2 * 4 + 8, 0.01f);
}

TEST(Template, AScreenIsData) {
    fg::ComponentRegistry registry;
    // The component types go in before the text is read, as FromText is given this registry to
    // resolve the "type" names.
    fg::RegisterUiComponents(registry);
    fg::log::Capture capture;
    auto t = fg::Template::FromText(R"({
        "name": "UI_Bag",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [
            {"name": "title", "components": [
                {"type": "RectTransform", "anchor": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [600, 80]},
                {"type": "Text", "text": "背包", "fontSize": 48, "alignment": "MiddleCenter", "color": "#FFCC00"}]},
            {"name": "slots", "components": [
                {"type": "RectTransform", "anchor": [0.5, 0.5], "sizeDelta": [330, 220]},
                {"type": "GridLayoutGroup", "cellSize": [100, 100], "spacing": [15, 20],
                 "constraint": "FixedColumnCount", "constraintCount": 3},
                {"type": "Image", "color": [0, 0, 0, 0.5], "raycastTarget": false}],
             "children": [
                {"name": "slot", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Sliced"}]},
                {"name": "slot", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "slot", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                {"name": "slot", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
        ]})",
                                    "UI_Bag.json", registry);
    // The test must stop here on null, since t is dereferenced below.
    ASSERT_NE(t, nullptr);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    Ui ui;
    GameObject* screen = ui.scene.Instantiate(t->Prototype(), ui.root);
    ui.Frame();
    auto* title = screen->Find("title")->GetComponent<fg::Text>();
    EXPECT_EQ(title->text(), "背包");
    EXPECT_EQ(title->fontSize(), 48);
    EXPECT_EQ(title->alignment(), fg::TextAnchor::MiddleCenter);
    EXPECT_EQ(title->color(), fg::Color::Bytes(0xFF, 0xCC, 0x00));
    EXPECT_FALSE(screen->Find("slots")->GetComponent<fg::Image>()->raycastTarget());
    // Four children share the name "slot". The path gives the first, the only one whose image is
    // Sliced.
    auto* slot = screen->Find("slots/slot")->GetComponent<fg::Image>();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->type(), fg::Image::Type::Sliced);
    UiRect top = Ui::Rect(screen->Find("title"))->CanvasRect();
    // Anchor and pivot are both at the top centre and no position is given, so the title's top
    // edge lies on the canvas top and its centre at 1920 / 2.
    EXPECT_NEAR(top.Max().y, 1080, 0.01f);
    EXPECT_NEAR(top.Center().x, 960, 0.01f);
    // The width of 330 just holds three cells and two gaps (300 + 30), so the fourth slot wraps to
    // 100 + 20 = 120 down.
    ExpectCorners(Corners(screen->Find("slots")), {{0, 0}, {115, 0}, {230, 0}, {0, 120}});
}

}  // namespace

namespace {

// A tree that is not laid out every frame still sees every change: a widget shown that was hidden at the
// first layout, a child added under a laid-out widget, a child moved to the front, a layout setting set
// straight on its field, a widget moved by code.
TEST(CanvasLayout, ChangesAfterQuietFramesAreLaidOut) {
    Ui ui;
    GameObject* row = ui.Box(nullptr, "row", {960, 540}, {500, 100});
    auto* h = row->AddComponent<fg::HorizontalLayoutGroup>();
    ui.Box(row, "a", {0, 0}, {100, 20});
    GameObject* hidden = ui.Box(row, "b", {0, 0}, {50, 20});
    hidden->SetActive(false);
    // Several frames pass with nothing changing, so the next layout has to be caused by the change
    // itself.
    ui.Frame(3);
    ExpectCorners(Corners(row), {{0, 0}});

    hidden->SetActive(true);
    ui.Frame();
    ExpectCorners(Corners(row), {{0, 0}, {100, 0}});

    ui.Frame(3);
    ui.Box(row, "c", {0, 0}, {30, 20});
    ui.Frame();
    ExpectCorners(Corners(row), {{0, 0}, {100, 0}, {150, 0}});

    row->Child(2)->SetAsFirstSibling();
    ui.Frame();
    // Now c, 30 wide, comes first and pushes a to 30 and b to 130.
    ExpectCorners(Corners(row), {{0, 0}, {30, 0}, {130, 0}});

    h->spacing = 10;
    ui.Frame();
    ExpectCorners(Corners(row), {{0, 0}, {40, 0}, {150, 0}});

    GameObject* loose = ui.Box(nullptr, "loose", {100, 100}, {10, 10});
    ui.Frame(2);
    loose->SetLocalPosition(loose->localPosition() + Vec2{25, 0});
    ui.Frame();
    // The box is 10 wide about x 100, so its left edge was at 95 and moves to 95 + 25 = 120.
    EXPECT_NEAR(Ui::Rect(loose)->CanvasRect().x, 120, 0.01f);
}

}  // namespace
