/*
 * Lets a player who has won every level begin again at level 1, or return to the main menu. Both
 * buttons are wired in Init, and the services are fetched when a restart is pressed.
 */
#include "game/ui/menu/UI_LevelReStartMenu.h"

#include "engine/ui/Button.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/ui/menu/UI_Menu.h"

namespace ferngrit {

void UI_LevelReStartMenu::Init() {
    UIBase::Init();
    reStartButton = screens::Widget<fg::Button>(gameObject(), "reStartButton");
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    if (reStartButton) reStartButton->onClick.AddListener([this] { ReStartOnClick(); });
    if (backButton) backButton->onClick.AddListener([this] { BackOnClick(); });
}

void UI_LevelReStartMenu::ReStartOnClick() {
    auto* users = screens::Service<UserDataService>();
    auto* game = screens::Service<GameService>();
    if (!users || !game) return;
    screens::GAEvent(screens::LevelEvent("LevelEnter_", users->GetLevel()));
    // Level and items are reset before the game starts and the map is built, so the new game
    // begins from the reset state.
    users->SetLevel(1);
    users->ClearItemData(false);
    game->GameProcessing(false);
    screens::BuildLevelMap();
    CloseWindows("UI_LevelReStartMenu");
    // The main menu stays open beneath this window, so a restart has to close both.
    CloseWindows("UI_Menu");
}

void UI_LevelReStartMenu::BackOnClick() {
    CloseWindows("UI_LevelReStartMenu");
    // The menu hid its skin popup when it opened this window, so going back asks for it again.
    if (uIManager)
        if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
}

}  // namespace ferngrit
