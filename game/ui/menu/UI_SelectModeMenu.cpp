/*
 * Offers a choice between a level game and a sandbox, and closes itself whichever button is
 * pressed. The level path follows the same rule as the main menu's start button: past the last map
 * it leads to the restart screen, otherwise the game starts.
 */
#include "game/ui/menu/UI_SelectModeMenu.h"

#include "engine/ui/Button.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/ui/menu/UI_Menu.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_SelectModeMenu::Init() {
    UIBase::Init();
    gameService = screens::Service<GameService>();
    mapService = screens::Service<MapService>();
    userDataService = screens::Service<UserDataService>();
    mapManager = screens::Manager<MapManager>();
    levelButton = screens::Widget<fg::Button>(gameObject(), "levelButton");
    sandBoxButton = screens::Widget<fg::Button>(gameObject(), "sandBoxButton");
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    if (levelButton) levelButton->onClick.AddListener([this] { LevelOnClick(); });
    if (sandBoxButton) sandBoxButton->onClick.AddListener([this] { SandBoxOnClick(); });
    if (backButton)
        backButton->onClick.AddListener([this] {
            CloseWindows("UI_SelectModeMenu");
            // Going back raises the main menu's skin popup again, if that menu can be found.
            if (uIManager)
                if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
        });
}

void UI_SelectModeMenu::LevelOnClick() {
    // Without user data the level counts as 1, so the game can still start.
    int level = userDataService ? userDataService->GetLevel() : 1;
    if (level > MapService::MapCount) {
        OpenWindows("UI_LevelReStartMenu");
    } else if (gameService) {
        screens::GAEvent(screens::LevelEvent("LevelEnter_", level));
        gameService->GameProcessing(false);
        screens::BuildLevelMap();
        // The main menu closes only when a game really starts. On the way to the restart screen it
        // stays open, since that screen's back button returns to it.
        CloseWindows("UI_Menu");
    }
    CloseWindows("UI_SelectModeMenu");
}

void UI_SelectModeMenu::SandBoxOnClick() {
    // The sandbox request is given this window to work through, so it is made before the window
    // closes.
    screens::OpenNewSandBox(*this);
    CloseWindows("UI_SelectModeMenu");
}

}  // namespace ferngrit
