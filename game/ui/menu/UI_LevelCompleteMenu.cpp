/*
 * Moves progress past the last level map and leaves for the sandbox or the menu, looking up its
 * services at the click and not in Init.
 */
#include "game/ui/menu/UI_LevelCompleteMenu.h"

#include "engine/ui/Button.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/ui/ScreenWidgets.h"

namespace ferngrit {

void UI_LevelCompleteMenu::Init() {
    UIBase::Init();
    toSandBoxButton = screens::Widget<fg::Button>(gameObject(), "toSandBoxButton");
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    if (toSandBoxButton)
        toSandBoxButton->onClick.AddListener([this] { screens::LevelToSandBox(*this, false); });
    if (backButton) backButton->onClick.AddListener([this] { BackOnClick(); });
}

void UI_LevelCompleteMenu::BackOnClick() {
    // Once the stored level is above MapService::MapCount, the menu's start button opens
    // UI_LevelReStartMenu instead of a level.
    if (auto* users = screens::Service<UserDataService>()) users->AddOnSubLevel(1, false);
    CloseWindows("UI_LevelCompleteMenu");
    if (auto* game = screens::Service<GameService>()) game->GameNotStarted();
}

}  // namespace ferngrit
