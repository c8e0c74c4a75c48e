/*
 * Loads texts, records and templates by bare name from files held in memory, and builds scene
 * objects from the templates. A store given a FrameLoop answers its async calls from a later
 * Frame, so the tests look at the result both before and after running one. The failure cases are
 * missing names, broken JSON, templates that copy themselves, and parents that vanish while a load
 * waits. The test of copied templates needs no loop, since Instantiate returns its object at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"

namespace {

// The name of an asset is its file name without folders and extension, so Block_0 is found
// although it lies in a subfolder. Broken is there for the parse error, and the two README files
// must not turn up as assets.
std::unique_ptr<fg::MemorySource> Files() {
    auto src = std::make_unique<fg::MemorySource>();
    src->Put("tables/ItemConfigs.json", R"({"configs": []})");
    src->Put("records/PoolObjectAssetConfigs.json", R"({"a": 1, "b": 2})");
    src->Put("templates/blocks/Block_0.json", R"({"name": "Block_0", "children": [{"name": "Sprite"}]})");
    src->Put("templates/Broken.json", "{oops");
    src->Put("README.md", "not an asset");
    src->Put("maps/README.md", "notes on the map format, not a map");
    return src;
}

TEST(AssetStore, AsyncLoadsCompleteOnALaterFrame) {
    fg::FrameLoop loop;
    fg::ComponentRegistry registry;
    fg::AssetStore store(Files(), registry, &loop);
    std::string text;
    int recordA = 0;
    // The callbacks write to locals by reference, so those locals must live until the frame that
    // runs them.
    store.LoadText("ItemConfigs", [&](const std::string& t) { text = t; });
    store.LoadRecord("PoolObjectAssetConfigs", [&](const nlohmann::ordered_json& j) { recordA = j["a"]; });
    EXPECT_TRUE(text.empty());
    loop.Frame(0.016f);
    EXPECT_EQ(text, R"({"configs": []})");
    EXPECT_EQ(recordA, 1);
}

TEST(AssetStore, MissingNamesLogOnceAndNeverCallBack) {
    fg::FrameLoop loop;
    fg::ComponentRegistry registry;
    fg::AssetStore store(Files(), registry, &loop);
    fg::log::Capture capture;
    bool called = false;
    store.LoadText("NoSuchTable", [&](const std::string&) { called = true; });
    store.LoadTemplate("Broken", [&](const fg::Template&) { called = true; });
    // The files hold a template Block_0 but no sprite of this name.
    store.LoadSprite("block_0", [&](const fg::Sprite*) { called = true; });
    // Three frames with still three errors, one for each request, show that a failed load is not
    // tried and logged again every frame.
    for (int i = 0; i < 3; ++i) loop.Frame(0.016f);
    EXPECT_FALSE(called);
    EXPECT_EQ(capture.Errors().size(), 3u);
    EXPECT_TRUE(capture.HasError("asset not found: text 'NoSuchTable'"));
    EXPECT_TRUE(capture.HasError("templates/Broken.json: not valid JSON"));
}

TEST(AssetStore, InstantiatesTemplatesUnderAParent) {
    fg::FrameLoop loop;
    fg::ComponentRegistry registry;
    fg::AssetStore store(Files(), registry, &loop);
    fg::Scene scene;
    fg::GameObject* root = scene.CreateObject("MapRoot");
    fg::GameObject* made = nullptr;
    store.InstantiateAsync("Block_0", scene, root, [&](fg::GameObject* o) { made = o; });
    EXPECT_EQ(made, nullptr);
    loop.Frame(0.016f);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), root);
    EXPECT_NE(made->Find("Sprite"), nullptr);
    // A parent destroyed while the load waits gets nothing.
    fg::GameObject* gone = scene.CreateObject("gone");
    bool called = false;
    store.InstantiateAsync("Block_0", scene, gone, [&](fg::GameObject*) { called = true; });
    // Destroy alone has to be enough to drop the load; the object is not flushed here, unlike in
    // the last test.
    scene.Destroy(gone);
    loop.Frame(0.016f);
    EXPECT_FALSE(called);
    // Broken is listed although its JSON cannot be parsed: having a name does not mean that it
    // loads.
    EXPECT_EQ(store.Names(fg::AssetStore::Kind::Template), (std::vector<std::string>{"Block_0", "Broken"}));
    EXPECT_EQ(store.Names(fg::AssetStore::Kind::Text), (std::vector<std::string>{"ItemConfigs"}));
}

}  // namespace

namespace {

// A component with a single field, read from template JSON. The value of open shows whether the
// copying template's entry or the copied one's took effect.
struct Flagged : fg::Component {
    FG_COMPONENT(Flagged)
    bool open = false;
    void Read(const fg::FieldReader& r) override { r.Get("open", open); }
};

TEST(AssetStore, TemplatesCanStartAsCopiesOfOthers) {
    auto src = std::make_unique<fg::MemorySource>();
    src->Put("templates/Player.json", R"({"name": "Player", "children": [{"name": "Root"}]})");
    src->Put("templates/Scene.json", R"({"name": "Scene", "children": [
        {"name": "PlayerManager", "children": [{"template": "Player", "position": [2, 3],
                                                "children": [{"name": "Extra"}]}]}]})");
    src->Put("templates/Menu.json",
             R"({"name": "Menu", "components": [{"type": "Flagged", "open": false}]})");
    src->Put("templates/Held.json", R"({"name": "Held", "children": [
        {"template": "Menu", "components": [{"type": "Flagged", "open": true}]}]})");
    // Contains itself, so expanding it without a check would never end.
    src->Put("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    fg::ComponentRegistry registry;
    registry.Register<Flagged>();
    fg::AssetStore store(std::move(src), registry);
    fg::Scene scene;
    fg::GameObject* made = store.Instantiate("Scene", scene);
    ASSERT_NE(made, nullptr);
    // The child entry gives no name, so the copy keeps "Player" from its template. It has both the
    // template's child and the one listed with the copy.
    fg::GameObject* hero = made->Find("PlayerManager/Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_NE(hero->Find("Root"), nullptr);
    EXPECT_NE(hero->Find("Extra"), nullptr);
    EXPECT_EQ(hero->localPosition(), (fg::Vec2{2, 3}));

    // A copy's listed component takes the listed fields instead of being added twice.
    fg::GameObject* held = store.Instantiate("Held", scene);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Child(0)->ComponentCount(), 1u);
    EXPECT_TRUE(held->Child(0)->GetComponent<Flagged>()->open);
    // The override must reach the copy alone; written into Menu's prototype, it would show up in
    // later copies of Menu.
    EXPECT_FALSE(store.GetTemplate("Menu")->Prototype().GetComponent<Flagged>()->open);

    fg::log::Capture capture;
    store.GetTemplate("Loop");
    EXPECT_TRUE(capture.HasError("copies itself"));
}

TEST(AssetStore, AsyncInstanceUnderAParentFreedMeanwhileIsDropped) {
    fg::FrameLoop loop;
    fg::ComponentRegistry registry;
    fg::AssetStore store(Files(), registry, &loop);
    fg::Scene scene;
    fg::GameObject* parent = scene.CreateObject("animal");
    bool called = false;
    store.InstantiateAsync("Block_0", scene, parent, [&](fg::GameObject*) { called = true; });
    scene.Destroy(parent);
    // After the flush the parent's memory is gone, so the waiting load must find that out without
    // reading through the old pointer.
    scene.FlushDestroyed();  // freed before the load completes
    loop.Frame(0.016f);
    EXPECT_FALSE(called);
    // The instance must not end up under the scene's root for want of its parent.
    EXPECT_EQ(scene.Root()->ChildCount(), 0u);
}

}  // namespace
