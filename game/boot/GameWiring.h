#pragma once
// The one place where the game's subsystems are joined: every link struct (world, creatures, HUD, the
// record's peers, the game state's screens, the guide, the sound) is filled here from the launcher's
// services and managers, once they are all registered and before any of them starts. Links a test set
// beforehand are kept.
namespace ferngrit {

class GameLanuncher;

// The launcher's onRegistered hook.
void WireGame(GameLanuncher& launcher);

// Start-up step 7: the analytics half (sending its events from the record) and the ad facade.
void StartFacade(GameLanuncher& launcher);

}  // namespace ferngrit
