#pragma once
// The won-level screen: the game's time and the level's reward, a double-reward toggle (its start value
// from the ad policy) paid through a rewarded advert, the next level, or the way to the sandbox.
// Widgets by field name: reSetButton, toSandBoxButton, timeText, goldCountText, doubleRewardToggle.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Text;
class Toggle;
}  // namespace fg

namespace ferngrit {

class BMSService;
class GameService;
class LanguageService;
class MapManager;
class MapService;
class PlayerManager;
class UserDataService;
struct UserData;

class UI_Finished : public UIBase {
    FG_COMPONENT(UI_Finished)
  public:
    void Init() override;
    void OnOpen() override;

    fg::Button* reSetButton = nullptr;
    fg::Button* toSandBoxButton = nullptr;
    fg::Text* timeText = nullptr;
    fg::Text* goldCountText = nullptr;
    fg::Toggle* doubleRewardToggle = nullptr;
    bool isGetDoubleReward = false;

    MapService* mapService = nullptr;
    BMSService* bMSService = nullptr;
    GameService* gameService = nullptr;
    LanguageService* languageService = nullptr;
    UserDataService* userDataService = nullptr;
    UserData* userData = nullptr;
    MapManager* mapManager = nullptr;
    PlayerManager* playerManager = nullptr;

  private:
    void NextLevelOnClick();
    void ToSandBoxOnClick();
    void NextLevel();
    void ToSandBox();
};

}  // namespace ferngrit
