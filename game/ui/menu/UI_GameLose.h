#pragma once
// The lost-level screen: the game's time, and a retry of the same level with what the player holds.
// Widgets by field name: reSetButton, timeText, causeText (why the level was lost: starved, slain, fell).
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Text;
}  // namespace fg

namespace ferngrit {

class BMSService;
class GameService;
class LanguageService;
class MapManager;
class PlayerManager;
class UserDataService;

class UI_GameLose : public UIBase {
    FG_COMPONENT(UI_GameLose)
  public:
    void Init() override;
    void OnOpen() override;

    fg::Button* reSetButton = nullptr;
    fg::Text* timeText = nullptr;
    fg::Text* causeText = nullptr;
    BMSService* bMSService = nullptr;
    LanguageService* languageService = nullptr;
    UserDataService* userDataService = nullptr;
    GameService* gameService = nullptr;
    MapManager* mapManager = nullptr;
    PlayerManager* playerManager = nullptr;

  private:
    void RetryOnClick();
};

}  // namespace ferngrit
