/*
 * Registers the world's block, item and manager classes with the registry the caller passes in,
 * and changes nothing else. Each class is given as a template argument, so a further component
 * needs its header included here and a Register line of its own.
 */
#include "game/world/WorldComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseItem.h"
#include "game/world/BlockObject.h"
#include "game/world/Block_Harm.h"
#include "game/world/Block_Random.h"
#include "game/world/Block_TNT.h"
#include "game/world/Block_Tips.h"
#include "game/world/MapManager.h"

namespace ferngrit {

void RegisterWorldComponents(fg::ComponentRegistry& registry) {
    registry.Register<BaseBlock>();
    registry.Register<Block_Harm>();
    registry.Register<Block_Random>();
    registry.Register<Block_TNT>();
    registry.Register<Block_Tips>();
    registry.Register<BlockObject>();
    registry.Register<BaseItem>();
    registry.Register<MapManager>();
    registry.Register<BackGroupManager>();
}

}  // namespace ferngrit
