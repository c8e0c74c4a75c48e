#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SortingLayers.h"

namespace {

using rt::Near;
using rt::World;

TEST(WorldRender, KnownSceneHasTheExpectedColoursAndFollowsMoves) {
    World w;
    w.Sprite("red", {-2, 1});
    auto* blue = w.Sprite("blue", {3, -1});
    w.renderer.Draw();

    // Red covers x -2.5..-1.5, y 0.5..1.5: pixels 110..129 across, 60..79 down.
    EXPECT_TRUE(Near(w.At({-2, 1}), rt::kRed));
    EXPECT_TRUE(Near(w.g->PixelAt(110, 60), rt::kRed));
    EXPECT_TRUE(Near(w.g->PixelAt(129, 79), rt::kRed));
    EXPECT_TRUE(Near(w.g->PixelAt(109, 70), rt::kBlack));
    EXPECT_TRUE(Near(w.g->PixelAt(120, 80), rt::kBlack));
    EXPECT_TRUE(Near(w.At({3, -1}), rt::kBlue));
    EXPECT_TRUE(Near(w.At({0, 0}), rt::kBlack));

    // A moved sprite, a moved parent and a moved camera are all seen on the next frame.
    blue->gameObject()->SetLocalPosition({0, 0});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({0, 0}), rt::kBlue));
    EXPECT_TRUE(Near(w.At({3, -1}), rt::kBlack));

    auto* parent = w.scene.CreateObject("parent");
    blue->gameObject()->SetParent(parent, false);
    parent->SetLocalPosition({-5, -2});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({-5, -2}), rt::kBlue));

    w.camera->gameObject()->SetPosition({-5, -2});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.g->PixelAt(160, 90), rt::kBlue));  // the view's centre
}

TEST(WorldRender, ColourTintsAndAlphaBlends) {
    World w;
    auto* a = w.Sprite("white", {-2, 0});
    a->SetColor({0, 1, 0, 1});
    auto* b = w.Sprite("red", {2, 0});
    b->SetColor({1, 1, 1, 0.5f});
    // Clear pixels let what is under them show.
    w.Sprite("blue", {5, 0});
    w.Sprite("hole", {5, 0});
    EXPECT_TRUE(w.sprites.FindSprite("blue")->opaque);
    EXPECT_FALSE(w.sprites.FindSprite("hole")->opaque);
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({-2, 0}), rt::kGreen));
    EXPECT_TRUE(Near(w.At({2, 0}), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(Near(w.At({5, 0}), rt::kBlue));
    EXPECT_TRUE(Near(w.At({5.4f, 0}), rt::kRed));
}

struct SortCase {
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstOnTop;
};

TEST(WorldRender, HigherLayerThenHigherOrderThenLaterCreationIsOnTop) {
    const SortCase cases[] = {
        {"Block", 0, "Default", 50, true},  // the layer beats the order
        {"Default", 0, "Creature", -5, false},
        {"Item", 3, "Item", 2, true},  // same layer: the order decides
        {"Item", -1, "Item", 0, false},
        {"Effect", 4, "Effect", 4, false},  // a tie: created later is drawn later
    };
    for (const auto& c : cases) {
        World w;
        auto* first = w.Sprite("red", {0, 0});
        first->SetSortingLayer(c.firstLayer);
        first->SetOrderInLayer(c.firstOrder);
        auto* second = w.Sprite("blue", {0, 0});
        second->SetSortingLayer(c.secondLayer);
        second->SetOrderInLayer(c.secondOrder);
        w.renderer.Draw();
        EXPECT_TRUE(Near(w.At({0, 0}), c.firstOnTop ? rt::kRed : rt::kBlue))
            << c.firstLayer << " " << c.firstOrder << " vs " << c.secondLayer << " " << c.secondOrder;
    }
}

TEST(WorldRender, ManyTiesKeepCreationOrderAndTheGameCanReorderLayers) {
    World w;
    // Ten overlapping sprites in one layer and order, alternating colours: the last created shows.
    std::vector<fg::SpriteRenderer*> all;
    for (int i = 0; i < 10; ++i) all.push_back(w.Sprite(i % 2 ? "blue" : "red", {0, 0}));
    // Unregistering (destroying) an early one must not disturb the order of the rest.
    w.scene.Destroy(all[0]->gameObject());
    w.scene.FlushDestroyed();
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({0, 0}), rt::kBlue));

    auto* top = w.Sprite("green", {3, 0});
    top->SetSortingLayer("Background");
    auto* under = w.Sprite("white", {3, 0});
    under->SetSortingLayer("Foreground");
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({3, 0}), rt::kWhite));
    fg::SortingLayers::SetTable({"Foreground", "Default", "Background"});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({3, 0}), rt::kGreen));
    fg::SortingLayers::SetTable({});
    EXPECT_EQ(fg::SortingLayers::Table(), fg::SortingLayers::DefaultTable());
}

TEST(WorldRender, OnlyRenderersInsideTheViewAreDrawn) {
    World w;
    std::vector<fg::SpriteRenderer*> row;
    for (int x = -50; x < 50; ++x) row.push_back(w.Sprite("red", {static_cast<float>(x), 0}));
    w.renderer.Draw();
    // The view spans x -8..8; sprites at -8..8 overlap it, the one at +-9 only touches nothing.
    EXPECT_EQ(w.renderer.LastFrame().registered, 100);
    EXPECT_EQ(w.renderer.LastFrame().active, 100);
    EXPECT_EQ(w.renderer.LastFrame().drawn, 17);
    EXPECT_EQ(w.g->DrawCallsThisFrame(), 17);

    // Inactive objects, disabled renderers and destroyed ones are not drawn.
    row[50]->gameObject()->SetActive(false);
    row[51]->SetEnabled(false);
    w.scene.Destroy(row[52]->gameObject());
    w.scene.FlushDestroyed();
    w.renderer.Draw();
    EXPECT_EQ(w.renderer.LastFrame().registered, 99);
    EXPECT_EQ(w.renderer.LastFrame().drawn, 14);
    EXPECT_TRUE(Near(w.At({0, 0}), rt::kBlack));
    EXPECT_TRUE(Near(w.At({3, 0}), rt::kRed));

    // Moving the camera brings others in.
    w.camera->gameObject()->SetPosition({-40, 0});
    w.renderer.Draw();
    EXPECT_EQ(w.renderer.LastFrame().drawn, 17);
}

// Static renderers (blocks) are found through the chunks in view, and still follow whatever happens to
// them: moves (their own or a parent's), new sprites and sizes, hiding, destruction, a camera far away.
TEST(WorldRender, StaticRenderersAreFoundByChunkAndFollowTheirChanges) {
    World w;
    std::vector<fg::SpriteRenderer*> row;
    fg::GameObject* group = w.scene.CreateObject("group");
    for (int x = -200; x < 200; ++x) {
        row.push_back(w.Sprite("red", {static_cast<float>(x), -2}, group));
        row.back()->SetStatic(true);
    }
    w.renderer.Draw();
    EXPECT_EQ(w.renderer.LastFrame().registered, 400);
    EXPECT_EQ(w.renderer.LastFrame().drawn, 17);
    EXPECT_LT(w.renderer.LastFrame().active, 100);  // only the chunks near the view were looked at
    EXPECT_TRUE(Near(w.At({0, -2}), rt::kRed));

    auto* far = row[10];  // at x -190
    far->gameObject()->SetLocalPosition({1, 2});
    auto* grown = row[399];  // at x 199, grown to reach into the view from outside it
    grown->SetSize({200, 1});
    grown->SetSprite(w.sprites.FindSprite("green"));
    grown->gameObject()->SetLocalPosition({-95, 3});
    auto* hidden = row[200];  // at x 0
    hidden->gameObject()->SetActive(false);
    w.scene.Destroy(row[201]->gameObject());  // at x 1
    w.scene.FlushDestroyed();
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({1, 2}), rt::kRed));
    EXPECT_TRUE(Near(w.At({4, 3}), rt::kGreen));
    EXPECT_TRUE(Near(w.At({0, -2}), rt::kBlack));
    EXPECT_TRUE(Near(w.At({1, -2}), rt::kBlack));

    // The whole group moves down by one: every block follows.
    group->SetLocalPosition({0, -1});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({2, -3}), rt::kRed));
    EXPECT_TRUE(Near(w.At({2, -2}), rt::kBlack));

    w.camera->gameObject()->SetPosition({-150, 0});
    w.renderer.Draw();
    EXPECT_EQ(w.renderer.LastFrame().drawn, 18);  // 17 blocks and the long one, which reaches here too
    EXPECT_TRUE(Near(w.At({-150, -3}), rt::kRed));
}

struct FlipCase {
    fg::Vec2 scale;
    bool flipX;
    bool redOnLeft;
};

TEST(WorldRender, NegativeScaleAndFlipXMirrorAboutThePivot) {
    const FlipCase cases[] = {
        {{4, 4}, false, true},
        {{-4, 4}, false, false},
        {{4, 4}, true, false},
        {{-4, 4}, true, true},  // two mirrors cancel
    };
    for (const auto& c : cases) {
        World w;
        auto* r = w.Sprite("split", {0, 0});
        r->gameObject()->SetLocalScale(c.scale);
        r->SetFlipX(c.flipX);
        w.renderer.Draw();
        EXPECT_TRUE(Near(w.At({-1, 0}), c.redOnLeft ? rt::kRed : rt::kBlue)) << c.scale.x << " " << c.flipX;
        EXPECT_TRUE(Near(w.At({1, 0}), c.redOnLeft ? rt::kBlue : rt::kRed)) << c.scale.x << " " << c.flipX;
    }

    // A pivot at the left edge: the sprite grows right, and left when mirrored.
    World w;
    fg::Sprite edge = *w.sprites.FindSprite("red");
    edge.name = "edge";
    edge.pivot = {0, 0.5f};
    w.sprites.AddSheet("edge", {edge});
    auto* r = w.Sprite("edge", {0, 0});
    r->gameObject()->SetLocalScale({3, 1});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({1.5f, 0}), rt::kRed));
    EXPECT_TRUE(Near(w.At({-1.5f, 0}), rt::kBlack));
    r->gameObject()->SetLocalScale({-3, 1});
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({1.5f, 0}), rt::kBlack));
    EXPECT_TRUE(Near(w.At({-1.5f, 0}), rt::kRed));
}

TEST(WorldRender, RotationTurnsAboutThePivotAndAMirroredParentMirrorsTheTurn) {
    // "split": green top row, red left half, blue right half; 4 units wide here.
    for (bool mirrored : {false, true}) {
        World w;
        auto* facing = w.scene.CreateObject("Root");
        facing->SetLocalScale({mirrored ? -1.0f : 1.0f, 1});
        auto* r = w.Sprite("split", {0, 0}, facing);
        r->gameObject()->SetLocalScale({4, 4});
        r->gameObject()->SetLocalRotation(90);  // counter-clockwise: the top goes left
        w.renderer.Draw();
        float side = mirrored ? 1.0f : -1.0f;
        EXPECT_TRUE(Near(w.At({1.75f * side, 0.5f}), rt::kGreen)) << mirrored;
        EXPECT_TRUE(Near(w.At({-1.75f * side, 0.5f}), rt::kBlue)) << mirrored;
        EXPECT_TRUE(Near(w.At({0, -1}), rt::kRed)) << mirrored;
        EXPECT_TRUE(Near(w.At({0, 1}), rt::kBlue)) << mirrored;
    }
}

TEST(WorldRender, SlicedBarsKeepTheirBordersWhenResized) {
    for (auto mode : {fg::SpriteRenderer::DrawMode::Sliced, fg::SpriteRenderer::DrawMode::Simple}) {
        World w;
        auto* bar = w.Sprite("bar", {0, 0});
        bar->SetDrawMode(mode);
        bar->SetSize({6, 1});
        w.renderer.Draw();
        bool sliced = mode == fg::SpriteRenderer::DrawMode::Sliced;
        // Borders are 4 px of an 8 px unit: half a unit at each end when sliced, a third of the bar when not.
        EXPECT_TRUE(Near(w.At({-2.75f, 0}), rt::kRed));
        EXPECT_TRUE(Near(w.At({2.75f, 0}), rt::kRed));
        EXPECT_TRUE(Near(w.At({-2.0f, 0}), sliced ? rt::kBlue : rt::kRed));
        EXPECT_TRUE(Near(w.At({0, 0}), rt::kBlue));
        EXPECT_TRUE(Near(w.At({-3.25f, 0}), rt::kBlack));
    }
}

TEST(WorldRender, TemplateFieldsAreReadAndBadOnesLogged) {
    World w;
    fg::ComponentRegistry registry;
    fg::RegisterRenderComponents(registry);
    auto t = fg::Template::FromText(R"({"name": "Block_1", "position": [1, 1], "children": [
        {"name": "Sprite", "components": [{"type": "SpriteRenderer", "sprite": "split", "color": [1, 1, 1, 1],
          "size": [2, 2], "flipX": true, "sortingLayer": "Block", "orderInLayer": 3}]}]})",
                                    "Block_1.json", registry);
    ASSERT_NE(t, nullptr);
    auto* block = w.scene.Instantiate(t->Prototype());
    auto* r = block->Find("Sprite")->GetComponent<fg::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sprite(), w.sprites.FindSprite("split"));
    EXPECT_EQ(r->sortingLayerName(), "Block");
    EXPECT_EQ(r->orderInLayer(), 3);
    EXPECT_EQ(r->size(), fg::Vec2(2, 2));
    w.renderer.Draw();
    EXPECT_TRUE(Near(w.At({0.5f, 1}), rt::kBlue));  // flipped: blue on the left
    EXPECT_TRUE(Near(w.At({1.5f, 1}), rt::kRed));

    fg::log::Capture capture;
    auto bad = fg::Template::FromText(R"({"name": "Bad", "components": [{"type": "SpriteRenderer",
        "sprite": "nope", "drawMode": "Tiled", "sortingLayer": "Sky"}]})",
                                      "Bad.json", registry);
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(capture.HasError("Bad.json: object 'Bad' SpriteRenderer: field 'drawMode'"));
    EXPECT_TRUE(capture.HasError("field 'sortingLayer'"));
    auto* o = w.scene.Instantiate(bad->Prototype());
    EXPECT_TRUE(capture.HasError("sprite 'nope' not found"));
    EXPECT_EQ(o->GetComponent<fg::SpriteRenderer>()->sprite(), nullptr);
    w.renderer.Draw();  // a renderer without a sprite draws nothing and does not fail
    EXPECT_EQ(w.renderer.LastFrame().drawn, 1);
}

}  // namespace

namespace {

TEST(WorldRender, NeighbouringBlocksMeetWithoutSeamsAtAnyZoom) {
    // 180 px over a view 7 units high: about 25.7 px a unit, so block edges fall between pixels.
    rt::World w;
    w.camera->orthographicSize = 3.5f;
    for (int x = -8; x <= 8; ++x) w.Sprite("red", {static_cast<float>(x), 0});
    w.renderer.Draw();
    fg::Vec2 row = w.camera->WorldToPixel({0, 0});
    for (int px = 0; px < w.g->Width(); ++px)
        ASSERT_TRUE(rt::Near(w.g->PixelAt(px, static_cast<int>(row.y)), rt::kRed)) << "gap at pixel " << px;
}

}  // namespace
