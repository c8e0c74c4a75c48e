#pragma once
// Opens when the hero dies in a sandbox game: a rewarded advert brings the hero back into the same world;
// otherwise a countdown from 5 (shown 5 ... 0) leads to the loss screen. The saved world is deleted only
// when the revive is declined (the countdown or the cancel button) or the dialog closes without one, so a
// game killed while it is up still has the world to continue.
//
// Children by name: "rebirthButton", "cancelButton", "cancelText".
#include <functional>
#include <string>

#include "game/shell/CallBack.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Text;
}  // namespace fg

namespace ferngrit {

class GameService;
class LanguageService;
class PlayerManager;

class UI_Rebirth : public UIBase {
    FG_COMPONENT(UI_Rebirth)
  public:
    static constexpr int kCountdownSeconds = 5;
    static constexpr int kCountdownTextID = 49;

    void Init() override;
    void OnOpen() override;
    void OnClose() override;

    void OnRebirthButton();
    void OnCancelButton();
    // The advert was watched: the game goes on in the same world with the hero reborn.
    void Rebirth();
    // One second of the countdown.
    void CountdownTick();

    fg::Button* rebirthButton = nullptr;
    fg::Button* cancelButton = nullptr;
    fg::Text* cancelText = nullptr;
    GameService* gameService = nullptr;
    LanguageService* languageService = nullptr;
    PlayerManager* playerManager = nullptr;
    int cancelCountdown = 0;
    bool isRebirthing = false;

    // Filled at Init from the peers when not set (tests set them).
    struct Links {
        std::function<bool(CallBack<> success, CallBack<> fail)> showRewardedAds;
        std::function<void(bool isSandBox)> gameProcessing;
        std::function<void()> playerRebirth;
        std::function<void()> saveWorld;
        std::function<void()> deleteWorld;
        std::function<std::string(int id, int value)> countdownLine;
    } links;

  private:
    void FillLinks();
    void ShowCountdown();
    void ForgetWorld();
    // The revive was taken or declined in this opening.
    bool settled_ = false;
    // Counts the openings, so that an advert started in an earlier one pays nothing.
    int opening_ = 0;
};

}  // namespace ferngrit
