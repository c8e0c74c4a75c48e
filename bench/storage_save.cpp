// Saving the sandbox world and the player record on the real SQLite store (WAL, synchronous FULL): as one
// batch in one transaction, against the two transactions it took before.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/SqliteStore.h"

namespace {

struct Files {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ferngrit-bench-storage";
    std::unique_ptr<fg::SqliteStore> store;
    std::string world = std::string(120 * 1024, 'w');  // about a 5,000-block world
    std::string record = std::string(4 * 1024, 'r');
    Files() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        store = fg::SqliteStore::Open((dir / "kv.db").string());
    }
    // SQLite skips writing content that did not change; every save changes a little of both.
    void Change() {
        ++n;
        for (size_t i = 0; i < world.size(); i += 4096) world[i] = static_cast<char>('a' + (n + i) % 26);
        record[n % record.size()] = static_cast<char>('a' + n % 26);
    }
    size_t n = 0;
    ~Files() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_SaveWorldAndRecordInOneBatch(benchmark::State& state) {
    Files f;
    for (auto _ : state) {
        f.Change();
        if (!f.store->Write(fg::StoreBatch{}.Set("MapData", f.world).Set("UserDatas", f.record)))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SaveWorldAndRecordInOneBatch)->Unit(benchmark::kMillisecond);

void BM_SaveWorldThenRecordSeparately(benchmark::State& state) {
    Files f;
    for (auto _ : state) {
        f.Change();
        if (!f.store->Set("MapData", f.world) || !f.store->Set("UserDatas", f.record))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SaveWorldThenRecordSeparately)->Unit(benchmark::kMillisecond);

}  // namespace
