/*
 * Adds the menu and dialog component types to a registry supplied by the caller, in one plain call
 * that creates no screens and keeps no state of its own.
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
#include "game/ui/dialogs/UI_DebugMenu.h"
#include "game/ui/dialogs/UI_GiftMenu.h"
#include "game/ui/dialogs/UI_GoldNotEnough.h"
#include "game/ui/dialogs/UI_HelpMenu.h"
#include "game/ui/dialogs/UI_LevelTreasureMenu.h"
#include "game/ui/dialogs/UI_Ownership.h"
#include "game/ui/skins/UI_SkinItem.h"
#include "game/ui/skins/UI_SkinMenu.h"
#include "game/ui/wheel/UI_Turntable.h"
#include "game/ui/wheel/UI_TurntableReward.h"

namespace ferngrit {

// Each type is named explicitly as a template argument, so a new screen needs both its include
// above and a line here. The registry is only borrowed for the call.
void RegisterMenuScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_Menu>();
    registry.Register<UI_SelectModeMenu>();
    registry.Register<UI_Finished>();
    registry.Register<UI_LevelCompleteMenu>();
    registry.Register<UI_GameLose>();
    registry.Register<UI_LevelReStartMenu>();
    registry.Register<UI_GamePause>();
    registry.Register<UI_Confirm>();
    registry.Register<UI_SkinMenu>();
    registry.Register<UI_HelpMenu>();
    registry.Register<UI_Turntable>();
    registry.Register<UI_DebugMenu>();
    registry.Register<UI_GoldNotEnough>();
    registry.Register<UI_GiftMenu>();
    registry.Register<UI_LevelTreasureMenu>();
    // Smaller components go through the same call as whole screens; the registration makes no
    // difference between them.
    registry.Register<UI_SkinItem>();
    registry.Register<UI_TurntableReward>();
    registry.Register<UI_Ownership>();
}

}  // namespace ferngrit
