/*
 * Makes the menu and end screen classes known to the component registry, one Register call per
 * concrete class.
 */
#include "game/ui/menu/MenuScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/menu/UI_Confirm.h"
#include "game/ui/menu/UI_Dialog.h"
#include "game/ui/menu/UI_Finished.h"
#include "game/ui/menu/UI_GameLose.h"
#include "game/ui/menu/UI_GamePause.h"
#include "game/ui/menu/UI_LevelCompleteMenu.h"
#include "game/ui/menu/UI_LevelReStartMenu.h"
#include "game/ui/menu/UI_Menu.h"
#include "game/ui/menu/UI_SelectModeMenu.h"

namespace ferngrit {

// UI_Dialog has no entry here because its class declares no FG_COMPONENT of its own. A new screen
// class needs its own line in this list, next to its include above.
void RegisterMenuScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_Menu>();
    registry.Register<UI_SelectModeMenu>();
    registry.Register<UI_Finished>();
    registry.Register<UI_LevelCompleteMenu>();
    registry.Register<UI_GameLose>();
    registry.Register<UI_LevelReStartMenu>();
    registry.Register<UI_GamePause>();
    registry.Register<UI_Confirm>();
}

}  // namespace ferngrit
