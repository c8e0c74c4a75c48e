/*
 * Loads sprite atlases that exist just in memory and checks the resulting sheets, names, logged
 * errors and pixels. Atlases builds the files, some with problems put in on purpose; an AssetStore
 * takes them over, and LoadAll turns each JSON file into a sheet. The first test draws the result,
 * while the second runs a store with no graphics, where sprites keep their rectangles but get no
 * texture. A log capture has to be open before the load whose errors it checks.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace {

using rt::Near;

// art/blocks: a 16 x 8 image, red on the left 8 px, green on the right; art/creatures: all blue.
std::unique_ptr<fg::MemorySource> Atlases() {
    // A further atlas here changes the sheet count that the first test expects.
    auto files = std::make_unique<fg::MemorySource>();
    auto blocks = rt::Pixels(16, 8, [](int x, int) { return x < 8 ? rt::kRed : rt::kGreen; });
    files->Put("art/blocks.png", fg::Graphics::EncodePng(16, 8, blocks.data()));
    // block_1 comes before block_0 so that file order can be told from name order.
    files->Put("art/blocks.json", R"({"image": "blocks.png", "pixelsPerUnit": 8, "sprites": [
        {"name": "block_1", "rect": [8, 0, 8, 8]},
        {"name": "block_0", "rect": [0, 0, 8, 8], "pivot": [0.5, 0], "border": [1, 2, 3, 4]},
        {"name": "broken"},
        {"name": "block_2", "rect": [0, 0, 16, 8]}]})");
    auto creatures = rt::Pixels(8, 8, [](int, int) { return rt::kBlue; });
    files->Put("art/creatures.png", fg::Graphics::EncodePng(8, 8, creatures.data()));
    // This atlas gives no pixelsPerUnit and no pivot, which the check of the defaults relies on.
    // Its block_0 repeats a name from blocks with another width.
    files->Put("art/creatures.json", R"({"sprites": [{"name": "pig", "rect": [0, 0, 8, 8]},
        {"name": "block_0", "rect": [0, 0, 4, 4]}]})");
    files->Put("art/lost.json",
               R"({"image": "nowhere.png", "sprites": [{"name": "ghost", "rect": [0, 0, 2, 2]}]})");
    return files;
}

TEST(SpriteStore, LoadsEveryAtlasInOrderWithPivotsBordersAndOneErrorPerProblem) {
    rt::World w;
    fg::ComponentRegistry registry;
    fg::AssetStore assets(Atlases(), registry);
    // A second store beside w.sprites, on the same Graphics, so that w.renderer can draw its
    // textures.
    fg::SpriteStore store(w.g.get());
    fg::log::Capture capture;
    // A bad entry, a repeated name or a missing image costs no sheet: all three count as loaded.
    EXPECT_EQ(store.LoadAll(assets), 3);

    auto sheet = store.FindSheet("blocks");
    // Four entries less the one without a rect.
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0]->name, "block_1");
    EXPECT_EQ(sheet[1]->name, "block_0");
    EXPECT_EQ(sheet[2]->name, "block_2");
    EXPECT_TRUE(capture.HasError("art/blocks.json: a sprite needs a 'name' and a 'rect'"));

    const fg::Sprite* b0 = store.FindSprite("block_0");
    ASSERT_NE(b0, nullptr);
    EXPECT_EQ(b0->pivot, fg::Vec2(0.5f, 0));
    // The JSON order is left, right, top, bottom; four different numbers would expose a swap.
    EXPECT_EQ(b0->borderLeft, 1);
    EXPECT_EQ(b0->borderRight, 2);
    EXPECT_EQ(b0->borderTop, 3);
    EXPECT_EQ(b0->borderBottom, 4);
    // 16 x 8 px at 8 px per unit.
    EXPECT_EQ(store.FindSprite("block_2")->SizeInUnits(), fg::Vec2(2, 1));
    // The default is 32 pixels per unit and a centred pivot.
    EXPECT_EQ(store.FindSprite("pig")->pixelsPerUnit, 32);
    EXPECT_EQ(store.FindSprite("pig")->pivot, fg::Vec2(0.5f, 0.5f));

    // A name used twice: one error, the first kept, the second sheet without it.
    EXPECT_TRUE(capture.HasError("sprite name 'block_0' is already used"));
    // The kept block_0 is 8 px wide and the rejected one 4, so the width tells which one won.
    EXPECT_EQ(b0->w, 8);
    EXPECT_EQ(store.FindSheet("creatures").size(), 1u);

    // A missing image is reported; its sprites exist without a texture.
    EXPECT_TRUE(capture.HasError("image 'art/nowhere.png' not found"));
    ASSERT_NE(store.FindSprite("ghost"), nullptr);
    EXPECT_EQ(store.FindSprite("ghost")->texture, -1);
    EXPECT_EQ(store.FindSprite("nothing"), nullptr);
    EXPECT_TRUE(store.FindSheet("nothing").empty());

    // Drawn sprites show their own rectangle of the image.
    w.scene.SetService<fg::SpriteStore>(&store);
    auto* r1 = w.scene.CreateObject("a")->AddComponent<fg::SpriteRenderer>();
    r1->SetSprite("block_1");
    auto* r0 = w.scene.CreateObject("b")->AddComponent<fg::SpriteRenderer>();
    r0->SetSprite("block_0");
    r0->gameObject()->SetPosition({3, 0});
    w.renderer.Draw();
    // block_1 starts at x = 8 of the image, in the green half.
    EXPECT_TRUE(Near(w.At({0, 0}), rt::kGreen));
    EXPECT_TRUE(Near(w.At({3, 0.5f}), rt::kRed));  // pivot at the bottom: the sprite stands on y = 0
    // A centred pivot would put the sprite at y -0.5 to 0.5 and colour this point.
    EXPECT_TRUE(Near(w.At({3, -0.25f}), rt::kBlack));
}

TEST(SpriteStore, ServesTheAssetStoreAndWorksWithoutGraphics) {
    fg::ComponentRegistry registry;
    fg::AssetStore assets(Atlases(), registry);
    fg::SpriteStore store(nullptr);
    {
        // The intended errors are checked in the first test; the scope closes this capture before
        // the next one opens.
        fg::log::Capture quiet;
        store.LoadAll(assets);
    }
    assets.SetSpriteSource(&store);
    EXPECT_EQ(store.FindSprite("block_1")->texture, -1);
    EXPECT_EQ(store.FindSprite("block_1")->x, 8);

    const fg::Sprite* got = nullptr;
    std::vector<const fg::Sprite*> sheet;
    assets.LoadSprite("pig", [&](const fg::Sprite* s) { got = s; });
    assets.LoadSpriteSheet("blocks", [&](const std::vector<const fg::Sprite*>& s) { sheet = s; });
    // The callbacks fill got and sheet, so both are read only after the pending requests have been
    // flushed.
    assets.FlushPending();
    // The same pointer: the asset store hands out the store's own sprite, not a copy.
    EXPECT_EQ(got, store.FindSprite("pig"));
    EXPECT_EQ(sheet.size(), 3u);

    fg::log::Capture capture;
    // The text is valid JSON, but its list is a number. The error checked at the end names a path
    // built from the sheet name.
    EXPECT_FALSE(store.LoadSheet("bad", "{\"sprites\": 3}", ""));

    // Packages share part names without clashing, and stay out of the global names.
    const char* package = R"({"package": true, "sprites": [{"name": "head", "rect": [0, 0, 8, 8]},
                                                          {"name": "body", "rect": [8, 0, 8, 8]}]})";
    EXPECT_TRUE(store.LoadSheet("skin_head_1", package, ""));
    // The same text under a second sheet name; without the package flag, head and body would be
    // reported as already used.
    EXPECT_TRUE(store.LoadSheet("skin_head_2", package, ""));
    EXPECT_FALSE(capture.HasError("already used"));
    EXPECT_EQ(store.FindSheet("skin_head_2").size(), 2u);
    EXPECT_EQ(store.FindSheet("skin_head_2")[0]->name, "head");
    // Parts of a package are reached through their sheet.
    EXPECT_EQ(store.FindSprite("head"), nullptr);
    EXPECT_TRUE(capture.HasError("art/bad.json: expected an object with a 'sprites' list"));
}

}  // namespace
