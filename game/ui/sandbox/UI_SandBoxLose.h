#pragma once
// The end of a sandbox game: how long it lasted, and the way back to the menu (emptying the sandbox
// inventory and putting the hero back at the start point).
//
// Children by name: "reSetButton", "timeText", "causeText" (how the hero died, hidden when unknown).
#include <functional>
#include <string>

#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Text;
}  // namespace fg

namespace ferngrit {

class GameService;
class LanguageService;
class MapService;
class PlayerManager;
class UserDataService;

class UI_SandBoxLose : public UIBase {
    FG_COMPONENT(UI_SandBoxLose)
  public:
    static constexpr int kTimeTextID = 2;

    void Init() override;
    void OnOpen() override;

    void OnReSetButton();

    fg::Button* reSetButton = nullptr;
    fg::Text* timeText = nullptr;
    fg::Text* causeText = nullptr;
    LanguageService* languageService = nullptr;
    UserDataService* userDataService = nullptr;
    GameService* gameService = nullptr;
    MapService* mapService = nullptr;
    PlayerManager* playerManager = nullptr;

    // Filled at Init from the peers when not set (tests set them).
    struct Links {
        std::function<std::string()> gameFinishTime;
        std::function<std::string()> causeLine;  // empty when the cause is unknown
        std::function<std::string(int id, const std::string& time)> timeLine;
        std::function<void()> gameNotStarted;
        std::function<void()> clearSandBoxItems;
        std::function<void()> resetPlayerToStartPoint;
    } links;

  private:
    void FillLinks();
};

}  // namespace ferngrit
