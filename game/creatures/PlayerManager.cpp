/*
 * Connects the hero to the world and to the running game. Init finds the hero and publishes the
 * shared links as a scene service; OnStart relies on both, takes its services from those links,
 * gives the world callbacks that answer from the hero, and subscribes to state changes and a
 * one-second timer. After that, state changes place or dress the hero and the timer drains its HP.
 * The methods that move or dress the hero do nothing when Init found none.
 */
#include "game/creatures/PlayerManager.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/rx/Scheduler.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/Player.h"
#include "game/progress/UserDataService.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

PlayerManager::PlayerManager() : links_(std::make_shared<CreatureLinks>()) {}

// Copies just the three template settings. The copy gets its own links and starts without hero,
// services or subscriptions, so it needs its own Init and OnStart.
PlayerManager::PlayerManager(const PlayerManager& o)
    : ManagerBase(o),
      surviveDamageInterval(o.surviveDamageInterval),
      surviveDamage(o.surviveDamage),
      sandBoxSurviveDamageInterval(o.sandBoxSurviveDamageInterval),
      links_(std::make_shared<CreatureLinks>()) {}

PlayerManager::~PlayerManager() = default;

void PlayerManager::Read(const fg::FieldReader& r) {
    r.Get("surviveDamageInterval", surviveDamageInterval);
    r.Get("surviveDamage", surviveDamage);
    r.Get("sandBoxSurviveDamageInterval", sandBoxSurviveDamageInterval);
}

// The subscribed handlers capture this manager, so they are dropped before it goes. The service is
// withdrawn only while it still points at these links, which leaves another manager's registration
// in place.
void PlayerManager::OnDestroy() {
    subscriptions_.Dispose();
    if (scene() && scene()->Service<CreatureLinks>() == links_.get())
        scene()->SetService<CreatureLinks>(nullptr);
}

void PlayerManager::Init() {
    fg::GameObject* hero = gameObject()->Find("Player");
    player = hero ? hero->GetComponent<Player>() : nullptr;
    playerInWorkbench = false;
    links_->playerManager = this;
    if (scene()) scene()->SetService<CreatureLinks>(links_.get());
}

void PlayerManager::OnStart() {
    userDataService = links_->userDataService;
    skinServices = links_->skinServices;
    WorldLinks* world = WorldLinksOf(scene());
    if (world) mapService = world->mapService;
    if (Player* hero = player) {
        // The hero's own answers replace the world's stand-ins.
        if (world) {
            world->heroPosition = [hero] { return hero->gameObject()->Position(); };
            world->heroCentre = [hero] { return hero->GetCentralPoint(); };
            world->placeHero = [hero](fg::Vec2 at) {
                hero->ReSetState();
                hero->ReSetPoition(at);
            };
        }
        if (userDataService && !userDataService->links.heroPosition)
            userDataService->links.heroPosition = [hero] { return hero->gameObject()->Position(); };
    }

    // Dropping earlier subscriptions first keeps a repeated OnStart from draining the hero twice a
    // second.
    subscriptions_.Dispose();
    if (world) {
        subscriptions_.Add(world->gameStateChanged.Subscribe([this](const int& s) { OnGameState(s); }));
        if (world->scheduler)
            subscriptions_.Add(
                world->scheduler->Interval(1.0).Subscribe([this](const int64_t&) { SurviveTick(); }));
    }
    // Started last, so the links, services and world callbacks are already in place when the
    // hero's own Init runs.
    if (player) player->Init();
}

void PlayerManager::OnGameState(int state) {
    if (state == 0) {
        ReSetPlayerToStartPoint();
    } else if (state == 1 && player) {
        WorldLinks* world = WorldLinksOf(scene());
        if (world && world->SandBox())
            player->UpdateSkin();
        else
            player->UpdateRandomSkin();
    }
    // Any state change restarts the count, so a new game never inherits part of an interval from
    // the one before.
    cursurviveDamageDuraction = 0;
}

// Counts a second only while a game is processing and no guide holds it; a held tick pauses the
// count without clearing it. With the defaults of 5 and 1, each fifth counted tick takes 1 HP. A
// fractional interval rounds up to whole ticks: 2.5 fires on the third.
void PlayerManager::SurviveTick() {
    WorldLinks* world = WorldLinksOf(scene());
    if (world == nullptr || !world->Processing() || player == nullptr) return;
    // The guide holds a first-time player's attention step by step: no hunger meanwhile.
    if (links_->guideHolds && links_->guideHolds()) return;
    cursurviveDamageDuraction += 1;
    // The sandbox has no end to reach: its hunger is slower when the template says so.
    float interval = world->SandBox() && sandBoxSurviveDamageInterval > 0 ? sandBoxSurviveDamageInterval
                                                                          : surviveDamageInterval;
    if (cursurviveDamageDuraction >= interval) {
        player->OnSurviveDamage(surviveDamage);
        cursurviveDamageDuraction = 0;
    }
}

void PlayerManager::ReSetPlayerToStartPoint() {
    if (player == nullptr) return;
    player->ReSetState();
    player->ReSetPoition({0, 0});
}

void PlayerManager::ReSetPlayerToSandBoxSavePoint() {
    if (player == nullptr) return;
    player->ReSetState();
    MapPosition p = mapService ? mapService->GetSavePlayerPosition() : MapPosition{};
    player->ReSetPoition({p.x, p.y});
}

// The map manager's rebirth point takes precedence; the point stored in the map data serves only
// when there is no map manager.
void PlayerManager::PlayerRebirth() {
    if (player == nullptr) return;
    player->ReSetState();
    WorldLinks* world = WorldLinksOf(scene());
    fg::Vec2 at;
    if (world && world->mapManager) {
        at = world->mapManager->GetRebirthPoint();
    } else if (mapService) {
        at = {mapService->mapData.playerRebirthPoint.x, mapService->mapData.playerRebirthPoint.y};
    }
    player->ReSetPoition(at);
    if (links_->gaEvent) links_->gaEvent("AD_SandBoxRevive");
}

void PlayerManager::UpdatePlayerSkin() {
    if (player) player->UpdateSkin();
}

}  // namespace ferngrit
