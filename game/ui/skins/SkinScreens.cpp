/*
 * Makes the skin screen and its cell known to the component registry, both in one call.
 */
#include "game/ui/skins/SkinScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/skins/UI_SkinItem.h"
#include "game/ui/skins/UI_SkinMenu.h"

namespace ferngrit {

void RegisterSkinScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_SkinMenu>();
    registry.Register<UI_SkinItem>();
}

}  // namespace ferngrit
