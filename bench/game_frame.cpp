// A frame of the real game: the whole game booted headless on the real engine, content and offscreen
// software drawing, then measured frame by frame and split by part of the frame.
//
// Cases (each at 1280 x 720 and 1920 x 1080):
//   BM_Frame/sandbox        a new sandbox with its first tips closed
//   BM_Frame/sandbox_dialog the same sandbox with the dimmed tips dialog open
//   BM_Frame/level_1        level 1 as a returning player sees it (the first-time guide off)
//   BM_Frame/level_1_guide  level 1 under the first-time guide's overlay
//   BM_Frame/level_19
//   BM_Frame/sandbox_wide   a sandbox ten times as wide
//   BM_Frame/sandbox_bred   a sandbox after 30 simulated minutes of spawning, growing and breeding
// BM_StartUpToMenu: from creating the engine to the end of the first frame with the menu ready.
//
// Counters, in milliseconds of the main thread's CPU time per frame (steadier than wall time on a busy
// machine; the Time column is wall time): total, input, steps (fixed steps: movement, physics, contacts),
// box2d (of steps, Box2D's own step), frame (frame callbacks, timers, tweens, destroys), world (clear and
// world sprites), screens, present; logic = input + steps + frame; logic_per_box2d is logic over box2d. Also
// the world's blocks and creatures, the world sprites tested for the view and drawn, and peak_rss_mb (the
// process's peak so far: run one case alone with
// --benchmark_filter for its own figure).
//
// The floor, measured in the same run: plain SDL's software renderer on a target of the same size doing
// only a clear and as many opaque block copies, scaled to the frame's block size, as the frame drew world
// sprites (CPU ms, `floor`), and the frame over it (`per_floor`).
//
// Without the game's assets (next to the program, or installed) it prints one line and exits with 1.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/runtime/Engine.h"
#include "engine/time/FrameLoop.h"
#include "game/boot/Game.h"
#include "game/creatures/NeutralOrganism.h"
#include "game/creatures/OrganismBase.h"
#include "game/creatures/Player.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/BaseBlock.h"
#include "game/world/MapManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

enum class Case { Sandbox, SandboxDialog, Level1, Level1Guide, Level19, SandboxWide, SandboxBred };

const char* CaseName(Case c) {
    switch (c) {
        case Case::Sandbox:
            return "sandbox";
        case Case::SandboxDialog:
            return "sandbox_dialog";
        case Case::Level1:
            return "level_1";
        case Case::Level1Guide:
            return "level_1_guide";
        case Case::Level19:
            return "level_19";
        case Case::SandboxWide:
            return "sandbox_wide";
        case Case::SandboxBred:
            return "sandbox_bred";
    }
    return "?";
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Game {
    fg::Settings settings;
    std::unique_ptr<fg::Engine> engine;

    Game(int width, int height, bool guide = true, bool draw = true) {
        fg::log::SetConsole(false);
        if (!guide) settings.Set("guide", "false");
        fg::EngineOptions options;
        options.headless = true;
        options.draw = draw;
        options.width = width;
        options.height = height;
        options.memoryStore = true;
        options.seed = 7;
        engine = std::make_unique<fg::Engine>(options, settings);
        ferngrit::BootGame(*engine);
    }

    ferngrit::GameLanuncher* Launcher() {
        return engine->scene().Root()->GetComponentInChildren<ferngrit::GameLanuncher>(true);
    }
    ferngrit::MapManager* Map() {
        return engine->scene().Root()->GetComponentInChildren<ferngrit::MapManager>(true);
    }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    // Keeps the hero alive through long runs (the hunger drain and the monsters would end them).
    // The heroes are looked up once (a walk over the whole scene would cost more than the frame).
    void Heal() {
        if (heroes.empty()) heroes = engine->scene().Root()->GetComponentsInChildren<ferngrit::Player>();
        for (auto* p : heroes) p->currentHP = p->maxHP;
    }
    std::vector<ferngrit::Player*> heroes;
    int Count(bool blocks) {
        if (blocks)
            return static_cast<int>(Map()->mapRoot->GetComponentsInChildren<ferngrit::BaseBlock>().size());
        return static_cast<int>(
            engine->scene().Root()->GetComponentsInChildren<ferngrit::OrganismBase>().size());
    }
};

// The first sandbox shows its tips over a dim; the plain sandbox case closes them.
void ShowTips(Game& g, bool shown) {
    if (fg::GameObject* tips = g.engine->scene().Root()->FindDeep("sandBoxTipsButton"))
        tips->SetActive(shown);
}

std::unique_ptr<Game> Prepare(Case c, int width, int height) {
    auto g = std::make_unique<Game>(width, height, c != Case::Level1);
    std::string start = "sandbox";
    if (c == Case::Level1 || c == Case::Level1Guide) start = "level:1";
    if (c == Case::Level19) start = "level:19";
    if (c == Case::SandboxWide)
        if (auto* map = g->Map()) map->horizonWidth *= 10;
    ferngrit::StartWhenLoaded(*g->engine, start);
    g->Frames(120);
    if (c == Case::SandboxBred) {
        // 30 minutes in frames of half a second, as many fixed steps each as the time needs.
        fg::FrameLoop& loop = g->engine->loop();
        int maxSteps = loop.MaxStepsPerFrame();
        loop.SetMaxStepsPerFrame(static_cast<int>(0.5f / loop.FixedDeltaTime()) + 1);
        for (int i = 0; i < 30 * 60 * 2; ++i) {
            g->Heal();
            g->engine->Frame(0.5f);
        }
        loop.SetMaxStepsPerFrame(maxSteps);
        g->Frames(60);
    }
    ShowTips(*g, c == Case::SandboxDialog);
    g->Frames(30);
    return g;
}

// Google Benchmark calls a case several times while it sizes the run: the prepared game is kept between
// those calls (one at a time).
struct Prepared {
    Case c;
    int width = 0, height = 0;
    std::unique_ptr<Game> game;
};
Prepared& Cache() {
    static Prepared cache;
    return cache;
}

Game& GameFor(Case c, int width, int height) {
    Prepared& p = Cache();
    if (!p.game || p.c != c || p.width != width || p.height != height) {
        p.game.reset();
        p.game = Prepare(c, width, height);
        p.c = c;
        p.width = width;
        p.height = height;
    }
    return *p.game;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Plain SDL on a software target of the frame's size: a clear and `copies` opaque 32 x 32 texels copied
// at `blockPixels`, tiled over the target as blocks are. CPU ms per frame.
double FloorMs(int width, int height, int copies, float blockPixels) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (r == nullptr) {
        if (target) SDL_FreeSurface(target);
        return 0;
    }
    SDL_Texture* tile = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 32, 32);
    std::vector<uint32_t> texels(32 * 32);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(tile, nullptr, texels.data(), 32 * 4);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_NONE);
    const int size = std::max(1, static_cast<int>(std::lround(blockPixels)));
    const int perRow = std::max(1, width / size + 1);
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < copies; ++i) {
            SDL_Rect d{(i % perRow) * size, height - (1 + i / perRow) * size, size, size};
            SDL_RenderCopy(r, tile, nullptr, &d);
        }
        SDL_RenderPresent(r);
    };
    for (int i = 0; i < 20; ++i) frame();
    const int frames = 200;
    const double begin = ThreadCpuMs();
    for (int i = 0; i < frames; ++i) frame();
    const double ms = (ThreadCpuMs() - begin) / frames;
    SDL_DestroyTexture(tile);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return ms;
}

void BM_Frame(benchmark::State& state, Case c) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Game& g = GameFor(c, width, height);
    fg::Engine& e = *g.engine;
    e.SetProfiling(true);
    fg::FrameProfile sum;
    for (auto _ : state) {
        if (c == Case::SandboxBred) g.Heal();
        e.Frame(kFrame);
        const fg::FrameProfile& p = e.LastFrameProfile();
        sum.input += p.input;
        sum.steps += p.steps;
        sum.box2d += p.box2d;
        sum.frame += p.frame;
        sum.drawWorld += p.drawWorld;
        sum.drawScreens += p.drawScreens;
        sum.present += p.present;
    }
    e.SetProfiling(false);
    auto avg = [](double v) { return benchmark::Counter(v, benchmark::Counter::kAvgIterations); };
    state.counters["input"] = avg(sum.input);
    state.counters["steps"] = avg(sum.steps);
    state.counters["box2d"] = avg(sum.box2d);
    state.counters["frame"] = avg(sum.frame);
    state.counters["world"] = avg(sum.drawWorld);
    state.counters["screens"] = avg(sum.drawScreens);
    state.counters["present"] = avg(sum.present);
    state.counters["logic"] = avg(sum.Logic());
    state.counters["total"] = avg(sum.Total());
    state.counters["logic_per_box2d"] = sum.box2d > 0 ? sum.Logic() / sum.box2d : 0.0;
    if (fg::Renderer2D* world = e.worldRenderer()) {
        state.counters["sprites_tested"] = world->LastFrame().active;
        state.counters["sprites_drawn"] = world->LastFrame().drawn;
        const fg::Camera* camera = e.scene().Root()->GetComponentInChildren<fg::Camera>(true);
        const float block = camera ? camera->PixelsPerUnit() : 32.0f;
        const double floor = FloorMs(width, height, world->LastFrame().drawn, block);
        const double frames = static_cast<double>(state.iterations());
        state.counters["floor"] = floor;
        state.counters["per_floor"] = floor > 0 && frames > 0 ? sum.Total() / frames / floor : 0.0;
    }
    state.counters["blocks"] = g.Count(true);
    state.counters["creatures"] = g.Count(false);
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.SetLabel(CaseName(c));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Frame, sandbox, Case::Sandbox)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Frame, sandbox_dialog, Case::SandboxDialog)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Frame, level_1, Case::Level1)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Frame, level_1_guide, Case::Level1Guide)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Frame, level_19, Case::Level19)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Frame, sandbox_wide, Case::SandboxWide)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Frame, sandbox_bred, Case::SandboxBred)->Apply(Sizes);

// Logic per frame (CPU ms of input, fixed steps and frame callbacks) of an undrawn sandbox `width` times
// as wide as the default, after 85 simulated seconds: leaves drop with the trees, so any per-drop walk over
// the world grows here with the width.
void BM_LogicWide(benchmark::State& state) {
    Cache().game.reset();
    const int times = static_cast<int>(state.range(0));
    Game g(1280, 720, true, false);
    if (auto* map = g.Map()) map->horizonWidth *= static_cast<float>(times);
    ferngrit::StartWhenLoaded(*g.engine, "sandbox");
    for (int i = 0; i < 85 * 60; ++i) {
        if (i % 60 == 0) g.Heal();
        g.engine->Frame(kFrame);
    }
    fg::Engine& e = *g.engine;
    e.SetProfiling(true);
    fg::FrameProfile sum;
    for (auto _ : state) {
        g.Heal();
        e.Frame(kFrame);
        const fg::FrameProfile& p = e.LastFrameProfile();
        sum.input += p.input;
        sum.steps += p.steps;
        sum.box2d += p.box2d;
        sum.frame += p.frame;
    }
    e.SetProfiling(false);
    state.counters["logic"] = benchmark::Counter(sum.Logic(), benchmark::Counter::kAvgIterations);
    state.counters["box2d"] = benchmark::Counter(sum.box2d, benchmark::Counter::kAvgIterations);
    state.counters["blocks"] = g.Count(true);
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(BM_LogicWide)
    ->ArgName("width")
    ->Arg(1)
    ->Arg(30)
    ->Arg(100)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// Creating the engine, booting the game and running frames until the menu's first ready frame is drawn.
void BM_StartUpToMenu(benchmark::State& state) {
    Cache().game.reset();
    int frames = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        Game g(1280, 720);
        ferngrit::GameLanuncher* launcher = g.Launcher();
        frames = 0;
        while (launcher != nullptr && !launcher->allProgramLoadDone && frames < 600) {
            g.engine->Frame(kFrame);
            ++frames;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    fg::log::SetConsole(false);
    std::string dir = fg::platform::ProgramDir();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (!fg::FindAssetRoot(fg::AssetRootCandidates(dir, ""))) {
        std::fprintf(stderr,
                     "bench_game_frame: no game assets next to the program (%s/assets) or installed; "
                     "run it from the build tree\n",
                     dir.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
