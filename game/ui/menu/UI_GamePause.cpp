/*
 * Freezes the game while the pause window is open and offers to resume or to quit. OnOpen and
 * OnClose form a pair around the time scale, so continuing needs no more than closing the window.
 * Quitting goes through QuitOnClick, which saves a sandbox world before the game is ended.
 */
#include "game/ui/menu/UI_GamePause.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/world/MapManager.h"

namespace ferngrit {

void UI_GamePause::Init() {
    UIBase::Init();
    gameService = screens::Service<GameService>();
    userDataService = screens::Service<UserDataService>();
    mapManager = screens::Manager<MapManager>();
    quitButton = screens::Widget<fg::Button>(gameObject(), "quitButton");
    continueButton = screens::Widget<fg::Button>(gameObject(), "continueButton");
    if (continueButton) continueButton->onClick.AddListener([this] { CloseWindows("UI_GamePause"); });
    if (quitButton) quitButton->onClick.AddListener([this] { QuitOnClick(); });
}

void UI_GamePause::OnOpen() {
    UIBase::OnOpen();
    screens::SetTimeScale(0);
    // The quit button says whether the world is saved on the way out.
    fg::GameObject* label = quitButton ? quitButton->gameObject()->Find("Label") : nullptr;
    fg::Text* text = label ? label->GetComponent<fg::Text>() : nullptr;
    auto* language = screens::Service<LanguageService>();
    // The condition groups as (gameService && isSandBox) ? 202 : 203, so a missing game service
    // gives the level text, 203.
    if (text && language)
        text->SetText(language->GetLanguage(gameService && gameService->isSandBox ? 202 : 203));
}

void UI_GamePause::OnClose() {
    UIBase::OnClose();
    screens::SetTimeScale(1);
}

void UI_GamePause::QuitOnClick() {
    // Time runs again before the save and the change of game state, without waiting for OnClose,
    // which sets the same value once more.
    screens::SetTimeScale(1);
    // The save must come before GameNotStarted, while the game is still running; a level game
    // skips it.
    if (gameService && gameService->isSandBox && mapManager) mapManager->SaveCurrentMap();
    if (gameService) gameService->GameNotStarted();
    CloseWindows("UI_GamePause");
}

}  // namespace ferngrit
