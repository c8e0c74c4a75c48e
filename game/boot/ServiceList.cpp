/*
 * Builds two lists: one factory for each service and the names of the scene's managers. No service
 * is constructed while the lists are built; it comes into being when its factory is called.
 */
#include "game/boot/ServiceList.h"

#include "game/ads/BMSService.h"
#include "game/creatures/SkinServices.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ConfigService.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/wheel/TurntableService.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/ItemService.h"
#include "game/world/MapService.h"

namespace ferngrit {

// Entries follow the byte order of the class names, capitals before small letters, which puts
// BMSService ahead of BirthService. Each call of a factory makes a new object owned by the caller.
std::vector<GameLanuncher::ServiceFactory> GameServiceFactories() {
    return {
        [] { return std::make_unique<BMSService>(); },
        [] { return std::make_unique<BirthService>(); },
        [] { return std::make_unique<ConfigService>(); },
        [] { return std::make_unique<GameService>(); },
        [] { return std::make_unique<GrowthService>(); },
        [] { return std::make_unique<GuideService>(); },
        [] { return std::make_unique<ItemService>(); },
        [] { return std::make_unique<LanguageService>(); },
        [] { return std::make_unique<MapService>(); },
        [] { return std::make_unique<SkinServices>(); },
        [] { return std::make_unique<TurntableService>(); },
        [] { return std::make_unique<UserDataService>(); },
    };
}

// These are plain strings, so the compiler does not catch a name that matches no manager.
std::vector<std::string> GameManagerOrder() {
    return {"BackGroupManager", "MapManager", "PlayerManager", "PoolManager", "UIManager"};
}

}  // namespace ferngrit
