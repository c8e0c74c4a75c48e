#pragma once
// What the creatures need beyond the world's links (WorldLinks): the player record, the skins, the player
// manager, the camera and analytics. One instance, owned by the player manager and registered as a scene
// service; the boot's wiring fills it at start (tests fill it with the pieces they build).
#include <functional>
#include <string>

#include "engine/core/Vec2.h"

namespace fg {
class CameraFollow;
class Scene;
}  // namespace fg

namespace ferngrit {

class GlobalEvent;
class PlayerManager;
class SkinServices;
class UserDataService;
struct WorldLinks;

struct CreatureLinks {
    UserDataService* userDataService = nullptr;
    SkinServices* skinServices = nullptr;
    PlayerManager* playerManager = nullptr;
    // The bus the hero registers on and raises through (GlobalEvent::Ins() when null).
    GlobalEvent* bus = nullptr;
    // The main camera's follow kit, and the launcher's instant camera move.
    fg::CameraFollow* cameraFollow = nullptr;
    std::function<void(fg::Vec2)> cameraToTarget;
    // The guide holds the play (its screen is open): no hunger meanwhile.
    std::function<bool()> guideHolds;
    // Analytics design events.
    std::function<void(const std::string&)> gaEvent;

    GlobalEvent& Bus() const;
};

// The creature links and the world links of a scene (null when absent).
CreatureLinks* CreatureLinksOf(const fg::Scene* scene);
WorldLinks* WorldLinksOf(const fg::Scene* scene);

}  // namespace ferngrit
