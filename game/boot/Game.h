#pragma once
// The two entry points of the app: boot the game scene, and report the game's state as JSON.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace fg {
class ComponentRegistry;
class Engine;
}  // namespace fg

namespace ferngrit {

class GameLanuncher;

// Registers every game component (each folder registers its own).
void RegisterGameComponents(fg::ComponentRegistry& registry);

// Gives a launcher the game's services and managers and the boot's hooks: the wiring of links, the facade,
// the loading bar.
void InstallGame(GameLanuncher& launcher);
// The loading bar's part of that: found at start-up step 8, told what stalls.
void InstallLoadingBar(GameLanuncher& launcher);

// Registers the components, instantiates "GameScene", installs the game and runs the launcher's start-up.
void BootGame(fg::Engine& engine);
// The asset files BootGame cannot start the game without: an asset folder lacking one is not chosen.
std::vector<std::string> CoreAssets();

// The levels a start may name: 1 to 20.
inline constexpr int kLevelCount = 20;

// True when the text names a start: "level:N" (N from 1 to kLevelCount), "sandbox" or "sandbox:continue".
bool IsStartText(const std::string& start);

// For --start: "level:N" (1-based), "sandbox" or "sandbox:continue", started as soon as loading is done.
// False (with an error line) when the text names no such start.
bool StartWhenLoaded(fg::Engine& engine, const std::string& start);

// launcher {servicesDone, managersDone, allProgramLoadDone}, game {state, isSandBox, isWin, gameTime},
// record (as stored, inventories included), screens {registered, open}, hero {x, y, hp, maxHP, isDead},
// world {blocks, monsters, animals, droppedItems, day, hour, openedRandomBlocks}, timeScale,
// audio {device, music, paused, mute, effects, musicOn}.
nlohmann::ordered_json DumpState(fg::Engine& engine);

}  // namespace ferngrit
