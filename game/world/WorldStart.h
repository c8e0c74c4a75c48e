#pragma once
// Starts a game directly once the launcher is ready, as the menus do: the state turns to processing first,
// then the world is built. For automation (the app's --start option) and game tests.
namespace ferngrit {

class GameLanuncher;

// Level `level` (1-based): sets the player's level, makes sure its map is loaded, starts the level.
// False when the launcher is not ready or a needed service or manager is missing.
bool StartLevel(GameLanuncher& launcher, int level);
// A sandbox: the saved one with `continueSaved` when a save exists, otherwise a newly generated one.
bool StartSandBox(GameLanuncher& launcher, bool continueSaved);

}  // namespace ferngrit
