// Reading the assets as the game does at start: the index, every file, the bundled font opened from
// memory; listing and reading the same folder through the file system alongside, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetSource.h"
#include "engine/assets/RwFileSource.h"
#include "engine/platform/Log.h"
#include "engine/render/TextRenderer.h"

namespace {

void BM_IndexRead(benchmark::State& state) {
    for (auto _ : state) {
        // Made inside the timed loop, so each pass pays for setting up the source again; the
        // benchmarks that read every asset make theirs once, outside it.
        fg::RwFileSource source(FERNGRIT_BUILD_ASSET_DIR);
        benchmark::DoNotOptimize(source.List().size());
    }
}
BENCHMARK(BM_IndexRead)->Unit(benchmark::kMicrosecond);

// Runs the same work on either source. List is called inside the loop, so its cost counts in both
// benchmarks, and a file that cannot be read adds nothing.
template <typename Source>
void ReadEverything(benchmark::State& state, const Source& source) {
    size_t bytes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the MB counter gives the size of one pass and not the sum of
        // them. It counts in millions of bytes.
        bytes = 0;
        for (const std::string& rel : source.List())
            if (auto data = source.Read(rel)) bytes += data->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadEveryAssetThroughSdl(benchmark::State& state) {
    ReadEverything(state, fg::RwFileSource(FERNGRIT_BUILD_ASSET_DIR));
}
BENCHMARK(BM_ReadEveryAssetThroughSdl)->Unit(benchmark::kMillisecond);

void BM_ListAndReadEveryAssetThroughTheFileSystem(benchmark::State& state) {
    ReadEverything(state, fg::DirectorySource(FERNGRIT_BUILD_ASSET_DIR));
}
BENCHMARK(BM_ListAndReadEveryAssetThroughTheFileSystem)->Unit(benchmark::kMillisecond);

void BM_BundledFontReadAndOpened(benchmark::State& state) {
    fg::log::SetConsole(false);
    for (auto _ : state) {
        // The renderer takes the fonts by move, so they are built anew on each pass and the file
        // read is part of the time.
        fg::TextRenderer::Fonts fonts;
        auto bytes = fg::RwFileSource(FERNGRIT_BUILD_ASSET_DIR).Read("fonts/wqy-microhei.ttc");
        fonts.bundled = std::make_shared<const std::string>(std::move(*bytes));
        fonts.bundledName = "fonts/wqy-microhei.ttc";
        // Keeps the search for system fonts out of this figure; BM_SystemFontLookup times that.
        fonts.systemLookup = false;
        fg::TextRenderer text(std::move(fonts));
        benchmark::DoNotOptimize(text.HasCjk());
    }
}
BENCHMARK(BM_BundledFontReadAndOpened)->Unit(benchmark::kMillisecond);

void BM_SystemFontLookup(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fg::TextRenderer::FindCjkFont().path.size());
}
BENCHMARK(BM_SystemFontLookup)->Unit(benchmark::kMillisecond);

}  // namespace
