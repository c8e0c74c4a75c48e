/*
 * Lists the component types of the play screen, the backpack and their item widgets with the
 * engine's registry, so it has to run before a template that uses one of them is loaded.
 */
#include "game/ui/hud/HudScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/hud/UI_CompositeItem.h"
#include "game/ui/hud/UI_CompositeViewItem.h"
#include "game/ui/hud/UI_GameProcessing.h"
#include "game/ui/hud/UI_ItemListItem.h"
#include "game/ui/hud/UI_Packer.h"
#include "game/ui/hud/UI_PackerItem.h"

namespace ferngrit {

void RegisterHudScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_GameProcessing>();
    registry.Register<UI_ItemListItem>();
    registry.Register<UI_Packer>();
    registry.Register<UI_PackerItem>();
    registry.Register<UI_CompositeViewItem>();
    registry.Register<UI_CompositeItem>();
}

}  // namespace ferngrit
