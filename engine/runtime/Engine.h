#pragma once
// The platform layer assembled: one scene, one frame loop and every module wired into it in the frame order
// input -> fixed steps (step callbacks, physics, contact reports) -> frame updates and timers -> tweens ->
// deferred destroys -> drawing (world, then screens) -> present.
// Game code reaches it as a scene service: `scene()->Service<fg::Engine>()`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fg {

class AssetStore;
class Audio;
class Canvas;
class Camera;
class ComponentRegistry;
class FrameLoop;
class Graphics;
class Input;
class InputScript;
class KeyValueStore;
class PhysicsWorld;
class Random;
class Renderer2D;
class Scene;
class Scheduler;
class Settings;
class SpriteStore;
class TextRenderer;
class Tweens;
class UiSystem;

struct EngineOptions {
    bool headless = true;  // offscreen drawing, no window
    bool draw = true;      // headless runs may skip drawing entirely
    int width = 1280;      // output size in pixels
    int height = 720;
    bool fullscreen = false;
    std::string title = "Ferngrit";
    // The window's class (X11 WM_CLASS), which a desktop entry's StartupWMClass names.
    std::string windowClass = "ferngrit";
    std::string assetDir;  // tried first when set, then the usual places (AssetRoot.h)
    // Files an asset folder must hold to be chosen (the program's own core, relative to the folder).
    std::vector<std::string> requiredAssets;
    std::string dataDir;  // empty: the default data directory
    std::string logDir;   // empty: the data directory
    // A window's size, place and full-screen state are read from here at start and written at exit
    // (WindowState.h); empty: not remembered. The width, height and fullscreen settings win when the
    // command line or the environment gives them.
    std::string windowStateFile;
    bool memoryStore = false;  // unit and game tests: keep nothing on disk
    uint64_t seed = 0;         // 0: seeded from the clock
};

// Where the last frame's time went: CPU milliseconds of the main thread (kept while profiling is on).
struct FrameProfile {
    double input = 0;        // events, the script, screens taking their pointers
    double steps = 0;        // fixed steps: step callbacks, the physics step, contact reports
    double box2d = 0;        // of `steps`: Box2D's own step
    double frame = 0;        // frame callbacks and timers, tweens, deferred destroys
    double drawWorld = 0;    // clearing and the world's renderers
    double drawScreens = 0;  // the canvases
    double present = 0;
    int fixedSteps = 0;
    double Logic() const { return input + steps + frame; }
    double Drawing() const { return drawWorld + drawScreens + present; }
    double Total() const { return Logic() + Drawing(); }
};

class Engine {
  public:
    Engine(const EngineOptions& options, Settings& settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& scene();
    FrameLoop& loop();
    Scheduler& scheduler();
    Tweens& tweens();
    AssetStore& assets();
    ComponentRegistry& registry();
    KeyValueStore& store();
    Settings& settings();
    Random& random();
    PhysicsWorld& physics();
    Input& input();
    // Effects and music; silent when there is no sound device.
    Audio& audio();
    SpriteStore& sprites();
    // Null when drawing is off.
    Graphics* graphics();
    TextRenderer* text();
    Renderer2D* worldRenderer();
    UiSystem& ui();
    // The output size in pixels (the window's, which may change, or the offscreen target's).
    int OutputWidth() const;
    int OutputHeight() const;

    // Feeds input from a list of steps, one frame at a time (null to stop).
    void SetScript(std::unique_ptr<InputScript> script);
    InputScript* script();

    const EngineOptions& options() const;
    const std::string& dataDir() const;
    // Empty when the assets were found; else the one line naming every place looked in.
    const std::string& assetProblem() const;
    // A fault that ends the run, shown in a message box over the window (headless: nothing shown; the
    // caller has logged it).
    void ShowFatalError(const std::string& line);
    // Appends a line to a file of the data directory; runs that keep nothing on disk write nothing.
    bool AppendDataLine(const std::string& fileName, const std::string& line);

    // Runs one frame of `realSeconds`.
    void Frame(float realSeconds);
    // Times each part of every frame (benchmarks, profiling); off by default.
    void SetProfiling(bool on);
    const FrameProfile& LastFrameProfile() const;
    // True once the window was closed or the app asked to quit.
    bool QuitRequested() const;
    void RequestQuit();
    // Full screen on or off (F11 and Alt+Enter in a window do this).
    void ToggleFullscreen();

  private:
    void DrawScreensAndPresent();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fg
