// The cost of the creatures in a sandbox-sized world: 40 animals and 20 enemies (from the game's own
// templates) wandering, noticing and chasing the hero on an 80-column terrain of blocks, plus the hero.
//
// BM_BareWorld: one 0.02 s frame of the terrain alone (physics, scheduler, frame loop).
// BM_CreaturesWorld: the same frame with the 61 creatures (their logic, animators and bodies).
// BM_CreatureOverhead: both worlds stepped alternately in one run; counters "bare_ms", "creatures_ms" and
// "overhead_ms" (their difference: the creatures' share of a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/assets/RwFileSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/ClipLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteStore.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/Subject.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "game/config/GameLayers.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/OrganismBase.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/world/MapManager.h"
#include "game/world/WorldComponents.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {
namespace {

constexpr float kFrame = 0.02f;
// Columns run from -40 to 39, which makes the 80 of the terrain.
constexpr int kHalfWidth = 40;
constexpr int kDepth = 8;
constexpr int kAnimals = 40;
constexpr int kEnemies = 20;

int Surface(int x) {
    // The row of the top block in column x: a wave between -2 and 2, rounded to whole blocks. At x
    // = 10, 2 * sin(1.5) is about 1.99 and gives 2. Being a fixed function, it lets the creatures
    // be placed on the same ground the blocks were built from.
    return static_cast<int>(std::lround(2.0 * std::sin(x * 0.15)));
}

// A whole world without an Engine, wired by hand. Members are built in the order declared, so the
// loop must stand before the scheduler, tweens and physics that take it. Hooks and links keep
// pointers into this object, so it must stay where it was built.
struct World {
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::Scheduler scheduler{loop};
    fg::Tweens tweens{loop};
    fg::PhysicsWorld physics{&loop, &scene};
    fg::Input input;
    // A fixed seed, so that runs start from the same random sequence.
    fg::Random random{11};
    fg::ComponentRegistry registry;
    // This and the clips stay null in a bare world; AddCreatures makes them.
    std::unique_ptr<fg::AssetStore> assets;
    std::unique_ptr<fg::ClipLibrary> clips;
    fg::SpriteStore sprites{nullptr};
    GlobalEvent bus;
    UserDataService users;
    fg::Subject<int> stateChanged;
    // The value isProcessing compares with; nothing changes it, so the world counts as processing
    // for the whole run.
    int state = 1;

    explicit World(bool creatures) {
        // Log lines would break up the benchmark's table; the destructor turns the console on
        // again.
        fg::log::SetConsole(false);
        // Comes before the lookup of "Block" by name below.
        NameGameLayers();
        // The scene is not given the loop, so these three hooks drive it: fixed updates, frame
        // updates, and the removal of destroyed objects.
        loop.Add(fg::Phase::Step, [this](const fg::FrameTime& t) { scene.RunFixedUpdate(t.fixedDeltaTime); });
        loop.Add(fg::Phase::Frame, [this](const fg::FrameTime& t) { scene.RunUpdate(t); });
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) { scene.FlushDestroyed(); });
        int block = fg::Layers::NameToLayer("Block");
        for (int x = -kHalfWidth; x < kHalfWidth; ++x) {
            for (int d = 0; d < kDepth; ++d) {
                fg::GameObject* o = scene.CreateObject("Block");
                o->SetLayer(block);
                // Each column is filled downwards from its surface: at x = 10 the blocks take rows
                // 2 to -5.
                o->SetPosition({static_cast<float>(x), static_cast<float>(Surface(x) - d)});
                o->AddComponent<fg::BoxCollider>();
            }
        }
        // Walls in columns -41 and 40, just outside the terrain, keep the creatures from walking
        // off its ends.
        for (int y = 0; y < 12; ++y)
            for (int x : {-kHalfWidth - 1, kHalfWidth}) {
                fg::GameObject* o = scene.CreateObject("Wall");
                o->SetLayer(block);
                o->SetPosition({static_cast<float>(x), static_cast<float>(y)});
                o->AddComponent<fg::BoxCollider>();
            }
        if (creatures) AddCreatures();
        // One second of game time (50 x 0.02) passes untimed, so that the drop onto the ground and
        // the first frames' extra work stay out of the results.
        for (int i = 0; i < 50; ++i) loop.Frame(kFrame);
    }
    ~World() { fg::log::SetConsole(true); }

    // The order matters: component types are registered before a template is instantiated, and the
    // map's links are filled before the hero and the creatures come into the world.
    void AddCreatures() {
        fg::RegisterPhysicsComponents(registry);
        fg::RegisterRenderComponents(registry);
        RegisterWorldComponents(registry);
        RegisterCreatureComponents(registry);
        assets = std::make_unique<fg::AssetStore>(
            std::make_unique<fg::RwFileSource>(FERNGRIT_BUILD_ASSET_DIR), registry, &loop);
        clips = std::make_unique<fg::ClipLibrary>(assets.get(), &scene);
        sprites.LoadAll(*assets);
        assets->SetSpriteSource(&sprites);
        scene.SetService<fg::SpriteStore>(&sprites);

        fg::GameObject* mapObject = scene.CreateObject("MapManager");
        auto* map = mapObject->AddComponent<MapManager>();
        map->Init();
        // A reference, so the assignments below fill the map's own links.
        WorldLinks& w = map->Links();
        w.scene = &scene;
        w.loop = &loop;
        w.scheduler = &scheduler;
        w.tweens = &tweens;
        w.physics = &physics;
        w.input = &input;
        w.random = &random;
        w.isSandBox = [] { return true; };
        w.isProcessing = [this] { return state == 1; };
        // Passes subscriptions on to stateChanged, so that OnNext below reaches those who
        // subscribed through the links.
        w.gameStateChanged = fg::Observable<int>(
            [this](std::function<void(const int&)> o) { return stateChanged.Subscribe(std::move(o)); });

        fg::GameObject* pm = scene.CreateObject("PlayerManager");
        fg::GameObject* heroObject = assets->Instantiate("Player", scene, pm);
        heroObject->SetPosition({0, static_cast<float>(Surface(0)) + 0.6f});
        auto* manager = pm->AddComponent<PlayerManager>();
        manager->surviveDamage = 0;
        manager->Init();
        // The links are set before OnStart, which is called by hand here.
        manager->Links().userDataService = &users;
        manager->Links().bus = &bus;
        manager->OnStart();
        // A billion hit points, so that the enemies' attacks do not end the hero during a run. Set
        // before ReSetState.
        manager->GetPlayer()->maxHP = 1e9f;
        manager->GetPlayer()->ReSetState();
        stateChanged.OnNext(1);

        const char* animals[] = {"Neutral_Sheep", "Neutral_Chicken"};
        // The zombie stands twice to weight the mix: 20 enemies taken by i % 3 make 14 zombies and
        // 6 brutes.
        const char* enemies[] = {"Enemy_Zombie", "Enemy_Zombie", "Enemy_Brute"};
        auto place = [&](const char* name, int i, int count) {
            // Spreads the group from column -38 over a width of 76. Multiplying before the integer
            // division keeps the spacing even: of 40 animals, number 1 lands on -37 and number 39
            // on 36.
            int x = -kHalfWidth + 2 + (i * (2 * kHalfWidth - 4)) / count;
            fg::GameObject* o = assets->Instantiate(name, scene);
            o->SetPosition({static_cast<float>(x), static_cast<float>(Surface(x)) + 0.6f});
            // Each template placed here must carry an OrganismBase, as the pointer is used
            // directly.
            o->GetComponent<OrganismBase>()->Init();
        };
        for (int i = 0; i < kAnimals; ++i) place(animals[i % 2], i, kAnimals);
        for (int i = 0; i < kEnemies; ++i) place(enemies[i % 3], i, kEnemies);
    }
};

void BM_BareWorld(benchmark::State& state) {
    // Building and warming up happen in the constructor, outside the timed loop.
    World w(false);
    for (auto _ : state) w.loop.Frame(kFrame);
}
BENCHMARK(BM_BareWorld)->Unit(benchmark::kMillisecond);

void BM_CreaturesWorld(benchmark::State& state) {
    World w(true);
    for (auto _ : state) w.loop.Frame(kFrame);
    // Counted once, after the timing, from the state the last frame left. The counters show
    // whether the measured frames still had living, moving creatures in them.
    int alive = 0, moving = 0;
    for (OrganismBase* c : w.scene.Root()->GetComponentsInChildren<OrganismBase>()) {
        if (c->isDead) continue;
        ++alive;
        if (c->inputDirction.x != 0) ++moving;
    }
    state.counters["alive"] = alive;
    state.counters["walking"] = moving;
}
BENCHMARK(BM_CreaturesWorld)->Unit(benchmark::kMillisecond);

// Stepping the two worlds in turn lets a change in the machine's speed during the run fall on both
// alike. The benchmark's own time column covers the pair; the counters split it.
void BM_CreatureOverhead(benchmark::State& state) {
    World bare(false);
    World full(true);
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0, fullSeconds = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bare.loop.Frame(kFrame);
        auto t1 = Clock::now();
        full.loop.Frame(kFrame);
        auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        fullSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    double n = static_cast<double>(frames);
    // Seconds summed over the run become milliseconds per frame: 0.5 s over 1000 frames gives 0.5.
    state.counters["bare_ms"] = 1e3 * bareSeconds / n;
    state.counters["creatures_ms"] = 1e3 * fullSeconds / n;
    state.counters["overhead_ms"] = 1e3 * (fullSeconds - bareSeconds) / n;
}
BENCHMARK(BM_CreatureOverhead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ferngrit
