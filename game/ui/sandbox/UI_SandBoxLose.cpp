/*
 * Shows how a lost sandbox game ended and, on the button press, clears up after it. Init finds the
 * widgets and fills the callbacks in links; OnOpen writes the time and the cause through them, and
 * OnReSetButton runs the three that reset the game before it closes the window. After Init the
 * screen reaches the services through links alone, so a callback set beforehand takes the place of
 * the service call.
 */
#include "game/ui/sandbox/UI_SandBoxLose.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_SandBoxLose::Init() {
    UIBase::Init();
    reSetButton = screens::Widget<fg::Button>(gameObject(), "reSetButton");
    timeText = screens::Widget<fg::Text>(gameObject(), "timeText");
    causeText = screens::Widget<fg::Text>(gameObject(), "causeText");
    if (reSetButton) reSetButton->onClick.AddListener([this] { OnReSetButton(); });
    FillLinks();
}

void UI_SandBoxLose::FillLinks() {
    GameLanuncher* launcher = GameLanuncher::Ins();
    if (launcher) {
        languageService = dynamic_cast<LanguageService*>(launcher->FindService(LanguageService::kClassName));
        userDataService = dynamic_cast<UserDataService*>(launcher->FindService(UserDataService::kClassName));
        gameService = dynamic_cast<GameService*>(launcher->FindService(GameService::kClassName));
        mapService = dynamic_cast<MapService*>(launcher->FindService(MapService::kClassName));
        playerManager = dynamic_cast<PlayerManager*>(launcher->FindManager(PlayerManager::kTypeName));
    }
    // The links capture the service pointers by value, so the lookups above have to come first;
    // changing a member such as gameService afterwards does not reach a link already filled.
    if (!links.gameFinishTime)
        links.gameFinishTime = [g = gameService] {
            return g ? g->GetGameFinishTime() : std::string("00:00");
        };
    if (!links.causeLine)
        links.causeLine = [l = languageService, p = playerManager] {
            Player* hero = p ? p->GetPlayer() : nullptr;
            // Text id 0 stands for no known cause: with no hero, or no language service, the line
            // is empty and OnOpen hides the text.
            int id = hero ? LossCauseText(hero->lossCause) : 0;
            return id > 0 && l ? l->GetLanguage(id) : std::string();
        };
    if (!links.timeLine)
        links.timeLine = [l = languageService](int id, const std::string& time) {
            // Without a language service the bare time is shown, with no sentence around it.
            return l ? l->GetLanguage(id, {time}) : time;
        };
    if (!links.gameNotStarted)
        links.gameNotStarted = [g = gameService] {
            if (g) g->GameNotStarted();
        };
    if (!links.clearSandBoxItems)
        links.clearSandBoxItems = [u = userDataService] {
            if (u) u->ClearItemData(true);
        };
    if (!links.resetPlayerToStartPoint)
        links.resetPlayerToStartPoint = [p = playerManager] {
            if (p)
                p->ReSetPlayerToStartPoint();
            else
                fg::log::Error("UI_SandBoxLose: no PlayerManager; the hero stays where it fell");
        };
}

void UI_SandBoxLose::OnOpen() {
    UIBase::OnOpen();
    if (timeText && links.timeLine)
        timeText->SetText(links.timeLine(kTimeTextID, links.gameFinishTime ? links.gameFinishTime() : ""));
    if (causeText) {
        std::string line = links.causeLine ? links.causeLine() : std::string();
        causeText->SetText(line);
        causeText->gameObject()->SetActive(!line.empty());
    }
}

void UI_SandBoxLose::OnReSetButton() {
    // A press that comes while the window is not open must not empty the inventory or move the
    // hero.
    if (!isOpening) return;
    if (links.gameNotStarted) links.gameNotStarted();
    if (links.clearSandBoxItems) links.clearSandBoxItems();
    if (links.resetPlayerToStartPoint) links.resetPlayerToStartPoint();
    CloseWindows(ClassName());
}

}  // namespace ferngrit
