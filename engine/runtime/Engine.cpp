#include "engine/runtime/Engine.h"

#include <chrono>
#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/OpenStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"

namespace fg {

struct Engine::Impl {
    EngineOptions options;
    Settings& settings;
    std::string dataDir;
    bool quit = false;

    ComponentRegistry registry;
    FrameLoop loop;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<AssetStore> assets;
    // Declared last: its objects are destroyed first, while every service they may reach still exists.
    std::unique_ptr<Scene> scene;

    Impl(const EngineOptions& o, Settings& s) : options(o), settings(s) {}
};

Engine::Engine(const EngineOptions& options, Settings& settings)
    : impl_(std::make_unique<Impl>(options, settings)) {
    Impl& m = *impl_;
    m.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (!options.memoryStore) {
        std::error_code ec;
        std::filesystem::create_directories(m.dataDir, ec);
        log::OpenFile((std::filesystem::path(m.dataDir) / "ferngrit.log").string());
        m.store = OpenStore(m.dataDir);
    } else {
        m.store = std::make_unique<MemoryStore>();
    }

    uint64_t seed = options.seed != 0
                        ? options.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Global().Seed(seed);

    m.loop.SetFixedDeltaTime(settings.GetFloat("physics_step"));
    m.loop.SetMaxStepsPerFrame(settings.GetInt("max_steps_per_frame"));
    m.loop.SetTargetFrameRate(settings.GetInt("target_fps"));

    m.scene = std::make_unique<Scene>();
    m.scheduler = std::make_unique<Scheduler>(m.loop);
    m.tweens = std::make_unique<Tweens>(m.loop);
    std::string assetDir = options.assetDir.empty() ? std::string(FERNGRIT_ASSET_DIR) : options.assetDir;
    m.assets = std::make_unique<AssetStore>(std::make_unique<DirectorySource>(assetDir), m.registry, &m.loop);

    m.scene->SetService<Engine>(this);
    m.scene->SetService<FrameLoop>(&m.loop);
    m.scene->SetService<Scheduler>(m.scheduler.get());
    m.scene->SetService<Tweens>(m.tweens.get());
    m.scene->SetService<AssetStore>(m.assets.get());

    // Component updates run with the frame's other logic; destroys are flushed at its end.
    m.loop.Add(Phase::Step, [this](const FrameTime& t) { impl_->scene->RunFixedUpdate(t.fixedDeltaTime); });
    m.loop.Add(Phase::Frame, [this](const FrameTime& t) { impl_->scene->RunUpdate(t); });
    m.loop.Add(Phase::EndFrame, [this](const FrameTime&) { impl_->scene->FlushDestroyed(); });
}

Engine::~Engine() {
    // The scene goes first so that components can still reach the services in OnDestroy.
    impl_->scene.reset();
}

Scene& Engine::scene() { return *impl_->scene; }
FrameLoop& Engine::loop() { return impl_->loop; }
Scheduler& Engine::scheduler() { return *impl_->scheduler; }
Tweens& Engine::tweens() { return *impl_->tweens; }
AssetStore& Engine::assets() { return *impl_->assets; }
ComponentRegistry& Engine::registry() { return impl_->registry; }
KeyValueStore& Engine::store() { return *impl_->store; }
Settings& Engine::settings() { return impl_->settings; }
Random& Engine::random() { return Random::Global(); }
const EngineOptions& Engine::options() const { return impl_->options; }
const std::string& Engine::dataDir() const { return impl_->dataDir; }

void Engine::Frame(float realSeconds) { impl_->loop.Frame(realSeconds); }
bool Engine::QuitRequested() const { return impl_->quit; }
void Engine::RequestQuit() { impl_->quit = true; }

}  // namespace fg
