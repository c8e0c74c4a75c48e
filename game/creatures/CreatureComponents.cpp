/*
 * Hands the creature component types to the given registry in one call and keeps no state of its
 * own; a further type needs its own line here as well as its header among the includes.
 */
#include "game/creatures/CreatureComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/creatures/AimHighlight.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Enemy_Burst.h"
#include "game/creatures/NeutralOrganism.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/WonderGesture.h"

namespace ferngrit {

void RegisterCreatureComponents(fg::ComponentRegistry& registry) {
    registry.Register<Player>();
    registry.Register<PlayerManager>();
    registry.Register<NeutralOrganism>();
    registry.Register<Enemy>();
    registry.Register<Enemy_Burst>();
    registry.Register<WonderGesture>();
    registry.Register<AimHighlight>();
}

}  // namespace ferngrit
