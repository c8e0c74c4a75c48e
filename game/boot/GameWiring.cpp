/*
 * Connects services, managers and link tables to one another, so that each reaches its peers
 * through callbacks and pointers. WireGame looks every peer up once into Peers, and the Wire
 * functions then fill the slots. Most slots are filled only when empty, so a value set earlier
 * wins; the world's game state stream, the guide's fields and the sound links are assigned every
 * time. The callbacks hold plain pointers, so the services and managers must outlive their use.
 * StartFacade is a separate, later step that creates the analytics and joins the ads component to
 * the player's record.
 */
#include "game/boot/GameWiring.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "game/ads/BMSService.h"
#include "game/ads/SDKAnalytics.h"
#include "game/ads/SDKManager.h"
#include "game/audio/SoundDirector.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/NeutralOrganism.h"
#include "game/creatures/OrganismBase.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/creatures/WonderGesture.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/shell/PoolManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/dialogs/UI_GiftMenu.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/wheel/TurntableService.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseItem.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldWiring.h"

namespace ferngrit {

namespace {

// The first value wins: if the link already holds something, the new one is discarded. This lets a
// caller install its own link before the wiring runs, and makes repeated wiring harmless for these
// slots.
template <typename F, typename G>
void SetIfEmpty(F& link, G&& fill) {
    if (!link) link = std::forward<G>(fill);
}

// Every peer, looked up once.
struct Peers {
    // None of these pointers is owned. A peer that the launcher lacks stays null, so each user
    // tests it either before filling a link or inside the callback.
    GameLanuncher& launcher;
    fg::Scene* scene = nullptr;
    BMSService* bms = nullptr;
    BirthService* births = nullptr;
    GameService* game = nullptr;
    GrowthService* growth = nullptr;
    GuideService* guide = nullptr;
    ItemService* items = nullptr;
    LanguageService* language = nullptr;
    MapService* maps = nullptr;
    SkinServices* skins = nullptr;
    TurntableService* wheel = nullptr;
    UserDataService* users = nullptr;
    BackGroupManager* sky = nullptr;
    MapManager* map = nullptr;
    PlayerManager* players = nullptr;
    PoolManager* pools = nullptr;
    UIManager* ui = nullptr;

    // Has to run after the services and managers are registered, because a lookup that misses here
    // is not repeated.
    explicit Peers(GameLanuncher& l) : launcher(l), scene(l.scene()) {
        bms = Find<BMSService>();
        births = Find<BirthService>();
        game = Find<GameService>();
        growth = Find<GrowthService>();
        guide = Find<GuideService>();
        items = Find<ItemService>();
        language = Find<LanguageService>();
        maps = Find<MapService>();
        skins = Find<SkinServices>();
        wheel = Find<TurntableService>();
        users = Find<UserDataService>();
        sky = Manager<BackGroupManager>();
        map = Manager<MapManager>();
        players = Manager<PlayerManager>();
        pools = Manager<PoolManager>();
        ui = Manager<UIManager>();
    }
    // Services are looked up by kClassName and managers, below, by kTypeName, so asking for the
    // wrong sort fails to compile unless the type has both. An object of another type registered
    // under the name gives null through the cast.
    template <typename T>
    T* Find() const {
        return dynamic_cast<T*>(launcher.FindService(T::kClassName));
    }
    template <typename T>
    T* Manager() const {
        return dynamic_cast<T*>(launcher.FindManager(T::kTypeName));
    }
    Player* Hero() const { return players ? players->GetPlayer() : nullptr; }
};

// Tests for the instance at the time of the call, since the links are filled before StartFacade
// creates the analytics. An event sent before then is dropped.
void GaEvent(const std::string& name) {
    if (SDKAnalytics::Ins) SDKAnalytics::Ins->GAEvent(name);
}

// Works in both directions: it fills the world's links from the peers, then gives the peers a
// pointer back to the links. Slots whose peer is missing stay empty, so callers must test them
// before use.
void WireWorld(const Peers& p, WorldLinks& links) {
    FillEngineLinks(links, p.scene, p.launcher.Context());
    if (!links.camera) links.camera = p.launcher.mainCamera;
    if (!links.mapService) links.mapService = p.maps;
    if (!links.growthService) links.growthService = p.growth;
    if (!links.birthService) links.birthService = p.births;
    if (!links.backGroupManager) links.backGroupManager = p.sky;
    // Goes through the link and not through Peers, so a service placed in the links beforehand
    // gets its back pointer too. The links object must outlive these services.
    if (links.mapService && !links.mapService->links) links.mapService->links = &links;
    if (links.growthService && !links.growthService->links) links.growthService->links = &links;
    if (links.birthService && !links.birthService->links) links.birthService->links = &links;
    if (links.backGroupManager && !links.backGroupManager->links) links.backGroupManager->links = &links;

    MapManager* map = links.mapManager;
    if (ItemService* items = p.items) {
        SetIfEmpty(links.getItemConfig, [items](int id) { return items->GetItemConfig(id); });
        SetIfEmpty(links.getBlockSprite, [items](int key) { return items->GetBlockSprite(key); });
        SetIfEmpty(links.getBlock, [items](int id) { return items->GetBlock(id); });
        // GetItem yields a game object while the world wants the component; the result is null if
        // either is missing.
        SetIfEmpty(links.getItem, [items](int id, fg::Vec2 at, bool isThrow) -> BaseItem* {
            fg::GameObject* o = items->GetItem(id, at, isThrow);
            return o ? o->GetComponent<BaseItem>() : nullptr;
        });
        SetIfEmpty(links.itemLying, [items](BaseItem* item) { items->NoteLying(item); });
        SetIfEmpty(links.dropItem, [items](int id, fg::Vec2 at) { return items->DropItem(id, at); });
        // Reads the map's field on each call, so a root created or replaced after the wiring is
        // still found.
        if (!items->links.mapRoot && map) items->links.mapRoot = [map] { return map->mapRoot; };
        SetIfEmpty(items->links.initItem, [](fg::GameObject* o, const ItemConfig& config, bool isThrow) {
            if (auto* item = o ? o->GetComponent<BaseItem>() : nullptr) item->Init(config, isThrow);
        });
    }
    if (PoolManager* pools = p.pools) {
        // The world names pools by text. A name that matches no pool type gives null instead of an
        // object.
        SetIfEmpty(links.getPooled,
                   [pools](const std::string& kind, fg::GameObject* parent) -> fg::GameObject* {
                       auto type = PoolTypeFromName(kind);
                       return type ? pools->Get(*type, parent) : nullptr;
                   });
        SetIfEmpty(links.recycle, [pools](fg::GameObject* o) { pools->Recycle(o); });
    }
    if (GameService* game = p.game) {
        SetIfEmpty(links.isSandBox, [game] { return game->isSandBox; });
        SetIfEmpty(links.isProcessing, [game] { return game->IsProcessing(); });
        SetIfEmpty(links.isNotStarted, [game] { return game->IsNotStarted(); });
        // Adapts the game's enum stream to a stream of int. Each subscriber gets a subscription of
        // its own on the game's stream, and its handle is returned, so ending it detaches from the
        // source. Unlike its neighbours, this link is replaced on every wiring.
        links.gameStateChanged = fg::Observable<int>([game](std::function<void(const int&)> observer) {
            return game->gameStateChange.Subscribe(
                [observer](const eGameState& s) { observer(static_cast<int>(s)); });
        });
        SetIfEmpty(links.gameFinished, [game](bool win) { game->GameFinished(win); });
        // Points at the game service's own table, so later changes to it are seen here.
        if (!links.organismConfigs) links.organismConfigs = &game->organismConfigs;
        auto organismOf = [](fg::GameObject* o) { return o ? o->GetComponent<OrganismBase>() : nullptr; };
        SetIfEmpty(links.getRandomMonster, [game, organismOf](fg::GameObject* parent, fg::Vec2 at) {
            return organismOf(game->GetRandomMonster(parent, at));
        });
        SetIfEmpty(links.getRandomNeutralOrganisms, [game, organismOf](fg::GameObject* parent, fg::Vec2 at) {
            return organismOf(game->GetRandomNeutralOrganisms(parent, at));
        });
    }
    if (UserDataService* users = p.users) {
        SetIfEmpty(links.clearSandBoxItems, [users] { users->ClearItemData(true); });
        SetIfEmpty(links.level, [users] { return users->GetLevel(); });
        SetIfEmpty(links.playerRecordText, [users] { return users->RecordTextToSave(); });
    }
    // The "Player" object under the player manager; the player manager gives the hero's own answers.
    fg::GameObject* heroRoot = p.players ? p.players->gameObject() : nullptr;
    // Searches for the object on every call, because the hero may not exist yet when the wiring
    // runs. Without one, the answer is a default Vec2, which a caller cannot tell from a real
    // position.
    SetIfEmpty(links.heroPosition, [heroRoot] {
        fg::GameObject* o = heroRoot ? heroRoot->FindDeep("Player") : nullptr;
        return o ? o->Position() : fg::Vec2{};
    });
    // Copies the position link, so it must come after that link is filled. A heroPosition replaced
    // later does not change heroCentre.
    SetIfEmpty(links.heroCentre, links.heroPosition);
    SetIfEmpty(links.placeHero, [heroRoot](fg::Vec2 at) {
        if (fg::GameObject* o = heroRoot ? heroRoot->FindDeep("Player") : nullptr) o->SetPosition(at);
    });
    // Callbacks capture this address and not p, because Peers is a local of WireGame and is gone
    // by the time they run.
    GameLanuncher* launcher = &p.launcher;
    SetIfEmpty(links.setCameraNumericBoundaries,
               [launcher](float top, float bottom) { launcher->SetCameraNumericBoundaries(top, bottom); });
    if (links.birthService && !links.birthService->setNewborn)
        links.birthService->setNewborn = NeutralOrganism::SetUpNewborn;
}

// Fills the creatures' links and also two things outside them: the player manager's game service
// and the opener of each gesture.
void WireCreatures(const Peers& p, CreatureLinks& links) {
    if (!links.userDataService) links.userDataService = p.users;
    if (!links.skinServices) links.skinServices = p.skins;
    if (!links.cameraFollow) links.cameraFollow = p.launcher.cameraFollow;
    GameLanuncher* launcher = &p.launcher;
    SetIfEmpty(links.cameraToTarget, [launcher](fg::Vec2 at) { launcher->CaemraToTarget(at); });
    SetIfEmpty(links.gaEvent, GaEvent);
    // Without a guide service the link stays empty instead of answering false, so its users have
    // to allow for that.
    if (GuideService* guide = p.guide) SetIfEmpty(links.guideHolds, [guide] { return guide->IsGuideIng(); });
    if (p.players && !p.players->gameService) p.players->gameService = p.game;
    // The ownership notice opens from the hidden gesture.
    if (p.scene && p.ui) {
        UIManager* ui = p.ui;
        // Only gestures in the scene at this moment get an opener; one created later is not
        // reached.
        for (WonderGesture* g : p.scene->Root()->GetComponentsInChildren<WonderGesture>(true))
            SetIfEmpty(g->open, [ui] { ui->OpenWindows("UI_Ownership"); });
    }
}

// Without a user service there is nothing to fill. Otherwise the links are filled even when the
// game or item service is missing, and then answer false or null or do nothing, so the record can
// call them without testing the peers.
void WireRecord(const Peers& p) {
    UserDataService* users = p.users;
    if (!users) return;
    UserDataService::Links& links = users->links;
    GameService* game = p.game;
    SetIfEmpty(links.isSandBox, [game] { return game && game->isSandBox; });
    ItemService* items = p.items;
    SetIfEmpty(links.getItemConfig, [items](int id) { return items ? items->GetItemConfig(id) : nullptr; });
    SetIfEmpty(links.dropAtHero, [users, items](int id) {
        if (!items) return;
        // The position link is read when the drop happens, so it may be filled after this wiring.
        // If it is empty, the item goes to a default Vec2.
        fg::Vec2 at = users->links.heroPosition ? users->links.heroPosition() : fg::Vec2{};
        fg::GameObject* o = items->GetItem(id, at, false);
        // The item appears on the hero's own spot, so it is marked to wait until he has left it.
        if (auto* item = o ? o->GetComponent<BaseItem>() : nullptr) item->waitsForHeroToLeave = true;
    });
    SetIfEmpty(links.gaEvent, GaEvent);
    SetIfEmpty(links.fireLevelEvent, [] {
        if (SDKAnalytics::Ins) SDKAnalytics::Ins->Fire_LevelEvent();
    });
}

// Missing peers turn most of these links into calls that do nothing; stopDragon alone stays empty
// when there is no sky manager.
void WireGameState(const Peers& p) {
    GameService* game = p.game;
    if (!game) return;
    GameService::Links& links = game->links;
    UIManager* ui = p.ui;
    SetIfEmpty(links.openScreen, [ui](const std::string& s) {
        if (ui) ui->OpenWindows(s);
    });
    SetIfEmpty(links.closeScreen, [ui](const std::string& s) {
        if (ui) ui->CloseWindows(s);
    });
    UserDataService* users = p.users;
    // Without a record the game counts as being at level 1, the first one a start may name.
    SetIfEmpty(links.level, [users] { return users ? users->GetLevel() : 1; });
    SetIfEmpty(links.checkOnReSetGuideStep, [users] {
        if (users) users->CheckOnReSetGuideStep();
    });
    PoolManager* pools = p.pools;
    SetIfEmpty(links.getPooled,
               [pools](ePoolType kind, fg::GameObject* parent, fg::Vec2 at) -> fg::GameObject* {
                   return pools ? pools->Get(kind, parent, at) : nullptr;
               });
    if (BackGroupManager* sky = p.sky) {
        SetIfEmpty(links.stopDragon, [sky] { sky->StopDragonAnimation(); });
    }
}

// Uses two patterns. Links inside an if on their peer stay empty when that peer is missing, while
// the hero's links are always filled and fall back to a neutral answer, so the HUD may call them
// before a hero exists.
void WireHud(const Peers& p, HudLinks& l) {
    if (!l.userDataService) l.userDataService = p.users;
    if (GameService* game = p.game) {
        SetIfEmpty(l.isSandBox, [game] { return game->isSandBox; });
        SetIfEmpty(l.isProcessing, [game] { return game->IsProcessing(); });
        SetIfEmpty(l.gameStateChange, [game] { return game->SubOnGameStateChange(); });
    }
    if (GuideService* guide = p.guide) SetIfEmpty(l.guideHolds, [guide] { return guide->IsGuideIng(); });
    if (BackGroupManager* sky = p.sky) {
        SetIfEmpty(l.isDay, [sky] { return sky->isDay(); });
        SetIfEmpty(l.hour, [sky] { return sky->GetThatDayTime(); });
        SetIfEmpty(l.day, [sky] { return sky->GetTotalDay(); });
        SetIfEmpty(l.setNextDayTime, [sky](float hour) { sky->SetTime(hour); });
    }
    PlayerManager* players = p.players;
    // Asks the manager on each call, so the HUD follows a hero who is created or replaced after
    // the wiring.
    auto player = [players]() -> Player* { return players ? players->GetPlayer() : nullptr; };
    MapService* maps = p.maps;
    MapManager* mapManager = p.map;
    // The two saves are independent: with no hero or map service the reset point is skipped, but
    // the map is still saved.
    SetIfEmpty(l.saveSleepPoint, [player, maps, mapManager] {
        Player* hero = player();
        if (maps && hero) maps->SavePlayerResetPoint(hero->gameObject()->Position());
        if (mapManager) mapManager->SaveCurrentMap();
    });
    if (mapManager) {
        SetIfEmpty(l.openedRandomBlocks, [mapManager] { return mapManager->currentRandomBlockCount; });
        SetIfEmpty(l.randomBlockStream, [mapManager] { return mapManager->SubLastRandomBlockCount(); });
    }
    // Converts the screen point with the hero's own camera before judging the distance. False also
    // covers a missing hero or camera, so it does not mean that the tap is in reach.
    SetIfEmpty(l.tapTooFar, [player](fg::Vec2 screen) {
        Player* hero = player();
        return hero && hero->mainCamera &&
               hero->Aim(hero->mainCamera->ScreenToWorld(screen)) == TapAim::TooFar;
    });
    // Adds the centre offset to the object's position: at (3, 5) with an offset of (0, 1) the
    // centre is (3, 6).
    SetIfEmpty(l.heroCenter, [player]() -> fg::Vec2 {
        Player* hero = player();
        return hero ? hero->gameObject()->Position() + hero->roleCenterUpOffset : fg::Vec2{};
    });
    // Falls back to a unit vector along positive x, so a caller always has a direction to work
    // with, never a zero one.
    SetIfEmpty(l.heroFacing, [player]() -> fg::Vec2 {
        Player* hero = player();
        return hero ? hero->GetDirction() : fg::Vec2{1, 0};
    });
    SetIfEmpty(l.heroAtWorkbench, [players] { return players && players->PlayerInWorkbench(); });
    SetIfEmpty(l.heroTap, [player](fg::Vec2 at, bool place) {
        if (Player* hero = player())
            hero->HandleTap(at, place ? Player::TapUse::Place : Player::TapUse::Break);
    });
    SetIfEmpty(l.heroInReach, [player](fg::Vec2 at) {
        Player* hero = player();
        return hero && hero->InTapReach(at);
    });
    // An empty optional means that there is no hero or camera to convert with, which keeps that
    // case apart from a real point at the screen's origin.
    SetIfEmpty(l.worldToScreen, [player](fg::Vec2 at) -> std::optional<fg::Vec2> {
        Player* hero = player();
        if (!hero || !hero->mainCamera) return std::nullopt;
        return hero->mainCamera->WorldToScreen(at);
    });
    if (ItemService* items = p.items) {
        // The push is applied to the object just obtained; if no item comes back, the throw does
        // nothing.
        SetIfEmpty(l.throwItem, [items](int id, fg::Vec2 at, fg::Vec2 push) {
            fg::GameObject* o = items->GetItem(id, at, true);
            if (auto* item = o ? o->GetComponent<BaseItem>() : nullptr) item->AddForce(push);
        });
        SetIfEmpty(l.itemConfig, [items](int id) { return items->GetItemConfig(id); });
        // Takes two steps, because sprites are keyed by the config's BlockSpriteIndex and not by
        // the item id. An id without a config gives null.
        SetIfEmpty(l.itemSprite, [items](int id) -> const fg::Sprite* {
            const ItemConfig* c = items->GetItemConfig(id);
            return c ? items->GetBlockSprite(c->BlockSpriteIndex) : nullptr;
        });
        // Hands out the address of the service's own list, so nothing is copied and the pointer is
        // good only while the service lives.
        SetIfEmpty(l.recipes, [items] { return &items->itemCompositesConfigs; });
    }
    if (LanguageService* language = p.language) {
        // An empty argument selects the plain lookup, so a text cannot be given an empty string as
        // its argument through this link.
        SetIfEmpty(l.text, [language](int id, const std::string& arg) {
            if (arg.empty()) return language->GetLanguage(id);
            return language->GetLanguage(id, {LanguageArg{arg}});
        });
        // Item names sit under text keys built from the id: item 12 is looked up as "item_12".
        SetIfEmpty(l.itemName, [language](int itemID) {
            return language->GetLanguage("item_" + std::to_string(itemID));
        });
    }
    // The facade is initialised after this hook; it is looked up when called.
    SetIfEmpty(l.showRewardedAds, [](std::function<void()> success) {
        if (SDKManager::Ins) SDKManager::Ins->ShowRewardedAds(std::move(success));
    });
    SetIfEmpty(l.gaEvent, [](const std::string& name) {
        if (SDKManager::Ins) SDKManager::Ins->GAEvent(name);
    });
    // The cast makes this a no-op for a null screen or one of another type.
    SetIfEmpty(l.setGiftType, [](UIBase* screen, int giftType) {
        if (auto* gift = dynamic_cast<UI_GiftMenu*>(screen)) gift->giftType = giftType;
    });
}

// Sets pointers directly on the services. Except for the guide, a pointer that is already set is
// kept.
void WireServices(const Peers& p) {
    if (BMSService* bms = p.bms) {
        if (!bms->gameService) bms->gameService = p.game;
        if (!bms->userDataService) bms->userDataService = p.users;
    }
    if (ItemService* items = p.items; items && !items->poolManager) items->poolManager = p.pools;
    if (SkinServices* skins = p.skins; skins && !skins->userDataService) skins->userDataService = p.users;
    if (TurntableService* wheel = p.wheel) {
        if (!wheel->itemService) wheel->itemService = p.items;
        if (!wheel->userDataService) wheel->userDataService = p.users;
        if (SkinServices* skins = p.skins; skins && !wheel->skinIcon)
            wheel->skinIcon = [skins](SkinType type, int number) -> const fg::Sprite* {
                // The sign is tested before the cast, since a negative number would turn into a
                // huge index. With four icons, 3 gives the last one, while 4 and -1 give null.
                auto icons = skins->GetSkinSprites(type);
                return number >= 0 && static_cast<size_t>(number) < icons.size()
                           ? icons[static_cast<size_t>(number)]
                           : nullptr;
            };
    }
    if (GuideService* guide = p.guide) {
        // These fields are overwritten on each wiring, with null if the peer is missing, so values
        // set beforehand do not survive.
        guide->gameService = p.game;
        guide->userDataService = p.users;
        // Points into the user service's own member, so it follows changes to the record and must
        // not be used after the service is gone.
        guide->userData = p.users ? &p.users->userData : nullptr;
        guide->uIManager = p.ui;
        guide->mapManager = p.map;
        guide->playerManager = p.players;
        guide->itemService = p.items;
    }
}

void WireSound(const Peers& p) {
    SoundDirector* sounds = p.scene ? p.scene->Service<SoundDirector>() : nullptr;
    if (!sounds) return;
    // Starts from empty links and passes them over as a whole, so callbacks whose peer is missing
    // are left empty.
    SoundDirector::Links links;
    if (GameService* game = p.game) {
        links.isNotStarted = [game] { return game->IsNotStarted(); };
        links.isSandBox = [game] { return game->isSandBox; };
    }
    if (BackGroupManager* sky = p.sky) links.isDay = [sky] { return sky->clock.IsDay(); };
    links.ads = p.scene->Root()->GetComponentInChildren<SDKManager>(true);
    sounds->SetLinks(std::move(links));
}

}  // namespace

// Runs as the launcher's onRegistered hook. A link table that the scene does not offer is skipped,
// while the last four steps work on the services themselves and run regardless.
void WireGame(GameLanuncher& launcher) {
    Peers p(launcher);
    if (!p.scene) return;
    if (WorldLinks* world = p.scene->Service<WorldLinks>()) WireWorld(p, *world);
    if (CreatureLinks* creatures = p.scene->Service<CreatureLinks>()) WireCreatures(p, *creatures);
    if (HudLinks* hud = p.scene->Service<HudLinks>()) WireHud(p, *hud);
    WireRecord(p);
    WireGameState(p);
    WireServices(p);
    WireSound(p);
}

// Needs a launcher that already has its context and services. The order matters: analytics is
// bound and published first, the ads component then gets its callbacks and is initialised, and
// analytics is initialised last, even when the scene has no ads component.
void StartFacade(GameLanuncher& launcher) {
    GameContext* context = launcher.Context();
    auto analytics = std::make_shared<SDKAnalytics>();
    analytics->Bind(dynamic_cast<UserDataService*>(launcher.FindService(UserDataService::kClassName)),
                    *context);
    // Event logging is switched on by this setting or by the ads component's flag further down;
    // neither of them switches it off.
    if (context->settings && context->settings->GetBool("log_ga_event")) analytics->logGAEvent = true;
    // The launcher shares ownership from here on, which keeps the plain pointer captured by
    // sendNamedEvent below valid after this function returns.
    launcher.analytics = analytics;

    fg::Scene* scene = launcher.scene();
    auto* sdk = scene ? scene->Root()->GetComponentInChildren<SDKManager>(true) : nullptr;
    launcher.sDKManager = sdk;
    if (sdk) {
        // The ad half counts views on the record; the analytics half sends its named events.
        if (sdk->logGAEvent) analytics->logGAEvent = true;
        SDKAnalytics* a = analytics.get();
        sdk->sendNamedEvent = [a](const std::string& name) { a->SendNamedEvent(name); };
        if (auto* u = dynamic_cast<UserDataService*>(launcher.FindService(UserDataService::kClassName))) {
            // The two counters are handed out by address so that the ads side can change the
            // record in place; createTime is returned as a value. Changed counts reach storage
            // through the save callback.
            sdk->adViewRecord.rewardVideoShowCount = [u] { return &u->userData.rewardVideoShowCount; };
            sdk->adViewRecord.intersitialShowCount = [u] { return &u->userData.intersitialShowCount; };
            sdk->adViewRecord.createTime = [u] { return u->userData.createTime; };
            sdk->adViewRecord.save = [u] { u->SaveUserData(); };
        }
        // Comes after the callbacks are set, so they are available from the start of the
        // component's initialisation.
        sdk->Init();
    }
    analytics->Init();
}

}  // namespace ferngrit
