/*
 * Builds the game's services, runs them one frame at a time and takes them down in order. The
 * constructor fills one Impl, hangs callbacks on the frame loop's phases and registers services
 * with the scene for components to find. Frame feeds SDL's events to the input, then lets the loop
 * run its phases: scripted input, component updates, audio, drawing. The callbacks capture the
 * Engine and look up its services when they run, so the Engine must stay at one address. The
 * destructor empties the scene while the services still exist.
 */
#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/RwFileSource.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerSink.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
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
#include "engine/render/WindowState.h"
#include "engine/rx/Scheduler.h"
#include "engine/rx/Subscription.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/OpenStore.h"
#include "engine/time/CpuClock.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"

namespace fg {
namespace {

// "left,top,right,bottom" in pixels, each 0 .. 4096; empty means none. Anything else: one error line, none.
SafeInsets ReadSafeInsets(const std::string& text) {
    if (text.empty()) return {};
    int v[4] = {};
    // Catches anything after the fourth number: "10,0,10,0" converts 4 fields and is taken,
    // "10,0,10,0x" converts 5 and "10,0,10" only 3, and both are refused.
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d ,%d ,%d ,%d %c", &v[0], &v[1], &v[2], &v[3], &tail) == 4 &&
        std::all_of(std::begin(v), std::end(v), [](int x) { return x >= 0 && x <= 4096; }))
        return {v[0], v[1], v[2], v[3]};
    log::Error("safe_area: expected left,top,right,bottom in pixels (0 to 4096), got '{}'; no insets", text);
    return {};
}

// The sound device the settings ask for; null (the game plays silently) when there is none, with one
// info line either way. Headless runs use SDL's dummy driver unless a driver is named.
std::unique_ptr<AudioSink> OpenAudioSink(const EngineOptions& options, const Settings& settings) {
    // "none" is tested before the headless default, so it turns the sound off in headless runs
    // too.
    std::string driver = settings.GetString("audio_driver");
    if (driver == "none") {
        log::Info("audio: off (audio_driver = none)");
        return nullptr;
    }
    // A driver named in the settings wins even when headless; with a window, an empty name is
    // passed on as it is.
    if (driver.empty() && options.headless) driver = "dummy";
    std::string why;
    std::unique_ptr<MixerSink> sink = MixerSink::Open(driver, &why);
    if (!sink) {
        log::Info("audio: no sound device ({}); playing silently", why);
        return nullptr;
    }
    log::Info("audio: {}", sink->Describe());
    return sink;
}

// The CJK font the build copies into the assets (the browser build stages a subset under its own name).
#if defined(FERNGRIT_BUNDLED_FONT)
constexpr const char* kBundledFont = FERNGRIT_BUNDLED_FONT;
#else
// Read through the asset store, so it is a path within the assets and not on the disk.
constexpr const char* kBundledFont = "fonts/wqy-microhei.ttc";
#endif
#if !defined(__EMSCRIPTEN__)
// The application icon the build draws and stages with the assets.
constexpr const char* kWindowIcon = "icon.png";
#endif
constexpr const char* kShippedSettings = "settings-defaults.ini";

// The window to open: as it was left, but what the command line or the environment says wins.
WindowState StartWindow(const EngineOptions& options, const Settings& settings) {
    // What the options say is the answer when no state file is named or it cannot be used.
    WindowState given;
    given.width = options.width;
    given.height = options.height;
    given.fullscreen = options.fullscreen;
    auto saved = options.windowStateFile.empty() ? std::nullopt : LoadWindowState(options.windowStateFile);
    if (!saved) return given;
    WindowState state = *saved;
    // Width and height are replaced together even if only one is overridden. With 1600x900 saved
    // and options of 1024x720, overriding the width alone gives 1024x720, not 1024x900. The saved
    // position is kept either way.
    if (settings.Overridden("window_width") || settings.Overridden("window_height")) {
        state.width = given.width;
        state.height = given.height;
    }
    if (settings.Overridden("fullscreen")) state.fullscreen = given.fullscreen;
    return state;
}

}  // namespace

// Members are destroyed from the last to the first, so one that holds a pointer to another belongs
// below it: scheduler and tweens below the loop, sprites below the assets and graphics, the UI
// below the input and text. Reordering them changes the teardown.
struct Engine::Impl {
    // A copy, because headless is switched on here when no window can be opened.
    EngineOptions options;
    // The caller's object, which must outlive the engine.
    Settings& settings;
    std::string dataDir;
    std::string assetProblem;
    bool quit = false;
    // Set only when SDL's controller subsystem started, so that the destructor gives back only
    // what was taken.
    bool padsStarted = false;
    // Declared above the input it listens to and so destroyed after it, which is why the
    // destructor disposes of it by hand.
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
    // Null when drawing is off or no target could be made; each user checks for that.
    std::unique_ptr<Graphics> graphics;
    std::unique_ptr<SpriteStore> sprites;
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<ClipLibrary> clips;
    Input input;
    // Null unless SetScript was given one.
    std::unique_ptr<InputScript> script;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Renderer2D> world;
    std::unique_ptr<UiSystem> ui;
    bool profiling = false;
    // drawScreens and present are written during the draw phase, the rest at the end of Frame.
    FrameProfile profile;
    std::unique_ptr<Audio> audio;
    Subscription pauseSubscription;

    Impl(const EngineOptions& o, Settings& s) : options(o), settings(s) {}
};

// The order of construction matters: a service is made after those whose pointers it is given. The
// callbacks may name services that come later, since they run only once Frame is called.
Engine::Engine(const EngineOptions& options, Settings& settings)
    : impl_(std::make_unique<Impl>(options, settings)) {
    Impl& m = *impl_;
    m.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    // With a memory store nothing is written under the data directory: no folder is made, no log
    // file opened, and AppendDataLine refuses.
    if (!options.memoryStore) {
        // Passing an error code keeps a directory that cannot be made from throwing out of the
        // constructor.
        std::error_code ec;
        std::filesystem::create_directories(m.dataDir, ec);
        const std::string logDir = options.logDir.empty() ? m.dataDir : options.logDir;
        std::filesystem::create_directories(logDir, ec);
        log::OpenFile((std::filesystem::path(logDir) / "ferngrit.log").string());
        m.store = OpenStore(m.dataDir);
    } else {
        m.store = std::make_unique<MemoryStore>();
    }

    // A seed of 0 means a different one each run, from the clock; any other value is used as
    // given, so a run can be repeated.
    uint64_t seed = options.seed != 0
                        ? options.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Global().Seed(seed);

    m.loop.SetFixedDeltaTime(settings.GetFloat("physics_step"));
    m.loop.SetMaxStepsPerFrame(settings.GetInt("max_steps_per_frame"));
    m.loop.SetTargetFrameRate(settings.GetInt("target_fps"));

    // The registry is filled before the asset store is handed it.
    RegisterPhysicsComponents(m.registry);
    RegisterRenderComponents(m.registry);
    RegisterUiComponents(m.registry);

    // Phones turn the game sideways only; desktop windows ignore it.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Android's back key comes to the game as a key ("ac back") instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The class docks match against the desktop entry, whatever the program file is called.
    if (!options.windowClass.empty()) SDL_SetHint(SDL_HINT_APP_NAME, options.windowClass.c_str());
    if (!options.headless) {
        // Pads already plugged in are reported as added at the first event pump, later ones as they come.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            m.padsStarted = true;
        else
            log::Error("no gamepads: {}", SDL_GetError());
    }
    // Without draw, graphics stays null and the frames still run; headless draws offscreen,
    // otherwise into a window.
    if (options.draw) {
        if (options.headless) {
            m.graphics = Graphics::CreateOffscreen(options.width, options.height);
        } else {
            m.graphics = Graphics::CreateWindowed(options.title, StartWindow(options, settings));
        }
        if (!m.graphics && !options.headless) {
            log::Warn("no window could be opened: drawing offscreen instead");
            // Changes the engine's copy, not the constructor's argument, so code below that
            // depends on it must read m.options. From here on Frame polls no events and the audio
            // defaults to the dummy driver.
            m.options.headless = true;
            m.graphics = Graphics::CreateOffscreen(options.width, options.height);
        }
    }

    m.scene = std::make_unique<Scene>();
    // First in every frame: the script's input, then the screens take their pointers.
    m.loop.Add(Phase::Input, [this](const FrameTime&) {
        // The script steps first, so what it presses or points at reaches the screens in the same
        // frame.
        Impl& i = *impl_;
        if (i.script) i.script->Step(i.input);
        i.ui->ProcessInput(i.input);
    });
    m.scheduler = std::make_unique<Scheduler>(m.loop);
    m.tweens = std::make_unique<Tweens>(m.loop);
    // When no root is found the engine still comes up, with the store opened on options.assetDir.
    // The reason is left in assetProblem for the caller to show.
    auto assetRoot = FindAssetRoot(AssetRootCandidates(platform::ProgramDir(), options.assetDir),
                                   options.requiredAssets, &m.assetProblem);
    m.assets = std::make_unique<AssetStore>(
        std::make_unique<RwFileSource>(assetRoot.value_or(options.assetDir)), m.registry, &m.loop);

    // Values the game ships for settings that belong in no source file (never logged: they are secret).
    if (auto shipped = m.assets->ReadFile(kShippedSettings))
        settings.ReadShippedDefaults(*shipped, kShippedSettings);

    // Sprites and assets need each other: the sprites load through the store, then become its
    // sprite source. Hence the two steps. Graphics may be null here.
    m.sprites = std::make_unique<SpriteStore>(m.graphics.get());
    m.sprites->LoadAll(*m.assets);
    m.assets->SetSpriteSource(m.sprites.get());
    m.clips = std::make_unique<ClipLibrary>(m.assets.get(), m.scene.get());
#if !defined(__EMSCRIPTEN__)  // a page's icons are its manifest's
    // The warning about a missing icon is given only if an asset root was found; without one the
    // icon is just one of many missing files.
    if (m.graphics && !m.graphics->IsOffscreen()) {
        if (auto icon = m.assets->ReadFile(kWindowIcon))
            m.graphics->SetWindowIcon(*icon);
        else if (assetRoot)
            log::Warn("window: no icon ({} is missing from the assets)", kWindowIcon);
    }
#endif
    if (m.graphics) {
        TextRenderer::Fonts fonts;
        // The font's bytes are moved, not copied, into shared storage. If the file is missing,
        // bundled stays null and the renderer turns to font_path.
        if (auto bytes = m.assets->ReadFile(kBundledFont)) {
            fonts.bundled = std::make_shared<const std::string>(std::move(*bytes));
            fonts.bundledName = kBundledFont;
        }
        fonts.fallbackPath = settings.GetString("font_path");
        m.text = std::make_unique<TextRenderer>(std::move(fonts));
    }

    // Takes m.options, so a run that fell back to offscreen counts as headless. The xor gives the
    // audio a seed other than the global generator's but still fixed by the same option: 1 becomes
    // 0x5eec.
    m.audio = std::make_unique<Audio>(m.assets.get(), OpenAudioSink(m.options, settings), seed ^ 0x5eed);
    m.pauseSubscription =
        m.input.OnPause().Subscribe([this](bool paused) { impl_->audio->SetAppPaused(paused); });
    // Audio runs on unscaled time, so slowing the game's clock does not stretch its updates.
    m.loop.Add(Phase::Frame, [this](const FrameTime& t) { impl_->audio->Update(t.unscaledDeltaTime); });

    m.physics = std::make_unique<PhysicsWorld>(&m.loop, m.scene.get());
    m.physics->SetGravity3D(settings.GetFloat("gravity_3d"));

    m.ui = std::make_unique<UiSystem>(*m.scene, &m.input);
    // Without graphics there is no text renderer, and the UI is left without one.
    if (m.text) m.ui->SetTextRenderer(m.text.get());
    m.ui->SetSafeInsets(ReadSafeInsets(settings.GetString("safe_area")));

    // Text still on screen is rendered again when next drawn, so only time is lost.
    m.lowMemory = m.input.OnLowMemory().Subscribe([this](const Unit&) {
        if (impl_->text) impl_->text->ClearCache();
        log::Info("low memory: cached text released");
    });

    m.scene->SetService<Engine>(this);
    m.scene->SetService<Input>(&m.input);
    m.scene->SetService<SpriteStore>(m.sprites.get());
    // Registered only if they exist: components in a run without drawing find no Graphics or
    // TextRenderer service and have to allow for it.
    if (m.graphics) m.scene->SetService<Graphics>(m.graphics.get());
    if (m.text) m.scene->SetService<TextRenderer>(m.text.get());
    m.scene->SetService<FrameLoop>(&m.loop);
    m.scene->SetService<Scheduler>(m.scheduler.get());
    m.scene->SetService<Tweens>(m.tweens.get());
    m.scene->SetService<AssetStore>(m.assets.get());
    m.scene->SetService<Audio>(m.audio.get());

    // Component updates run with the frame's other logic; destroys are flushed at its end.
    m.loop.Add(Phase::Step, [this](const FrameTime& t) { impl_->scene->RunFixedUpdate(t.fixedDeltaTime); });
    m.loop.Add(Phase::Frame, [this](const FrameTime& t) { impl_->scene->RunUpdate(t); });
    // Objects destroyed during a frame's updates stay in place until here, so code walking the
    // scene does not lose them midway.
    m.loop.Add(Phase::EndFrame, [this](const FrameTime&) { impl_->scene->FlushDestroyed(); });
    // The world draws first in the draw phase; screens go over it, then the frame is shown.
    m.world = std::make_unique<Renderer2D>(*m.scene, m.graphics.get(), &m.loop);
    m.loop.Add(Phase::Draw, [this](const FrameTime&) { DrawScreensAndPresent(); });
}

// Called from the draw phase. The two times it stores are later subtracted by Frame to find the
// world's share of that phase.
void Engine::DrawScreensAndPresent() {
    Impl& m = *impl_;
    if (!m.graphics) {
        // Without drawing, cameras still convert points for the output size.
        if (Camera* camera = m.world->GetCamera()) camera->SetOutputSize(m.options.width, m.options.height);
        return;
    }
    double start = m.profiling ? ThreadCpuMilliseconds() : 0.0;
    if (m.text) m.ui->Draw(*m.graphics, *m.text);
    double drawn = m.profiling ? ThreadCpuMilliseconds() : 0.0;
    m.graphics->Present();
    // Readings of 2.0, 3.5 and 4.0 give 1.5 for the screens and 0.5 for presenting.
    if (m.profiling) {
        m.profile.drawScreens = drawn - start;
        m.profile.present = ThreadCpuMilliseconds() - drawn;
    }
}

// The loop and the physics are switched too, because Frame reads its figures from both. The
// profile is cleared so that old numbers are not taken for new ones.
void Engine::SetProfiling(bool on) {
    impl_->profiling = on;
    impl_->loop.SetProfiling(on);
    impl_->physics->SetProfiling(on);
    impl_->profile = {};
}

// The next Frame overwrites this object; copy it to compare frames.
const FrameProfile& Engine::LastFrameProfile() const {
    return impl_->profile;
}

// Without graphics the size asked for in the options stands in, the same one the camera is given,
// so input and camera agree.
int Engine::OutputWidth() const {
    return impl_->graphics ? impl_->graphics->Width() : impl_->options.width;
}
int Engine::OutputHeight() const {
    return impl_->graphics ? impl_->graphics->Height() : impl_->options.height;
}

// Takes ownership and drops any earlier script; null just removes it. The script gets two lookups,
// so it can aim at a widget by path or at a point in the world.
void Engine::SetScript(std::unique_ptr<InputScript> script) {
    Impl& m = *impl_;
    m.script = std::move(script);
    if (!m.script) return;
    m.script->SetWidgetResolver([this](const std::string& path) { return impl_->ui->ResolveWidget(path); });
    m.script->SetWorldToScreen([this](Vec2 world) -> std::optional<Vec2> {
        // Looked up at each call, since the scene's camera may change or be absent; with none, the
        // script gets no point.
        Camera* camera = impl_->world->GetCamera();
        if (camera == nullptr) return std::nullopt;
        return camera->WorldToScreen(world);
    });
}

InputScript* Engine::script() {
    return impl_->script.get();
}

// The window's state is saved first, while the window still exists to be asked. An empty
// windowStateFile turns saving off.
Engine::~Engine() {
    if (impl_->graphics && !impl_->options.windowStateFile.empty())
        if (auto state = impl_->graphics->CurrentWindowState())
            SaveWindowState(impl_->options.windowStateFile, *state);
    // The scene's objects go first so that components can still reach the services in OnDestroy.
    for (size_t i = 0; i < impl_->scene->Root()->ChildCount(); ++i)
        impl_->scene->Destroy(impl_->scene->Root()->Child(i));
    // The loop above walks the children by index, which relies on Destroy leaving them in place
    // until this flush. It has to come before the resets below, or OnDestroy would find the UI and
    // audio gone.
    impl_->scene->FlushDestroyed();
    // The UI holds pointers to the scene, input and text renderer, which are all still alive at
    // this point.
    impl_->ui.reset();
    impl_->audio.reset();
    impl_->lowMemory.Dispose();
    // Open pads belong to SDL's controller subsystem, so they are closed before it is shut down.
    impl_->input.ClosePads();
    if (impl_->padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// What these accessors return belongs to the engine and ends with it, except settings(), the
// caller's object, and random(), the global generator.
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
// Shared by the whole process: constructing another Engine seeds it again.
Random& Engine::random() {
    return Random::Global();
}
PhysicsWorld& Engine::physics() {
    return *impl_->physics;
}
SpriteStore& Engine::sprites() {
    return *impl_->sprites;
}
// Null in a run without drawing, and so is text().
Graphics* Engine::graphics() {
    return impl_->graphics.get();
}
TextRenderer* Engine::text() {
    return impl_->text.get();
}
// Made even without graphics, because its camera still converts points.
Renderer2D* Engine::worldRenderer() {
    return impl_->world.get();
}
Audio& Engine::audio() {
    return *impl_->audio;
}
Input& Engine::input() {
    return impl_->input;
}
UiSystem& Engine::ui() {
    return *impl_->ui;
}
// The engine's own copy: headless may be true here though the caller passed false.
const EngineOptions& Engine::options() const {
    return impl_->options;
}
const std::string& Engine::dataDir() const {
    return impl_->dataDir;
}

const std::string& Engine::assetProblem() const {
    return impl_->assetProblem;
}

// Does nothing without a window, so the caller cannot count on the line having been seen.
void Engine::ShowFatalError(const std::string& line) {
    if (impl_->graphics && !impl_->graphics->IsOffscreen())
        impl_->graphics->ShowError(impl_->options.title, line);
}

bool Engine::AppendDataLine(const std::string& fileName, const std::string& line) {
    // False here means that the run keeps nothing on disk, not that a write failed.
    if (impl_->options.memoryStore) return false;
    // The fg:: is needed: inside this member the plain name would find the member itself, which
    // hides the free function.
    return fg::AppendDataLine(impl_->dataDir, fileName, line);
}

// One turn of the game, with realSeconds the time since the last. Events are read before the loop
// runs, so its phases all see the same input, and EndFrame closes that input only after the loop
// is done.
void Engine::Frame(float realSeconds) {
    Impl& m = *impl_;
    double start = m.profiling ? ThreadCpuMilliseconds() : 0.0;
    // The physics keeps a running total, so the frame's share is a difference: 120.0 before and
    // 121.5 after make 1.5.
    double box2dBefore = m.physics->Box2DMilliseconds();
    // Cleared each time because the draw phase may not run; otherwise the last drawn frame's times
    // would be reported again.
    m.profile.drawScreens = m.profile.present = 0;
    // Set each frame, before any event is handled, so a resized output is picked up.
    m.input.SetScreenSize(OutputWidth(), OutputHeight());
    m.input.BeginFrame();
    if (!m.options.headless) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // F11 and Alt+Enter toggle full screen; the game never sees those keys.
            if (event.type == SDL_KEYDOWN &&
                (event.key.keysym.sym == SDLK_F11 ||
                 (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
                // A held key sends repeats, each of which would flip the window again; they are
                // swallowed without toggling.
                if (event.key.repeat == 0) ToggleFullscreen();
                continue;
            }
            // The renderer lost its textures (a phone's GPU context on resume): make them again.
            if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
                if (m.graphics) m.graphics->RestoreTextures();
                // Cached text is dropped, not restored, and is rendered again when next drawn.
                if (m.text) m.text->ClearCache();
                continue;
            }
            m.input.HandleEvent(event);
        }
    }
    // A quit signal takes the same road as a quit from the input and is seen by the next line in
    // this very frame.
    if (QuitSignalled()) m.input.RequestQuit();
    // Nothing clears quit once it is set. The current frame still runs to its end; the caller
    // stops by asking QuitRequested.
    if (m.input.QuitRequested()) m.quit = true;
    double events = m.profiling ? ThreadCpuMilliseconds() - start : 0.0;
    // Comes after the events, so a suspension that arrived just now already holds for this frame.
    // Only drawing is switched off; the loop itself still runs.
    m.loop.SetDrawing(!m.input.DrawingSuspended());
    m.loop.Frame(realSeconds);
    m.input.EndFrame();
    if (m.profiling) {
        FrameProfile& p = m.profile;
        auto ms = [&m](Phase phase) { return m.loop.PhaseMilliseconds(phase); };
        // Events are read outside the loop, so their time is added to that of the input phase.
        p.input = events + ms(Phase::Input);
        p.steps = ms(Phase::Step) + ms(Phase::Physics);
        p.box2d = m.physics->Box2DMilliseconds() - box2dBefore;
        p.frame = ms(Phase::Frame) + ms(Phase::Tween) + ms(Phase::EndFrame);
        // The draw phase covers world, screens and presenting: 6.0 less 1.5 and 0.5 leaves 4.0 for
        // the world. The parts are timed separately, so a tiny negative remainder is possible and
        // is raised to 0.
        p.drawWorld = std::max(0.0, ms(Phase::Draw) - p.drawScreens - p.present);
        p.fixedSteps = m.loop.StepsLastFrame();
    }
}

bool Engine::QuitRequested() const {
    return impl_->quit;
}
// Sets the engine's flag directly without telling the input, so no event is needed for it to take
// effect.
void Engine::RequestQuit() {
    impl_->quit = true;
}

void Engine::ToggleFullscreen() {
    // Reads the present mode from the graphics instead of keeping a flag, so the two cannot
    // disagree.
    if (impl_->graphics) impl_->graphics->SetFullscreen(!impl_->graphics->IsFullscreen());
}

}  // namespace fg
