#pragma once
// The two entry points of the app: boot the game scene, and report the game's state as JSON.
#include <nlohmann/json.hpp>

namespace fg {
class ComponentRegistry;
class Engine;
}  // namespace fg

namespace ferngrit {

// Registers every game component.
void RegisterGameComponents(fg::ComponentRegistry& registry);

// Registers the components, instantiates "GameScene" and runs the launcher's start-up.
void BootGame(fg::Engine& engine);

// launcher {servicesDone, managersDone, allProgramLoadDone}, game {state, isSandBox, isWin, gameTime},
// record (as stored), screens {registered, open}, timeScale.
nlohmann::ordered_json DumpState(fg::Engine& engine);

}  // namespace ferngrit
