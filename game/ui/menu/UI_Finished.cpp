/*
 * Shows the result of a won level and leads on to the next level or the sandbox. Init finds the
 * peers and widgets, and OnOpen refreshes the texts and the double-reward choice each time. Both
 * buttons read isGetDoubleReward: when it is set an advert is tried first and its callbacks
 * continue the flow, otherwise the flow continues at once.
 */
#include "game/ui/menu/UI_Finished.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/BMSService.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_Finished::Init() {
    UIBase::Init();
    mapService = screens::Service<MapService>();
    bMSService = screens::Service<BMSService>();
    gameService = screens::Service<GameService>();
    languageService = screens::Service<LanguageService>();
    userDataService = screens::Service<UserDataService>();
    // Points into the service's own data, so it is valid only as long as the service.
    userData = userDataService ? &userDataService->userData : nullptr;
    mapManager = screens::Manager<MapManager>();
    playerManager = screens::Manager<PlayerManager>();

    fg::GameObject* self = gameObject();
    reSetButton = screens::Widget<fg::Button>(self, "reSetButton");
    toSandBoxButton = screens::Widget<fg::Button>(self, "toSandBoxButton");
    timeText = screens::Widget<fg::Text>(self, "timeText");
    goldCountText = screens::Widget<fg::Text>(self, "goldCountText");
    doubleRewardToggle = screens::Widget<fg::Toggle>(self, "doubleRewardToggle");
    if (reSetButton) reSetButton->onClick.AddListener([this] { NextLevelOnClick(); });
    if (toSandBoxButton) toSandBoxButton->onClick.AddListener([this] { ToSandBoxOnClick(); });
    if (doubleRewardToggle)
        doubleRewardToggle->onValueChanged.AddListener([this](const bool& on) { isGetDoubleReward = on; });
}

void UI_Finished::OnOpen() {
    UIBase::OnOpen();
    if (timeText && languageService && gameService)
        timeText->SetText(languageService->GetLanguage(2, {gameService->GetGameFinishTime()}));
    // The level has not been advanced yet, so this is the reward of the one just finished.
    if (goldCountText && userDataService)
        goldCountText->SetText(std::to_string(userDataService->GetLevelReward(userDataService->GetLevel())));
    isGetDoubleReward = bMSService && bMSService->BMSCtrlFinshedIsDoubleReward();
    // Set without notifying, as the flag already holds this value and the listener has nothing to
    // add.
    if (doubleRewardToggle) doubleRewardToggle->SetIsOnWithoutNotify(isGetDoubleReward);
}

void UI_Finished::NextLevelOnClick() {
    if (!userDataService) return;
    // Kept by value because NextLevel advances the level, while the events must still name the
    // finished one.
    int level = userDataService->GetLevel();
    if (isGetDoubleReward) {
        bool shown = screens::ShowRewardedAds(
            [this, level] {
                // The answer can arrive after the screen was closed, and the level must not
                // advance then.
                if (!isOpening) return;
                screens::GAEvent(screens::LevelEvent("AD_LeveVideo1Gate_", level));
                NextLevel();
            },
            [this] {
                if (isOpening) NextLevel();
            });
        // False means no callback follows, so the level advances once here and not a second time.
        if (!shown) NextLevel();
        return;
    }
    // The flow does not wait for this advert: its callback only logs the event, and NextLevel runs
    // straight after.
    if (bMSService)
        bMSService->BMSCtrlLevelCompleteShowInterstitial(
            [level] { screens::GAEvent(screens::LevelEvent("AD_LevelCompente_", level)); });
    NextLevel();
}

// Advancing comes first because the event and the map both depend on the new level: going from 7
// to 8 logs "LevelEnter_008". The hero is placed after the map is built, since the start point
// belongs to that map.
void UI_Finished::NextLevel() {
    if (!userDataService || !gameService) return;
    userDataService->AddOnSubLevel(1, isGetDoubleReward);
    screens::GAEvent(screens::LevelEvent("LevelEnter_", userDataService->GetLevel()));
    gameService->GameProcessing(false);
    screens::BuildLevelMap();
    screens::ResetPlayerToStartPoint();
    CloseWindows("UI_Finished");
}

void UI_Finished::ToSandBoxOnClick() {
    if (isGetDoubleReward) {
        auto go = [this] {
            if (isOpening) ToSandBox();
        };
        // One continuation serves both reward and failure. An advert closed early calls neither,
        // so the screen stays open for another press.
        if (screens::ShowRewardedAds(go, go)) return;
    }
    ToSandBox();
}

void UI_Finished::ToSandBox() {
    screens::LevelToSandBox(*this, isGetDoubleReward);
}

}  // namespace ferngrit
