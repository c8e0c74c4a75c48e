// The sandbox world's costs: generating, saving (against a bare JSON dump of the same arrays), restoring,
// one TNT burst among blocks, and the ore change over a full world.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>

#include "engine/platform/Log.h"
#include "game/world/Block_TNT.h"
#include "support/WorldFixture.h"

namespace {

using ferngrit::test::WorldFixture;

std::unique_ptr<WorldFixture> World() {
    fg::log::SetConsole(false);
    auto w = std::make_unique<WorldFixture>();
    w->organisms.startCreateNeutralOrganismCount = 6;
    w->organisms.startCreateMonsterCount = 3;
    return w;
}

void Clear(WorldFixture& w) {
    w.map->DeleteCurrentMap();
    w.scene.FlushDestroyed();
}

void BM_GenerateSandBox(benchmark::State& state) {
    auto w = World();
    size_t blocks = 0;
    for (auto _ : state) {
        w->map->LoadSandBoxMap(false);
        state.PauseTiming();
        blocks = w->map->mapRoot->GetComponentsInChildren<ferngrit::BaseBlock>().size();
        Clear(*w);
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_GenerateSandBox)->Unit(benchmark::kMillisecond);

void BM_SaveSandBox(benchmark::State& state) {
    auto w = World();
    w->map->LoadSandBoxMap(false);
    for (auto _ : state) w->map->SaveCurrentMap();
    state.counters["bytes"] = static_cast<double>(w->store.Get("MapData")->size());
}
BENCHMARK(BM_SaveSandBox)->Unit(benchmark::kMillisecond);

// The same arrays built into a JSON tree and dumped by nlohmann, and stored: what saving would cost done the
// plain way.
void BM_SaveBareNlohmannDump(benchmark::State& state) {
    auto w = World();
    w->map->LoadSandBoxMap(false);
    w->map->SaveCurrentMap();
    const ferngrit::MapData& d = w->mapService.mapData;
    for (auto _ : state) {
        nlohmann::ordered_json j;
        auto pos = [](const ferngrit::MapPosition& p) {
            return nlohmann::ordered_json{{"x", p.x}, {"y", p.y}, {"z", p.z}};
        };
        j["sandBoxTime"] = d.sandBoxTime;
        j["sandBoxDay"] = d.sandBoxDay;
        j["playerPosition"] = pos(d.playerPosition);
        j["playerRebirthPoint"] = pos(d.playerRebirthPoint);
        auto& mp = j["monsterPositions"] = nlohmann::ordered_json::array();
        for (const auto& p : d.monsterPositions) mp.push_back(pos(p));
        j["monsterTypes"] = d.monsterTypes;
        j["monsterHP"] = d.monsterHP;
        auto& bp = j["blockPositions"] = nlohmann::ordered_json::array();
        for (const auto& p : d.blockPositions) bp.push_back(pos(p));
        j["blockIDs"] = d.blockIDs;
        w->store.Set("Bare", j.dump());
    }
}
BENCHMARK(BM_SaveBareNlohmannDump)->Unit(benchmark::kMillisecond);

void BM_RestoreSandBox(benchmark::State& state) {
    auto w = World();
    w->map->LoadSandBoxMap(false);
    w->map->SaveCurrentMap();
    Clear(*w);
    for (auto _ : state) {
        w->mapService.Init();  // reads the record from the store
        w->map->LoadSandBoxMap(true);
        state.PauseTiming();
        Clear(*w);
        w->loop.Frame(0.02f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreSandBox)->Unit(benchmark::kMillisecond);

// Only the burst is timed; building the 80 blocks around it and clearing them afterwards are not. The
// clock is read by hand around the burst (pausing the benchmark's own timer in every iteration of a
// microsecond case makes it run for many minutes), and a fixed number of bursts is enough.
void BM_TntBurstAmongBlocks(benchmark::State& state) {
    auto w = World();
    w->map->mapRoot = w->scene.CreateObject("SandBoxMap", w->managerObject);
    for (auto _ : state) {
        for (int x = -4; x <= 4; ++x)
            for (int y = -4; y <= 4; ++y)
                if (x || y) w->Block(1, {static_cast<float>(x), static_cast<float>(y)});
        auto* tnt = static_cast<ferngrit::Block_TNT*>(w->Block(25, {0, 0}));
        auto begin = std::chrono::steady_clock::now();
        tnt->TNTBurst();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        tnt->delayRecycleDisposable.Dispose();
        tnt->isIgnite = false;
        Clear(*w);
        w->map->mapRoot = w->scene.CreateObject("SandBoxMap", w->managerObject);
    }
}
BENCHMARK(BM_TntBurstAmongBlocks)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_OreChangeFullWorld(benchmark::State& state) {
    auto w = World();
    w->mapService.mapMineConfig.changeChance = 12;
    w->map->LoadSandBoxMap(false);
    auto blocks = w->map->mapRoot->GetComponentsInChildren<ferngrit::BaseBlock>();
    int changed = 0;
    for (auto _ : state) {
        w->map->ChangeStoneToMine();
        state.PauseTiming();
        changed = 0;
        for (auto* b : blocks)
            if (b->itemID >= 12 && b->itemID <= 14) {
                b->Init(w->items[4]);  // back to stone for the next round
                ++changed;
            }
        state.ResumeTiming();
    }
    state.counters["changed"] = changed;
}
BENCHMARK(BM_OreChangeFullWorld)->Unit(benchmark::kMillisecond);

}  // namespace
