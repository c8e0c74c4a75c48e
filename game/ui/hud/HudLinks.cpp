#include "game/ui/hud/HudLinks.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/ads/SDKManager.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/flow/GuideService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/ui/dialogs/UI_GiftMenu.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseItem.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit {

namespace {

template <typename F, typename G>
void SetIfEmpty(F& link, G&& fill) {
    if (!link) link = std::forward<G>(fill);
}

}  // namespace

void FillHudLinks(HudLinks& l) {
    GameLanuncher* launcher = GameLanuncher::Ins();
    if (!launcher) return;
    auto* user = dynamic_cast<UserDataService*>(launcher->FindService(UserDataService::kClassName));
    auto* game = dynamic_cast<GameService*>(launcher->FindService(GameService::kClassName));
    auto* items = dynamic_cast<ItemService*>(launcher->FindService(ItemService::kClassName));
    auto* language = dynamic_cast<LanguageService*>(launcher->FindService(LanguageService::kClassName));
    auto* maps = dynamic_cast<MapService*>(launcher->FindService(MapService::kClassName));
    auto* mapManager = dynamic_cast<MapManager*>(launcher->FindManager(MapManager::kTypeName));
    auto* players = dynamic_cast<PlayerManager*>(launcher->FindManager(PlayerManager::kTypeName));
    auto* sky = dynamic_cast<BackGroupManager*>(launcher->FindManager(BackGroupManager::kTypeName));
    auto* sdk = dynamic_cast<SDKManager*>(launcher->sDKManager);

    if (!l.userDataService) l.userDataService = user;
    if (game) {
        SetIfEmpty(l.isSandBox, [game] { return game->isSandBox; });
        SetIfEmpty(l.isProcessing, [game] { return game->IsProcessing(); });
        SetIfEmpty(l.gameStateChange, [game] { return game->SubOnGameStateChange(); });
    }
    if (auto* guide = dynamic_cast<GuideService*>(launcher->FindService(GuideService::kClassName)))
        SetIfEmpty(l.guideHolds, [guide] { return guide->IsGuideIng(); });
    if (sky) {
        SetIfEmpty(l.isDay, [sky] { return sky->isDay(); });
        SetIfEmpty(l.hour, [sky] { return sky->GetThatDayTime(); });
        SetIfEmpty(l.day, [sky] { return sky->GetTotalDay(); });
        SetIfEmpty(l.setNextDayTime, [sky](float hour) { sky->SetTime(hour); });
    }
    auto player = [players]() -> Player* { return players ? players->GetPlayer() : nullptr; };
    SetIfEmpty(l.saveSleepPoint, [player, maps, mapManager] {
        Player* p = player();
        if (maps && p) maps->SavePlayerResetPoint(p->gameObject()->Position());
        if (mapManager) mapManager->SaveCurrentMap();
    });
    if (mapManager) {
        SetIfEmpty(l.openedRandomBlocks, [mapManager] { return mapManager->currentRandomBlockCount; });
        SetIfEmpty(l.randomBlockStream, [mapManager] { return mapManager->SubLastRandomBlockCount(); });
    }
    SetIfEmpty(l.tapTooFar, [player](fg::Vec2 screen) {
        Player* p = player();
        return p && p->mainCamera && p->Aim(p->mainCamera->ScreenToWorld(screen)) == TapAim::TooFar;
    });
    SetIfEmpty(l.heroCenter, [player]() -> fg::Vec2 {
        Player* p = player();
        return p ? p->gameObject()->Position() + p->roleCenterUpOffset : fg::Vec2{};
    });
    SetIfEmpty(l.heroFacing, [player]() -> fg::Vec2 {
        Player* p = player();
        return p ? p->GetDirction() : fg::Vec2{1, 0};
    });
    SetIfEmpty(l.heroAtWorkbench, [players] { return players && players->PlayerInWorkbench(); });
    SetIfEmpty(l.heroTap, [player](fg::Vec2 at, bool place) {
        if (Player* p = player()) p->HandleTap(at, place ? Player::TapUse::Place : Player::TapUse::Break);
    });
    SetIfEmpty(l.heroInReach, [player](fg::Vec2 at) {
        Player* p = player();
        return p && p->InTapReach(at);
    });
    SetIfEmpty(l.worldToScreen, [player](fg::Vec2 at) -> std::optional<fg::Vec2> {
        Player* p = player();
        if (!p || !p->mainCamera) return std::nullopt;
        return p->mainCamera->WorldToScreen(at);
    });
    if (items) {
        SetIfEmpty(l.throwItem, [items](int id, fg::Vec2 at, fg::Vec2 push) {
            fg::GameObject* o = items->GetItem(id, at, true);
            if (auto* item = o ? o->GetComponent<BaseItem>() : nullptr) item->AddForce(push);
        });
        SetIfEmpty(l.itemConfig, [items](int id) { return items->GetItemConfig(id); });
        SetIfEmpty(l.itemSprite, [items](int id) -> const fg::Sprite* {
            const ItemConfig* c = items->GetItemConfig(id);
            return c ? items->GetBlockSprite(c->BlockSpriteIndex) : nullptr;
        });
        SetIfEmpty(l.recipes, [items] { return &items->itemCompositesConfigs; });
    }
    if (language) {
        SetIfEmpty(l.text, [language](int id, const std::string& arg) {
            if (arg.empty()) return language->GetLanguage(id);
            return language->GetLanguage(id, {LanguageArg{arg}});
        });
    }
    if (sdk) {
        SetIfEmpty(l.showRewardedAds,
                   [sdk](std::function<void()> success) { sdk->ShowRewardedAds(std::move(success)); });
        SetIfEmpty(l.gaEvent, [sdk](const std::string& name) { sdk->GAEvent(name); });
    }
    SetIfEmpty(l.setGiftType, [](UIBase* screen, int giftType) {
        if (auto* gift = dynamic_cast<UI_GiftMenu*>(screen)) gift->giftType = giftType;
    });
}

}  // namespace ferngrit
