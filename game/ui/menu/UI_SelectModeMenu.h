#pragma once
// The smaller start screen: a level game or a sandbox, and back to the main menu.
// Widgets by field name: levelButton, sandBoxButton, backButton.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class GameService;
class MapManager;
class MapService;
class UserDataService;

class UI_SelectModeMenu : public UIBase {
    FG_COMPONENT(UI_SelectModeMenu)
  public:
    void Init() override;

    void LevelOnClick();
    void SandBoxOnClick();

    fg::Button* levelButton = nullptr;
    fg::Button* sandBoxButton = nullptr;
    fg::Button* backButton = nullptr;
    GameService* gameService = nullptr;
    MapService* mapService = nullptr;
    UserDataService* userDataService = nullptr;
    MapManager* mapManager = nullptr;
};

}  // namespace ferngrit
