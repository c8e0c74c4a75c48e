#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/Subscription.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/OpenStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace fg {

struct Engine::Impl {
    EngineOptions options;
    Settings& settings;
    std::string dataDir;
    bool quit = false;
    bool padsStarted = false;
    Subscription lowMemory;

    ComponentRegistry registry;
    FrameLoop loop;
    std::unique_ptr<KeyValueStore> store;
    // The scene comes before everything that refers to it, so it is destroyed after them. ~Engine has
    // emptied it by then, while every service its components could reach still existed.
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Scheduler> scheduler;
    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<AssetStore> assets;
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<SpriteStore> sprites;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<ClipLibrary> clips;
    Input input;
    std::unique_ptr<InputScript> script;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Renderer2D> world;
    std::unique_ptr<UiSystem> ui;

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

    RegisterPhysicsComponents(m.registry);
    RegisterRenderComponents(m.registry);
    RegisterUiComponents(m.registry);

    // Phones turn the game sideways only; desktop windows ignore it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Android's back key comes to the game as a key ("ac back") instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (!options.headless) {
        // Pads already plugged in are reported as added at the first event pump, later ones as they come.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            m.padsStarted = true;
        else
            log::Error("no gamepads: {}", SDL_GetError());
    }
    if (options.draw) {
        m.graphics = options.headless ? Graphics::CreateOffscreen(options.width, options.height)
                                      : Graphics::CreateWindowed(options.title, options.width, options.height,
                                                                 options.fullscreen);
        if (!m.graphics && !options.headless) {
            log::Error("no window could be opened: drawing offscreen instead");
            m.options.headless = true;
            m.graphics = Graphics::CreateOffscreen(options.width, options.height);
        }
    }

    m.scene = std::make_unique<Scene>();
    // First in every frame: the script's input, then the screens take their pointers.
    m.loop.Add(Phase::Input, [this](const FrameTime&) {
        Impl& i = *impl_;
        if (i.script) i.script->Step(i.input);
        i.ui->ProcessInput(i.input);
    });
    m.scheduler = std::make_unique<Scheduler>(m.loop);
    m.tweens = std::make_unique<Tweens>(m.loop);
    std::string assetDir = options.assetDir.empty() ? std::string(FERNGRIT_ASSET_DIR) : options.assetDir;
    m.assets = std::make_unique<AssetStore>(std::make_unique<DirectorySource>(assetDir), m.registry, &m.loop);

    m.sprites = std::make_unique<SpriteStore>(m.graphics.get());
    m.sprites->LoadAll(*m.assets);
    m.assets->SetSpriteSource(m.sprites.get());
    m.clips = std::make_unique<ClipLibrary>(m.assets.get(), m.scene.get());
    if (m.graphics) m.text = std::make_unique<TextRenderer>(settings.GetString("font_path"));

    m.physics = std::make_unique<PhysicsWorld>(&m.loop, m.scene.get());
    m.physics->SetGravity3D(settings.GetFloat("gravity_3d"));

    m.ui = std::make_unique<UiSystem>(*m.scene, &m.input);
    if (m.text) m.ui->SetTextRenderer(m.text.get());

    m.lowMemory = m.input.OnLowMemory().Subscribe([this](const Unit&) {
        if (impl_->text) impl_->text->ClearCache();
        log::Info("low memory: cached text released");
    });

    m.scene->SetService<Engine>(this);
    m.scene->SetService<Input>(&m.input);
    m.scene->SetService<SpriteStore>(m.sprites.get());
    if (m.graphics) m.scene->SetService<Graphics>(m.graphics.get());
    if (m.text) m.scene->SetService<TextRenderer>(m.text.get());
    m.scene->SetService<FrameLoop>(&m.loop);
    m.scene->SetService<Scheduler>(m.scheduler.get());
    m.scene->SetService<Tweens>(m.tweens.get());
    m.scene->SetService<AssetStore>(m.assets.get());

    // Component updates run with the frame's other logic; destroys are flushed at its end.
    m.loop.Add(Phase::Step, [this](const FrameTime& t) { impl_->scene->RunFixedUpdate(t.fixedDeltaTime); });
    m.loop.Add(Phase::Frame, [this](const FrameTime& t) { impl_->scene->RunUpdate(t); });
    m.loop.Add(Phase::EndFrame, [this](const FrameTime&) { impl_->scene->FlushDestroyed(); });
    // The world draws first in the draw phase; screens go over it, then the frame is shown.
    m.world = std::make_unique<Renderer2D>(*m.scene, m.graphics.get(), &m.loop);
    m.loop.Add(Phase::Draw, [this](const FrameTime&) { DrawScreensAndPresent(); });
}

void Engine::DrawScreensAndPresent() {
    Impl& m = *impl_;
    if (!m.graphics) {
        // Without drawing, cameras still convert points for the output size.
        if (Camera* camera = m.world->GetCamera()) camera->SetOutputSize(m.options.width, m.options.height);
        return;
    }
    if (m.text) m.ui->Draw(*m.graphics, *m.text);
    m.graphics->Present();
}

int Engine::OutputWidth() const {
    return impl_->graphics ? impl_->graphics->Width() : impl_->options.width;
}
int Engine::OutputHeight() const {
    return impl_->graphics ? impl_->graphics->Height() : impl_->options.height;
}

void Engine::SetScript(std::unique_ptr<InputScript> script) {
    Impl& m = *impl_;
    m.script = std::move(script);
    if (!m.script) return;
    m.script->SetWidgetResolver([this](const std::string& path) { return impl_->ui->ResolveWidget(path); });
    m.script->SetWorldToScreen([this](Vec2 world) -> std::optional<Vec2> {
        Camera* camera = impl_->world->GetCamera();
        if (camera == nullptr) return std::nullopt;
        return camera->WorldToScreen(world);
    });
}

InputScript* Engine::script() {
    return impl_->script.get();
}

Engine::~Engine() {
    // The scene's objects go first so that components can still reach the services in OnDestroy.
    for (size_t i = 0; i < impl_->scene->Root()->ChildCount(); ++i)
        impl_->scene->Destroy(impl_->scene->Root()->Child(i));
    impl_->scene->FlushDestroyed();
    impl_->ui.reset();
    impl_->lowMemory.Dispose();
    impl_->input.ClosePads();
    if (impl_->padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Scene& Engine::scene() {
    return *impl_->scene;
}
FrameLoop& Engine::loop() {
    return impl_->loop;
}
Scheduler& Engine::scheduler() {
    return *impl_->scheduler;
}
Tweens& Engine::tweens() {
    return *impl_->tweens;
}
AssetStore& Engine::assets() {
    return *impl_->assets;
}
ComponentRegistry& Engine::registry() {
    return impl_->registry;
}
KeyValueStore& Engine::store() {
    return *impl_->store;
}
Settings& Engine::settings() {
    return impl_->settings;
}
Random& Engine::random() {
    return Random::Global();
}
PhysicsWorld& Engine::physics() {
    return *impl_->physics;
}
SpriteStore& Engine::sprites() {
    return *impl_->sprites;
}
Graphics* Engine::graphics() {
    return impl_->graphics.get();
}
TextRenderer* Engine::text() {
    return impl_->text.get();
}
Renderer2D* Engine::worldRenderer() {
    return impl_->world.get();
}
Input& Engine::input() {
    return impl_->input;
}
UiSystem& Engine::ui() {
    return *impl_->ui;
}
const EngineOptions& Engine::options() const {
    return impl_->options;
}
const std::string& Engine::dataDir() const {
    return impl_->dataDir;
}

bool Engine::AppendDataLine(const std::string& fileName, const std::string& line) {
    if (impl_->options.memoryStore) return false;
    return fg::AppendDataLine(impl_->dataDir, fileName, line);
}

void Engine::Frame(float realSeconds) {
    Impl& m = *impl_;
    m.input.SetScreenSize(OutputWidth(), OutputHeight());
    m.input.BeginFrame();
    if (!m.options.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) m.input.HandleEvent(event);
    }
    if (QuitSignalled()) m.input.RequestQuit();
    if (m.input.QuitRequested()) m.quit = true;
    m.loop.SetDrawing(!m.input.DrawingSuspended());
    m.loop.Frame(realSeconds);
    m.input.EndFrame();
}

bool Engine::QuitRequested() const {
    return impl_->quit;
}
void Engine::RequestQuit() {
    impl_->quit = true;
}

}  // namespace fg
