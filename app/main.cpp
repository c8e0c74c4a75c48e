// Ferngrit: settings, command line, then a window or headless frame loop.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <SDL2/SDL_main.h>  // on Android, main becomes the SDL_main that SDL's activity calls
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/DesktopDisplay.h"
#include "app/PlatformDemo.h"
#include "app/WindowLoop.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignal.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/OpenStore.h"
#include "engine/time/FrameLoop.h"
#include "game/boot/Game.h"

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A stream that failed to open ignores this write and stays failed, so the one test below
    // covers both steps.
    out << text;
    return static_cast<bool>(out);
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file gives an empty string; nullopt means it could not be opened.
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

nlohmann::ordered_json DumpState(fg::Engine& engine, bool game) {
    nlohmann::ordered_json j = game ? ferngrit::DumpState(engine) : nlohmann::ordered_json::object();
    // The frame count is set here for game and demo alike, while a timeScale the game has already
    // written is kept. The ordered type keeps the keys in the order they were added.
    j["frames"] = engine.loop().Time().frameCount;
    if (!j.contains("timeScale")) j["timeScale"] = engine.loop().TimeScale();
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cmd;
    if (auto code = app::Parse(argc, argv, cmd)) return *code;

    // An explicit data folder holds everything (settings, saves, log, window state), as a portable copy or
    // a test run wants; otherwise each goes to the system's folder for it.
    std::string dataDir = cmd.dataDir;
    fg::Settings settings;
    std::string settingsFile = cmd.settingsFile;
    if (settingsFile.empty() && !dataDir.empty()) {
        settingsFile = (std::filesystem::path(dataDir) / "settings.ini").string();
    } else if (settingsFile.empty()) {
        // The log opens first, so that a moved settings file is reported in it, where players look.
        std::error_code ec;
        std::filesystem::create_directories(fg::platform::StateDir(), ec);
        fg::log::OpenFile((std::filesystem::path(fg::platform::StateDir()) / "ferngrit.log").string());
        settingsFile = fg::LocateSettingsFile(fg::platform::ConfigDir(), fg::DefaultDataDir());
    }
    settings = fg::Settings::Load(settingsFile);
    for (const auto& kv : cmd.sets) {
        auto eq = kv.find('=');
        if (eq == std::string::npos || !settings.Set(kv.substr(0, eq), kv.substr(eq + 1))) {
            fg::log::Error("--set expects name=value with a known setting name, got '{}'", kv);
            return 2;
        }
    }
    if (!cmd.lang.empty()) settings.Set("language", cmd.lang);
    if (dataDir.empty()) dataDir = settings.GetString("data_dir");

    // Without drawing there is no picture to take.
    if (cmd.noDraw) {
        if (!cmd.screenshot.empty()) {
            fg::log::Error("--screenshot needs a drawn frame: it cannot be used with --no-draw");
            return 2;
        }
        cmd.headless = true;
    }

    // A desktop without a display still runs the game: headless for a while, leaving a screenshot.
    if (!cmd.headless && app::DesktopWithoutDisplay()) {
        if (!cmd.frames) cmd.frames = 600;
        if (cmd.screenshot.empty()) cmd.screenshot = "ferngrit-screenshot.png";
        fg::log::Info("no display found: running headless for {} frames and writing {}", *cmd.frames,
                      cmd.screenshot);
        cmd.headless = true;
    }

    fg::EngineOptions options;
    options.headless = cmd.headless;
    options.draw = !cmd.noDraw;
    options.width = settings.GetInt("window_width");
    options.height = settings.GetInt("window_height");
    options.fullscreen = settings.GetBool("fullscreen");
    options.assetDir = settings.GetString("asset_dir");
    if (!cmd.demo) options.requiredAssets = ferngrit::CoreAssets();
    options.dataDir = dataDir;
    const std::string stateDir = !dataDir.empty() ? dataDir : fg::platform::StateDir();
    options.logDir = stateDir;
    options.windowStateFile = (std::filesystem::path(stateDir) / "window.ini").string();
    options.seed = cmd.seed.value_or(0);

    // Before SDL starts, so that a kill ends the run through the game's own quit (which saves).
    fg::InstallQuitSignals();
    fg::Engine engine(options, settings);
    // Without its assets the game has nothing to show: the log line (and a message box in a window)
    // names every place looked in.
    if (!engine.assetProblem().empty()) {
        engine.ShowFatalError(engine.assetProblem());
        return 3;
    }
    fg::log::Info("Ferngrit starting ({}), data in {}",
                  !options.draw      ? "headless, not drawing"
                  : options.headless ? "headless"
                                     : "window",
                  engine.dataDir());

    const bool game = !cmd.demo;
    if (cmd.demo) {
        app::BuildPlatformDemo(engine);
    } else {
        ferngrit::BootGame(engine);
        if (!cmd.start.empty() && !ferngrit::StartWhenLoaded(engine, cmd.start)) return 2;
    }

    if (!cmd.script.empty()) {
        auto text = ReadText(cmd.script);
        auto script = std::make_unique<fg::InputScript>();
        if (!text || !script->Load(*text, cmd.script)) {
            fg::log::Error("cannot use the script {}", cmd.script);
            return 2;
        }
        script->SetScreenshot([&engine](const std::string& file) {
            if (engine.graphics() == nullptr) {
                fg::log::Error("screenshot {}: nothing is drawn with --no-draw", file);
                return false;
            }
            return engine.graphics()->SavePng(file);
        });
        script->SetDump([&engine, game](const std::string& file) {
            return WriteText(file, DumpState(engine, game).dump(2) + "\n");
        });
        engine.SetScript(std::move(script));
    }

    const int frameLimit = cmd.frames.value_or(0);
    int frame = 0;
    if (options.headless) {
        // Headless runs end at the frame limit, else when the script has run, else after ten seconds.
        while ((frameLimit == 0 || frame < frameLimit) && !engine.QuitRequested()) {
            engine.Frame(cmd.dt);
            ++frame;
            if (frameLimit == 0 && engine.script() != nullptr && engine.script()->Done()) break;
            if (frameLimit == 0 && engine.script() == nullptr && frame >= 600) break;
        }
    } else {
        app::RunWindowLoop(engine, frameLimit, [&engine, game] { return DumpState(engine, game).dump(); });
    }

    int exitCode = 0;
    if (engine.script() != nullptr && engine.script()->Failures() > 0) {
        fg::log::Error("the script had {} failed steps", engine.script()->Failures());
        exitCode = 1;
    }
    if (!cmd.screenshot.empty()) {
        if (engine.graphics() == nullptr || !engine.graphics()->SavePng(cmd.screenshot)) {
            fg::log::Error("cannot write the screenshot to {}", cmd.screenshot);
            exitCode = 1;
        } else {
            fg::log::Info("screenshot written to {}", cmd.screenshot);
        }
    }
    if (!cmd.dumpState.empty() && !WriteText(cmd.dumpState, DumpState(engine, game).dump(2) + "\n")) {
        fg::log::Error("cannot write the state dump to {}", cmd.dumpState);
        exitCode = 1;
    }
    return exitCode;
}
