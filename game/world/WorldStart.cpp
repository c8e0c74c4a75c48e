/*
 * Starts a level or a sandbox from code. Both entry points first collect the services through Find
 * and give up, with nothing changed, when that fails; then they switch the game state and have the
 * map manager build the world.
 */
#include "game/world/WorldStart.h"

#include "engine/platform/Log.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit {
namespace {

struct Peers {
    GameService* game = nullptr;
    MapManager* map = nullptr;
    MapService* maps = nullptr;
    UserDataService* users = nullptr;
};

bool Find(GameLanuncher& launcher, Peers& p) {
    if (!launcher.allProgramLoadDone) {
        fg::log::Error("start: the game has not finished loading");
        return false;
    }
    // A missing service and one of another type both end as null here, so one check covers the two
    // cases.
    p.game = dynamic_cast<GameService*>(launcher.FindService("GameService"));
    p.maps = dynamic_cast<MapService*>(launcher.FindService("MapService"));
    p.users = dynamic_cast<UserDataService*>(launcher.FindService("UserDataService"));
    p.map = dynamic_cast<MapManager*>(launcher.FindManager("MapManager"));
    // The user data service is left out of this check: StartLevel works without it and then skips
    // storing the player's level.
    if (!p.game || !p.map || !p.maps) {
        fg::log::Error("start: GameService, MapService or MapManager is missing");
        return false;
    }
    return true;
}

}  // namespace

bool StartLevel(GameLanuncher& launcher, int level) {
    Peers p;
    if (!Find(launcher, p)) return false;
    if (level < 1) level = 1;
    if (p.users) p.users->SetLevel(level);
    // The level must be set before the window is loaded, and the window before ReSetMap builds
    // from it.
    p.maps->level = level;
    p.maps->LoadWindowNow();
    p.game->GameProcessing(false);
    p.map->ReSetMap();
    return true;
}

bool StartSandBox(GameLanuncher& launcher, bool continueSaved) {
    Peers p;
    if (!Find(launcher, p)) return false;
    p.game->GameProcessing(true);
    // A request to continue without saved map data falls back to a new sandbox.
    p.map->LoadSandBoxMap(continueSaved && p.maps->HasMapData());
    return true;
}

}  // namespace ferngrit
