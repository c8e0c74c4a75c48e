/*
 * Ends the run of level maps by showing the finish time and the reward, then sending the player to
 * the sandbox or back to the menu. Services are fetched at each use and not stored, so each block
 * tests its own pointers. The level moves on when a button is pressed, not when the window opens.
 */
#include "game/ui/menu/UI_LevelCompleteMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"

namespace ferngrit {

void UI_LevelCompleteMenu::Init() {
    UIBase::Init();
    toSandBoxButton = screens::Widget<fg::Button>(gameObject(), "toSandBoxButton");
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    timeText = screens::Widget<fg::Text>(gameObject(), "timeText");
    goldCountText = screens::Widget<fg::Text>(gameObject(), "goldCountText");
    if (toSandBoxButton)
        toSandBoxButton->onClick.AddListener([this] { screens::LevelToSandBox(*this, false); });
    if (backButton) backButton->onClick.AddListener([this] { BackOnClick(); });
}

void UI_LevelCompleteMenu::OnOpen() {
    UIBase::OnOpen();
    auto* game = screens::Service<GameService>();
    auto* language = screens::Service<LanguageService>();
    auto* users = screens::Service<UserDataService>();
    if (timeText && game && language)
        timeText->SetText(language->GetLanguage(2, {game->GetGameFinishTime()}));
    // Either button pays the last level's reward as it advances the level.
    if (goldCountText && users)
        goldCountText->SetText(std::to_string(users->GetLevelReward(users->GetLevel())));
}

void UI_LevelCompleteMenu::BackOnClick() {
    // The level advances before the window closes and the game goes back to its not-started state.
    // Without a user data service the player still gets back to the menu.
    if (auto* users = screens::Service<UserDataService>()) users->AddOnSubLevel(1, false);
    CloseWindows("UI_LevelCompleteMenu");
    if (auto* game = screens::Service<GameService>()) game->GameNotStarted();
}

}  // namespace ferngrit
