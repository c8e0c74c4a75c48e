// The cost of sound in a frame: asking for an effect (voice cap, pitch, volume) on a recording sink and
// on the SDL_mixer device over the dummy driver, a frame's music fade, and the first load of an effect
// with its resampled pitches, and the first load of a music loop.
#include <benchmark/benchmark.h>

#include "engine/assets/AssetStore.h"
#include "engine/assets/RwFileSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerSink.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/ComponentRegistry.h"

namespace {

struct Fixture {
    fg::ComponentRegistry registry;
    fg::AssetStore assets{std::make_unique<fg::RwFileSource>(FERNGRIT_BUILD_ASSET_DIR), registry};
};

std::unique_ptr<fg::AudioSink> Sink(bool device) {
    if (!device) return std::make_unique<fg::RecordingSink>();
    std::string why;
    return fg::MixerSink::Open("dummy", &why);
}

void BM_PlayEffect(benchmark::State& state) {
    Fixture f;
    auto sink = Sink(state.range(0) != 0);
    if (!sink) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    fg::Audio audio(&f.assets, std::move(sink));
    const fg::EffectParams step{0.35f, 0.08f, 2};
    for (int i = 0; i < 32; ++i) audio.PlayEffect("step_soil", step);  // every pitch loaded
    for (auto _ : state) benchmark::DoNotOptimize(audio.PlayEffect("step_soil", step));
}
BENCHMARK(BM_PlayEffect)->Arg(0)->Arg(1)->ArgName("device");

void BM_MusicFadeFrame(benchmark::State& state) {
    Fixture f;
    fg::Audio audio(&f.assets, std::make_unique<fg::RecordingSink>());
    audio.PlayMusic("music_day", 0.0f);
    audio.PlayMusic("music_night", 1e6f);  // fading for the whole run
    for (auto _ : state) audio.Update(1.0f / 60);
}
BENCHMARK(BM_MusicFadeFrame);

void BM_FirstLoadOfAnEffect(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        fg::Audio audio(&f.assets, std::make_unique<fg::RecordingSink>());
        benchmark::DoNotOptimize(audio.PlayEffect("explosion", {1.0f, 0.08f, 4}));
    }
}
BENCHMARK(BM_FirstLoadOfAnEffect)->Unit(benchmark::kMicrosecond);

// A music loop read when it starts (its ADPCM decoded, then converted by SDL_mixer to the device's
// format): the hitch when a loop that was freed comes back.
void BM_FirstLoadOfAMusicLoop(benchmark::State& state) {
    Fixture f;
    std::string why;
    for (auto _ : state) {
        auto sink = fg::MixerSink::Open("dummy", &why);
        if (!sink) {
            state.SkipWithError("no dummy audio driver");
            break;
        }
        fg::Audio audio(&f.assets, std::move(sink));
        audio.PlayMusic("music_level", 0.0f);
        benchmark::DoNotOptimize(audio.CurrentMusic());
    }
}
BENCHMARK(BM_FirstLoadOfAMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
