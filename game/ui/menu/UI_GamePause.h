#pragma once
// The pause screen: the game stands still (time scale 0) while it is open. Continue resumes; quit returns
// to the menu, saving the world first in a sandbox game. Widgets by field name: quitButton,
// continueButton.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class GameService;
class MapManager;
class UserDataService;

class UI_GamePause : public UIBase {
    FG_COMPONENT(UI_GamePause)
  public:
    void Init() override;
    void OnOpen() override;
    void OnClose() override;

    fg::Button* quitButton = nullptr;
    fg::Button* continueButton = nullptr;
    GameService* gameService = nullptr;
    UserDataService* userDataService = nullptr;
    MapManager* mapManager = nullptr;

  private:
    void QuitOnClick();
};

}  // namespace ferngrit
