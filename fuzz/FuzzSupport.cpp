/*
 * Boots one headless game that the fuzz targets in a process share, with a fixed seed and console
 * logging off before the engine exists.
 */
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "game/boot/Game.h"
#include "game/shell/GameLanuncher.h"

namespace fuzz {

void Quiet() {
    static bool done = false;
    if (done) return;
    done = true;
    fg::log::SetConsole(false);
}

Game::Game() {
    Quiet();
    fg::EngineOptions options;
    options.headless = true;
    options.draw = false;
    options.memoryStore = true;
    options.seed = 7;
    options.assetDir = FERNGRIT_BUILD_ASSET_DIR;
    engine = std::make_unique<fg::Engine>(options, settings);
    ferngrit::BootGame(*engine);
    launcher = engine->scene().Root()->GetComponentInChildren<ferngrit::GameLanuncher>(true);
    // Runs at most 600 frames, ten simulated seconds, and stops early once loading is done; a
    // missing launcher skips the loop and fails the check below.
    for (int i = 0; i < 600 && launcher && !launcher->allProgramLoadDone; ++i) engine->Frame(1.0f / 60);
    FUZZ_CHECK(launcher && launcher->allProgramLoadDone);
}

// Defined here because the header only forward-declares Engine, and unique_ptr needs the full type
// to delete it.
Game::~Game() = default;

Game& BootedGame() {
    // Never destroyed: libFuzzer may exit from any thread at any time.
    static Game* game = new Game();
    return *game;
}

}  // namespace fuzz
