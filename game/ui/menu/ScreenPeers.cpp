/*
 * Carries out the steps that several menu and end screens have in common. The launcher is asked
 * for its peers on each call and nothing is cached here, so a missing launcher, service or manager
 * turns that step into a no-op, a false or a null. The longer flows, such as leaving a level for
 * the sandbox, are chains of these guarded steps, and their order matters.
 */
#include "game/ui/menu/ScreenPeers.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/SDKManager.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/UI_Confirm.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit::screens {

GameContext* Context() {
    GameLanuncher* l = GameLanuncher::Ins();
    return l ? l->Context() : nullptr;
}

void GAEvent(const std::string& name) {
    if (SDKManager::Ins) SDKManager::Ins->GAEvent(name);
}

std::string LevelEvent(const std::string& prefix, int level) {
    return prefix + SDKManager::GetGAIntString(level);
}

// On false neither callback will run, so the caller has to carry on by itself; on true it must
// leave the next step to the callbacks.
bool ShowRewardedAds(std::function<void()> reward, std::function<void()> fail) {
    if (!SDKManager::Ins) return false;
    return SDKManager::Ins->ShowRewardedAds(std::move(reward), std::move(fail), nullptr);
}

bool ShowRewardedAds(std::function<void()> reward, std::function<void()> fail, std::function<void()> hidden) {
    if (!SDKManager::Ins) return false;
    return SDKManager::Ins->ShowRewardedAds(std::move(reward), std::move(fail), std::move(hidden));
}

void SetTimeScale(float scale) {
    GameContext* c = Context();
    if (c && c->loop) c->loop->SetTimeScale(scale);
}

// Only the presence of the key counts; the saved data is not read or checked.
bool HasSavedSandBox() {
    GameContext* c = Context();
    return c && c->store && c->store->Has("MapData");
}

// The callbacks capture the manager and `then` by value, not `from`, because the player may answer
// the question long after the calling screen has closed.
void OpenNewSandBox(UIBase& from, std::function<void()> then) {
    UIManager* ui = from.uIManager;
    if (!ui) return;
    if (!HasSavedSandBox()) {
        ui->OpenWindows("UI_SandBoxTreasureMenu");
        if (then) then();
        return;
    }
    // The callback is handed over once the dialog has been delivered, and again for each opening,
    // since UI_Confirm drops it on closing. If the player goes back, neither the offer nor `then`
    // runs.
    ui->OpenWindowsAsync<UI_Confirm>().Subscribe([ui, then](UI_Confirm* const& confirm) {
        if (!confirm) return;
        confirm->SetConfirmInfo(
            [ui, then] {
                ui->OpenWindows("UI_SandBoxTreasureMenu");
                if (then) then();
            },
            true);
    });
}

// The maps are loaded first because ReSetMap builds from them.
void BuildLevelMap() {
    if (auto* maps = Service<MapService>()) maps->LoadWindowNow();
    if (auto* map = Manager<MapManager>()) map->ReSetMap();
}

void ResetPlayerToStartPoint() {
    if (auto* players = Manager<PlayerManager>()) players->ReSetPlayerToStartPoint();
}

// The level's reward and advance are booked before its map is removed. The screen closes before
// the sandbox path opens its own window, yet OpenNewSandBox still reads the manager from `screen`,
// so the object has to outlive its closing.
void LevelToSandBox(UIBase& screen, bool isDouble) {
    if (auto* users = Service<UserDataService>()) users->AddOnSubLevel(1, isDouble);
    if (auto* map = Manager<MapManager>()) map->DeleteCurrentMap();
    ResetPlayerToStartPoint();
    UIManager* ui = screen.uIManager;
    if (ui) ui->CloseWindows(screen.ClassName());
    if (auto* game = Service<GameService>()) game->GameNotStarted();
    OpenNewSandBox(screen);
}

}  // namespace ferngrit::screens
