/*
 * Connects the world's objects to the engine, the services and the managers by filling one
 * WorldLinks. Engine pieces come from the game context first; the launcher then supplies services
 * and managers, whose methods are wrapped in lambdas so that world code needs only the links.
 * Nearly every link is set only while empty, so values put in beforehand win and a later call can
 * fill gaps. The lambdas hold raw pointers, so the links must not be called after the objects
 * behind them are gone.
 */
#include "game/world/WorldWiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/creatures/OrganismBase.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/PoolManager.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseItem.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void FillEngineLinks(WorldLinks& links, fg::Scene* scene, GameContext* context) {
    // A context passed in takes precedence; the scene is asked only when there is none. With
    // neither, the context's links stay as they are.
    if (context == nullptr && scene) context = scene->Service<GameContext>();
    if (context) {
        if (!links.scene) links.scene = context->scene;
        if (!links.loop) links.loop = context->loop;
        if (!links.scheduler) links.scheduler = context->scheduler;
        if (!links.tweens) links.tweens = context->tweens;
        if (!links.assets) links.assets = context->assets;
        if (!links.random) links.random = context->random;
        if (!links.store) links.store = context->store;
        if (!links.input) links.input = context->input;
        if (!links.settings) links.settings = context->settings;
    }
    // Comes after the context, whose scene is preferred to the argument.
    if (!links.scene) links.scene = scene;
    // The physics world registers itself with its scene.
    if (!links.physics && scene) links.physics = scene->Service<fg::PhysicsWorld>();
}

// Expects links.mapManager to be set already: it is read here but not looked up, and without it
// the item service gets no map root from this call.
void WireWorldLinks(WorldLinks& links, fg::Scene* scene) {
    FillEngineLinks(links, scene, nullptr);
    GameLanuncher* launcher = GameLanuncher::Ins();
    // Without a launcher the engine links are still filled, which is enough for a caller that
    // supplies the rest itself.
    if (launcher == nullptr) return;
    if (!links.camera) links.camera = launcher->mainCamera;
    // The lookup is by name, and the cast yields null if the object has another type; the link
    // then stays empty.
    if (!links.mapService) links.mapService = dynamic_cast<MapService*>(launcher->FindService("MapService"));
    if (!links.growthService)
        links.growthService = dynamic_cast<GrowthService*>(launcher->FindService("GrowthService"));
    if (!links.birthService)
        links.birthService = dynamic_cast<BirthService*>(launcher->FindService("BirthService"));
    if (!links.backGroupManager)
        links.backGroupManager = dynamic_cast<BackGroupManager*>(launcher->FindManager("BackGroupManager"));
    // The services keep the address of `links`, so it must stay in place and outlive their use of
    // it. One that already has links keeps them.
    if (links.mapService && !links.mapService->links) links.mapService->links = &links;
    if (links.growthService && !links.growthService->links) links.growthService->links = &links;
    if (links.birthService && !links.birthService->links) links.birthService->links = &links;
    if (links.backGroupManager && !links.backGroupManager->links) links.backGroupManager->links = &links;

    // Each of these may be null; its group of links below is then skipped.
    auto* items = dynamic_cast<ItemService*>(launcher->FindService("ItemService"));
    auto* game = dynamic_cast<GameService*>(launcher->FindService("GameService"));
    auto* users = dynamic_cast<UserDataService*>(launcher->FindService("UserDataService"));
    auto* pools = dynamic_cast<PoolManager*>(launcher->FindManager("PoolManager"));
    MapManager* map = links.mapManager;

    if (items) {
        if (!links.getItemConfig) links.getItemConfig = [items](int id) { return items->GetItemConfig(id); };
        if (!links.getBlockSprite)
            links.getBlockSprite = [items](int key) { return items->GetBlockSprite(key); };
        if (!links.getBlock) links.getBlock = [items](int id) { return items->GetBlock(id); };
        // Adapts the service's game object to the component the world works with; null when there
        // is no object or it carries no BaseItem.
        if (!links.getItem)
            links.getItem = [items](int id, fg::Vec2 at, bool isThrow) -> BaseItem* {
                fg::GameObject* o = items->GetItem(id, at, isThrow);
                return o ? o->GetComponent<BaseItem>() : nullptr;
            };
        if (!links.itemLying) links.itemLying = [items](BaseItem* item) { items->NoteLying(item); };
        if (!links.dropItem)
            links.dropItem = [items](int id, fg::Vec2 at) { return items->DropItem(id, at); };
        // The links run both ways: the item service gets its map root and item set-up from the
        // world. mapRoot is read at each call, so a root replaced later is picked up.
        if (!items->links.mapRoot && map) items->links.mapRoot = [map] { return map->mapRoot; };
        if (!items->links.initItem)
            items->links.initItem = [](fg::GameObject* o, const ItemConfig& config, bool isThrow) {
                if (auto* item = o ? o->GetComponent<BaseItem>() : nullptr) item->Init(config, isThrow);
            };
    }
    if (pools) {
        if (!links.getPooled)
            links.getPooled = [pools](const std::string& kind, fg::GameObject* parent) -> fg::GameObject* {
                // A kind name that matches no pool type gives null instead of reaching the pools.
                auto type = PoolTypeFromName(kind);
                return type ? pools->Get(*type, parent) : nullptr;
            };
        if (!links.recycle) links.recycle = [pools](fg::GameObject* o) { pools->Recycle(o); };
    }
    if (game) {
        // These ask the game service at each call, so they follow the state as it changes.
        if (!links.isSandBox) links.isSandBox = [game] { return game->isSandBox; };
        if (!links.isProcessing) links.isProcessing = [game] { return game->IsProcessing(); };
        if (!links.isNotStarted) links.isNotStarted = [game] { return game->IsNotStarted(); };
        // Assigned without a check, unlike the other links, so each wiring replaces it.
        // Subscribing passes straight through to the game service, with the state converted to int
        // so that users of the links need not know eGameState.
        links.gameStateChanged = fg::Observable<int>([game](std::function<void(const int&)> observer) {
            return game->gameStateChange.Subscribe(
                [observer](const eGameState& s) { observer(static_cast<int>(s)); });
        });
        if (!links.gameFinished) links.gameFinished = [game](bool win) { game->GameFinished(win); };
        // Points into the game service itself, so it is valid only as long as that service lives.
        if (!links.organismConfigs) links.organismConfigs = &game->organismConfigs;
        // Shared by both creature links below, which copy it; a spawn that returned no object
        // stays null.
        auto organismOf = [](fg::GameObject* o) { return o ? o->GetComponent<OrganismBase>() : nullptr; };
        if (!links.getRandomMonster)
            links.getRandomMonster = [game, organismOf](fg::GameObject* parent, fg::Vec2 at) {
                return organismOf(game->GetRandomMonster(parent, at));
            };
        if (!links.getRandomNeutralOrganisms)
            links.getRandomNeutralOrganisms = [game, organismOf](fg::GameObject* parent, fg::Vec2 at) {
                return organismOf(game->GetRandomNeutralOrganisms(parent, at));
            };
        // Relies on the background manager having been resolved above; without it the game
        // service's dragon links are left untouched.
        if (BackGroupManager* sky = links.backGroupManager) {
            if (!game->links.startDragon) game->links.startDragon = [sky] { sky->PlayDragonAnimation(); };
            if (!game->links.stopDragon) game->links.stopDragon = [sky] { sky->StopDragonAnimation(); };
        }
    }
    if (users) {
        if (!links.clearSandBoxItems) links.clearSandBoxItems = [users] { users->ClearItemData(true); };
        if (!links.level) links.level = [users] { return users->GetLevel(); };
        if (!links.playerRecordText) links.playerRecordText = [users] { return users->RecordTextToSave(); };
    }
    // The hero, until the player manager offers its own: the "Player" object under it.
    if (ManagerBase* players = launcher->FindManager("PlayerManager")) {
        fg::GameObject* root = players->gameObject();
        // Searches by name at every call, so a hero created or replaced after wiring is found.
        // Only the manager's root object is fixed here.
        auto hero = [root]() -> fg::GameObject* { return root ? root->FindDeep("Player") : nullptr; };
        if (!links.heroPosition)
            links.heroPosition = [hero] {
                fg::GameObject* h = hero();
                // With no hero the position is a default Vec2, which callers can't tell from a
                // hero standing there.
                return h ? h->Position() : fg::Vec2{};
            };
        // Copies whatever heroPosition holds now, including one set beforehand, so it has to
        // follow the assignment above. Replacing heroPosition later does not change heroCentre.
        if (!links.heroCentre) links.heroCentre = links.heroPosition;
        if (!links.placeHero)
            links.placeHero = [hero](fg::Vec2 at) {
                // Does nothing while there is no hero, so the requested position is not
                // remembered.
                if (fg::GameObject* h = hero()) h->SetPosition(at);
            };
    }
    // Stands outside the player block because it needs only the launcher, which is known to exist
    // here.
    if (!links.setCameraNumericBoundaries)
        links.setCameraNumericBoundaries = [launcher](float top, float bottom) {
            launcher->SetCameraNumericBoundaries(top, bottom);
        };
}

}  // namespace ferngrit
