/*
 * Gives a dead sandbox hero a short time to be revived by watching an advert, and otherwise gives
 * up the saved world. Outside effects go through the functions in links, which Init fills. Each
 * opening ends in one of two ways: Rebirth saves the world and carries on, or ForgetWorld deletes
 * it. The settled_ flag records that the choice was made, so OnClose can tell a decided close from
 * any other, and opening_ ties advert callbacks to the opening that started them.
 */
#include "game/ui/sandbox/UI_Rebirth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/SDKManager.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_Rebirth::Init() {
    UIBase::Init();
    rebirthButton = screens::Widget<fg::Button>(gameObject(), "rebirthButton");
    cancelButton = screens::Widget<fg::Button>(gameObject(), "cancelButton");
    cancelText = screens::Widget<fg::Text>(gameObject(), "cancelText");
    if (rebirthButton) rebirthButton->onClick.AddListener([this] { OnRebirthButton(); });
    if (cancelButton) cancelButton->onClick.AddListener([this] { OnCancelButton(); });
    FillLinks();
}

// Fills only the links still empty, so functions set before Init are kept.
void UI_Rebirth::FillLinks() {
    GameLanuncher* launcher = GameLanuncher::Ins();
    if (launcher) {
        gameService = dynamic_cast<GameService*>(launcher->FindService(GameService::kClassName));
        languageService = dynamic_cast<LanguageService*>(launcher->FindService(LanguageService::kClassName));
        playerManager = dynamic_cast<PlayerManager*>(launcher->FindManager(PlayerManager::kTypeName));
    }
    if (!links.showRewardedAds)
        links.showRewardedAds = [](CallBack<> success, CallBack<> fail) {
            if (!SDKManager::Ins) {
                fg::log::Error("UI_Rebirth: no advert facade");
                return false;
            }
            return SDKManager::Ins->ShowRewardedAds(std::move(success), std::move(fail));
        };
    // The service pointer is copied into the lambda as it is now; a later change to the
    // gameService member doesn't reach it.
    if (!links.gameProcessing)
        links.gameProcessing = [g = gameService](bool sandBox) {
            if (g) g->GameProcessing(sandBox);
        };
    if (!links.playerRebirth)
        links.playerRebirth = [p = playerManager] {
            if (p)
                p->PlayerRebirth();
            else
                fg::log::Error("UI_Rebirth: no PlayerManager; the hero is not reborn");
        };
    // The map manager is looked up at each save, not once at Init as the player manager is.
    if (!links.saveWorld)
        links.saveWorld = [launcher] {
            auto* map = launcher ? dynamic_cast<MapManager*>(launcher->FindManager("MapManager")) : nullptr;
            if (map) map->SaveCurrentMap();
        };
    if (!links.deleteWorld)
        links.deleteWorld = [launcher] {
            auto* maps =
                launcher ? dynamic_cast<MapService*>(launcher->FindService(MapService::kClassName)) : nullptr;
            if (maps) maps->DeleteMapData();
        };
    // Without a language service the line is just the number, such as "5".
    if (!links.countdownLine)
        links.countdownLine = [l = languageService](int id, int value) {
            return l ? l->GetLanguage(id, {static_cast<int64_t>(value)}) : std::to_string(value);
        };
}

void UI_Rebirth::OnOpen() {
    UIBase::OnOpen();
    // Callbacks from an earlier opening carry the old number and no longer match.
    ++opening_;
    isRebirthing = false;
    settled_ = false;
    cancelCountdown = kCountdownSeconds;
    ShowCountdown();
    fg::Scene* s = scene();
    // The scene's context is preferred, with the UI manager's as the fallback.
    GameContext* c = s ? s->Service<GameContext>() : nullptr;
    if (!c && uIManager) c = uIManager->context;
    if (c && c->scheduler)
        comp.Add(c->scheduler->Interval(1.0).Subscribe([this] { CountdownTick(); }));
    else
        fg::log::Error("UI_Rebirth: no scheduler; the countdown does not run");
}

void UI_Rebirth::OnClose() {
    UIBase::OnClose();
    isRebirthing = false;
    // Closed without a revive (by anything but the two buttons): the world is lost as if declined.
    if (!settled_) ForgetWorld();
}

void UI_Rebirth::ForgetWorld() {
    // Set here so that the OnClose that follows a cancel doesn't delete the world a second time.
    settled_ = true;
    if (links.deleteWorld) links.deleteWorld();
}

void UI_Rebirth::CountdownTick() {
    --cancelCountdown;
    // Zero is still shown: from 5 the ticks show 4, 3, 2, 1 and 0, and the sixth tick reaches -1
    // and cancels.
    if (cancelCountdown < 0) {
        OnCancelButton();
        return;
    }
    ShowCountdown();
}

void UI_Rebirth::ShowCountdown() {
    if (cancelText && links.countdownLine)
        cancelText->SetText(links.countdownLine(kCountdownTextID, cancelCountdown));
}

void UI_Rebirth::OnRebirthButton() {
    // Ignores further presses while an advert is pending, so one opening can't request two at
    // once.
    if (isRebirthing || !isOpening) return;
    isRebirthing = true;
    int opening = opening_;
    // The window may have closed, or closed and opened again, before the advert answers. Comparing
    // the numbers catches the second case, which isOpening alone would miss.
    auto stillHere = [this, opening] { return isOpening && opening == opening_; };
    bool shown = links.showRewardedAds && links.showRewardedAds(
                                              [this, stillHere] {
                                                  if (stillHere()) Rebirth();
                                              },
                                              [this, stillHere] {
                                                  if (stillHere()) isRebirthing = false;
                                              });
    // If no advert could be shown, the button is freed for another try. The check is repeated
    // because a callback may already have closed the window during the call.
    if (!shown && stillHere()) isRebirthing = false;
}

void UI_Rebirth::Rebirth() {
    isRebirthing = false;
    // Must be set before CloseWindows, or OnClose would delete the world that has just been saved.
    settled_ = true;
    // The sandbox game is resumed first, then the hero is revived, and the save comes after both
    // so that it holds the living hero.
    if (links.gameProcessing) links.gameProcessing(true);
    if (links.playerRebirth) links.playerRebirth();
    // The world goes on: saved at once with the hero back at the rebirth point.
    if (links.saveWorld) links.saveWorld();
    CloseWindows(ClassName());
}

void UI_Rebirth::OnCancelButton() {
    // The countdown and the button both end here, so a call after the window has closed does
    // nothing.
    if (!isOpening) return;
    ForgetWorld();
    OpenWindows("UI_SandBoxLose");
    CloseWindows(ClassName());
}

}  // namespace ferngrit
