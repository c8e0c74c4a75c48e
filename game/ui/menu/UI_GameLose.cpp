/*
 * Shows the lost-level screen and restarts the same level from it. Init looks up the services,
 * managers and widgets, and the later steps work from those stored pointers, testing them for null
 * before use. OnOpen fills in the time and the cause of the loss, then reports the failure; the
 * retry button leads to RetryOnClick, which sets the game going again and closes the window.
 */
#include "game/ui/menu/UI_GameLose.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/BMSService.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/world/MapManager.h"

namespace ferngrit {

void UI_GameLose::Init() {
    UIBase::Init();
    bMSService = screens::Service<BMSService>();
    languageService = screens::Service<LanguageService>();
    userDataService = screens::Service<UserDataService>();
    gameService = screens::Service<GameService>();
    mapManager = screens::Manager<MapManager>();
    playerManager = screens::Manager<PlayerManager>();
    reSetButton = screens::Widget<fg::Button>(gameObject(), "reSetButton");
    timeText = screens::Widget<fg::Text>(gameObject(), "timeText");
    causeText = screens::Widget<fg::Text>(gameObject(), "causeText");
    if (reSetButton) reSetButton->onClick.AddListener([this] { RetryOnClick(); });
}

void UI_GameLose::OnOpen() {
    UIBase::OnOpen();
    if (timeText && languageService && gameService)
        timeText->SetText(languageService->GetLanguage(2, {gameService->GetGameFinishTime()}));
    if (causeText) {
        Player* hero = playerManager ? playerManager->GetPlayer() : nullptr;
        // Cause 0 stands for no text: without a hero the id is 0, known is false, and the cause
        // line is emptied and hidden.
        int cause = hero ? LossCauseText(hero->lossCause) : 0;
        bool known = cause > 0 && languageService;
        causeText->SetText(known ? languageService->GetLanguage(cause) : std::string());
        causeText->gameObject()->SetActive(known);
    }
    if (userDataService) screens::GAEvent(screens::LevelEvent("LevelFail_", userDataService->GetLevel()));
}

void UI_GameLose::RetryOnClick() {
    if (!gameService || !userDataService) return;
    UserDataService* users = userDataService;
    // The advert callback captures the service pointer and not this, so it doesn't depend on the
    // window, which is closed at the end of this method.
    if (bMSService)
        bMSService->BMSCtrlLevelCompleteShowInterstitial(
            [users] { screens::GAEvent(screens::LevelEvent("AD_LevelFail_", users->GetLevel())); });
    screens::GAEvent(screens::LevelEvent("LevelEnter_", users->GetLevel()));
    // False selects a level game, as opposed to a sandbox. The level number isn't changed here, so
    // the retry stays on the same level.
    gameService->GameProcessing(false);
    screens::ResetPlayerToStartPoint();
    screens::BuildLevelMap();
    CloseWindows("UI_GameLose");
}

}  // namespace ferngrit
