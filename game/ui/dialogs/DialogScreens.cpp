/*
 * Hands the six dialog component types to the registry, one Register call for each; a further
 * dialog needs its header included above and its own call in the function below, since nothing is
 * collected automatically.
 */
#include "game/ui/dialogs/DialogScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/dialogs/UI_DebugMenu.h"
#include "game/ui/dialogs/UI_GiftMenu.h"
#include "game/ui/dialogs/UI_GoldNotEnough.h"
#include "game/ui/dialogs/UI_HelpMenu.h"
#include "game/ui/dialogs/UI_LevelTreasureMenu.h"
#include "game/ui/dialogs/UI_Ownership.h"

namespace ferngrit {

void RegisterDialogScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_HelpMenu>();
    registry.Register<UI_DebugMenu>();
    registry.Register<UI_GoldNotEnough>();
    registry.Register<UI_GiftMenu>();
    registry.Register<UI_LevelTreasureMenu>();
    registry.Register<UI_Ownership>();
}

}  // namespace ferngrit
