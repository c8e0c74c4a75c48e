/*
 * Finds the link structs registered as services on a scene, passing a null scene through as null,
 * and picks the event bus to use.
 */
#include "game/creatures/CreatureLinks.h"

#include "engine/core/Scene.h"
#include "game/shell/GlobalEvent.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

GlobalEvent& CreatureLinks::Bus() const {
    return bus ? *bus : GlobalEvent::Ins();
}

CreatureLinks* CreatureLinksOf(const fg::Scene* scene) {
    return scene ? scene->Service<CreatureLinks>() : nullptr;
}
WorldLinks* WorldLinksOf(const fg::Scene* scene) {
    return scene ? scene->Service<WorldLinks>() : nullptr;
}

}  // namespace ferngrit
