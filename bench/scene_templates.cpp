// Copying a block-like template (an object, a child, two components) 5,000 times, and destroying them.
#include <benchmark/benchmark.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/time/FrameTime.h"

namespace {

// Stands for a block's data component. The template text gives id and hp but no drop, so that
// lookup runs for a name that is absent.
struct BlockLike : fg::Component {
    FG_COMPONENT(BlockLike)
    int id = 0;
    int hp = 1;
    std::string drop;
    void Read(const fg::FieldReader& r) override {
        r.Get("id", id);
        r.Get("hp", hp);
        r.Get("drop", drop);
    }
};

struct SpriteLike : fg::Component {
    FG_COMPONENT(SpriteLike)
    std::string sprite;
    fg::Color color;
    fg::Vec2 size{1, 1};
    void Read(const fg::FieldReader& r) override {
        r.Get("sprite", sprite);
        r.Get("color", color);
        r.Get("size", size);
    }
};

// Registers both types first, because the text refers to them by name. The registry belongs to the
// caller, and both callers declare it before the template, so it outlives it.
std::unique_ptr<fg::Template> BlockTemplate(fg::ComponentRegistry& registry) {
    registry.Register<BlockLike>();
    registry.Register<SpriteLike>();
    return fg::Template::FromText(
        R"({"name": "Block_4", "components": [{"type": "BlockLike", "id": 4, "hp": 3}],
        "children": [{"name": "Sprite", "components": [{"type": "SpriteLike", "sprite": "block_4"}]}]})",
        "Block_4.json", registry);
}

void BM_CopyAndDestroy5000Blocks(benchmark::State& state) {
    fg::ComponentRegistry registry;
    auto t = BlockTemplate(registry);
    fg::Scene scene;
    fg::GameObject* mapRoot = scene.CreateObject("MapRoot");
    for (auto _ : state) {
        std::vector<fg::GameObject*> blocks;
        // Reserved up front, so growing the list does not add to the measured copying.
        blocks.reserve(5000);
        for (int i = 0; i < 5000; ++i) {
            fg::GameObject* b = scene.Instantiate(t->Prototype(), mapRoot);
            // Lays the copies out 100 to a row: the last, i = 4999, goes to (99, 49).
            b->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100)});
            blocks.push_back(b);
        }
        for (auto* b : blocks) scene.Destroy(b);
        // Flushing inside the loop counts the removal in the time and keeps destroyed blocks from
        // piling up under mapRoot from one iteration to the next.
        scene.FlushDestroyed();
        benchmark::DoNotOptimize(mapRoot->ChildCount());
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CopyAndDestroy5000Blocks)->Unit(benchmark::kMillisecond);

// Times the copying alone: a new scene is made for each iteration, and both its creation and its
// teardown happen with the timer paused.
void BM_Copy5000Blocks(benchmark::State& state) {
    fg::ComponentRegistry registry;
    auto t = BlockTemplate(registry);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<fg::Scene>();
        fg::GameObject* mapRoot = scene->CreateObject("MapRoot");
        state.ResumeTiming();
        for (int i = 0; i < 5000; ++i) scene->Instantiate(t->Prototype(), mapRoot);
        state.PauseTiming();
        // Freed explicitly while paused. Left to the end of the scope, the destruction of 5,000
        // blocks would fall after ResumeTiming and be counted.
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copy5000Blocks)->Unit(benchmark::kMillisecond);

}  // namespace
