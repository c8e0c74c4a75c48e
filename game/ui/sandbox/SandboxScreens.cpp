/*
 * Makes four component types known to the registry it is handed; it keeps no state, so the caller
 * decides when the types become available.
 */
#include "game/ui/sandbox/SandboxScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/sandbox/UI_Rebirth.h"
#include "game/ui/sandbox/UI_SandBoxLose.h"
#include "game/ui/sandbox/UI_SandBoxTreasureMenu.h"
#include "game/ui/sandbox/UI_TurntableItem.h"

namespace ferngrit {

void RegisterSandboxScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_TurntableItem>();
    registry.Register<UI_SandBoxTreasureMenu>();
    registry.Register<UI_Rebirth>();
    registry.Register<UI_SandBoxLose>();
}

}  // namespace ferngrit
