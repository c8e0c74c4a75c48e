/*
 * Adds the shared screen components to the caller's registry as template arguments; menus such as
 * UI_Menu are not among the types added here.
 */
#include "game/ui/ScreenComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPointerHandler.h"
#include "game/ui/UI_LoadingMenu.h"
#include "game/ui/UI_StorageNotice.h"

namespace ferngrit {

void RegisterScreenComponents(fg::ComponentRegistry& registry) {
    registry.Register<UIManager>();
    registry.Register<UIPointerHandler>();
    registry.Register<UI_LoadingMenu>();
    registry.Register<UI_StorageNotice>();
}

}  // namespace ferngrit
