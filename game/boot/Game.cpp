/*
 * Boots the game scene, equips its launcher, turns a start text into a running game and reports
 * live state as JSON. BootGame is the main path: it creates the scene from its template, finds the
 * launcher in it, lets InstallGame store the hooks, then calls StartUp, so everything the hooks
 * look for has to exist by then. StartWhenLoaded comes after it and either starts at once or waits
 * for the launcher's loaded signal. DumpState only reads, and finds its sources through the
 * launcher, the scene and the engine.
 */
#include "game/boot/Game.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/AdsComponents.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/SoundDirector.h"
#include "game/boot/GameWiring.h"
#include "game/boot/ServiceList.h"
#include "game/config/GameLayers.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/ShellComponents.h"
#include "game/ui/ScreenComponents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UI_LoadingMenu.h"
#include "game/ui/dialogs/DialogScreens.h"
#include "game/ui/guide/GuideScreens.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/HudScreens.h"
#include "game/ui/menu/MenuScreens.h"
#include "game/ui/sandbox/SandboxScreens.h"
#include "game/ui/skins/SkinScreens.h"
#include "game/ui/wheel/WheelScreens.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/MapManager.h"
#include "game/world/WorldComponents.h"
#include "game/world/WorldStart.h"

namespace ferngrit {

namespace {

// Owns the game's one set of HUD links (a scene service while it lives).
class GameLinks : public fg::Component {
    FG_COMPONENT(GameLinks)
  public:
    GameLinks() = default;
    // A copy gets links of its own.
    GameLinks(const GameLinks& other) : fg::Component(other) {}
    // The scene keeps a plain pointer to hud, so it has to be cleared before this component goes.
    // The comparison stops a copy, whose own links were never registered, from removing the links
    // still in use.
    void OnDestroy() override {
        if (scene() && scene()->Service<HudLinks>() == &hud) scene()->SetService<HudLinks>(nullptr);
    }
    // Held by value, so the address given to the scene stays good for as long as the component
    // exists.
    HudLinks hud;
};

}  // namespace

void RegisterGameComponents(fg::ComponentRegistry& registry) {
    RegisterShellComponents(registry);
    RegisterScreenComponents(registry);
    RegisterAdsComponents(registry);
    RegisterAudioComponents(registry);
    RegisterWorldComponents(registry);
    RegisterCreatureComponents(registry);
    RegisterSandboxScreens(registry);
    RegisterMenuScreens(registry);
    RegisterDialogScreens(registry);
    RegisterSkinScreens(registry);
    RegisterWheelScreens(registry);
    RegisterHudScreens(registry);
    RegisterGuideScreens(registry);
}

// WireGame and StartFacade are only stored here, not run; the launcher calls them later, once
// there are services to connect. That is why this must come before StartUp.
void InstallGame(GameLanuncher& launcher) {
    launcher.serviceFactories = GameServiceFactories();
    launcher.managerOrder = GameManagerOrder();
    // HudLinks already present in the scene are kept, so calling this twice adds no second
    // GameLinks, and links filled in beforehand survive.
    if (fg::Scene* scene = launcher.scene(); scene && !scene->Service<HudLinks>()) {
        auto* links = launcher.gameObject()->AddComponent<GameLinks>();
        scene->SetService<HudLinks>(&links->hud);
    }
    launcher.onRegistered = WireGame;
    launcher.initFacade = StartFacade;
    InstallLoadingBar(launcher);
}

// Both hooks share launcher.loadingMenu: the first sets it, the second uses it. The search waits
// until the hook runs, so the bar's template may be created at any point before that.
void InstallLoadingBar(GameLanuncher& launcher) {
    launcher.initLoadingBar = [](GameLanuncher& l) {
        fg::Scene* scene = l.scene();
        l.loadingMenu = scene ? scene->Root()->GetComponentInChildren<UI_LoadingMenu>(true) : nullptr;
        if (l.loadingMenu) l.loadingMenu->Init(&l);
    };
    // With no bar found, or before initLoadingBar has run, the names are dropped silently.
    launcher.showStalled = [](GameLanuncher& l, const std::string& names) {
        if (l.loadingMenu) l.loadingMenu->ShowStalled(names);
    };
}

// The templates listed are the three that BootGame instantiates, so a change to either place
// concerns the other. A missing GameScene ends the boot, while the other two only log an error
// there, yet all count as required here.
std::vector<std::string> CoreAssets() {
    return {"templates/GameScene.json", "templates/UI_LoadingMenu.json", "templates/UI_StorageNotice.json",
            "tables/language.json"};
}

// Failing to create GameScene or to find its launcher logs an error and returns without calling
// StartUp. A missing loading bar or storage notice is logged too, but the boot goes on.
void BootGame(fg::Engine& engine) {
    NameGameLayers();  // before any template names a layer
    RegisterGameComponents(engine.registry());
    fg::GameObject* root = engine.assets().Instantiate("GameScene", engine.scene());
    if (!root) {
        fg::log::Error("BootGame: the template GameScene could not be created");
        return;
    }
    auto* launcher = root->GetComponentInChildren<GameLanuncher>(true);
    if (!launcher) {
        fg::log::Error("BootGame: GameScene has no GameLanuncher");
        return;
    }
    // The loading bar is its own template, shown above the canvas's layer roots.
    fg::GameObject* loadingRoot = root->FindDeep("LoadingRoot");
    // Without a LoadingRoot object, both templates go under the scene object itself, where the
    // loading bar hook's search from the scene root still finds the bar.
    if (!engine.assets().Instantiate("UI_LoadingMenu", engine.scene(), loadingRoot ? loadingRoot : root))
        fg::log::Error("BootGame: the template UI_LoadingMenu could not be created");
    if (!engine.assets().Instantiate("UI_StorageNotice", engine.scene(), loadingRoot ? loadingRoot : root))
        fg::log::Error("BootGame: the template UI_StorageNotice could not be created");
    // The launcher takes ownership of the context. It is set before StartUp because WireWorld
    // passes it on and StartFacade dereferences it.
    launcher->SetOwnedContext(std::make_unique<GameContext>(GameContext::FromEngine(engine)));
    InstallGame(*launcher);
    // WireSound asks the scene for a SoundDirector and quietly leaves sound unlinked if there is
    // none, so this object is made before StartUp runs the wiring.
    engine.scene().CreateObject("GameSounds", root)->AddComponent<SoundDirector>();
    launcher->StartUp();
}

// A service, manager or hero that is absent leaves its whole section out, so a reader must test
// for keys instead of expecting nulls. With no launcher, only timeScale and audio are written.
// Keys keep the order in which they are added.
nlohmann::ordered_json DumpState(fg::Engine& engine) {
    nlohmann::ordered_json j;
    GameLanuncher* launcher = GameLanuncher::Ins();
    if (launcher) {
        nlohmann::ordered_json l;
        l["servicesDone"] = launcher->serviceAsyncLoadDoneCount;
        l["managersDone"] = launcher->managerAsyncLoadDoneCount;
        l["allProgramLoadDone"] = launcher->allProgramLoadDone;
        nlohmann::ordered_json waiting = nlohmann::ordered_json::array();
        for (const std::string& n : launcher->NotDone()) waiting.push_back(n);
        l["notDone"] = waiting;
        j["launcher"] = l;

        if (auto* game = dynamic_cast<GameService*>(launcher->FindService(GameService::kClassName))) {
            nlohmann::ordered_json g;
            g["state"] = GameStateName(game->gameState);
            g["isSandBox"] = game->isSandBox;
            g["isWin"] = game->isWin;
            g["gameTime"] = game->gameTime;
            j["game"] = g;
        }
        if (auto* users = dynamic_cast<UserDataService*>(launcher->FindService(UserDataService::kClassName)))
            j["record"] = users->userData.ToJson();
        if (auto* ui = dynamic_cast<UIManager*>(launcher->FindManager(UIManager::kTypeName))) {
            nlohmann::ordered_json registered = nlohmann::ordered_json::array();
            for (const auto& entry : ui->Registered()) registered.push_back(entry.first);
            nlohmann::ordered_json open = nlohmann::ordered_json::array();
            for (const std::string& n : ui->OpenScreens()) open.push_back(n);
            j["screens"] = {{"registered", registered}, {"open", open}};
        }
        if (auto* heroes = dynamic_cast<PlayerManager*>(launcher->FindManager(PlayerManager::kTypeName));
            heroes && heroes->GetPlayer()) {
            const Player* hero = heroes->GetPlayer();
            fg::Vec2 p = hero->gameObject()->Position();
            j["hero"] = {{"x", p.x},
                         {"y", p.y},
                         {"hp", hero->currentHP},
                         {"maxHP", hero->maxHP},
                         {"isDead", hero->isDead}};
        }
        if (auto* map = dynamic_cast<MapManager*>(launcher->FindManager(MapManager::kTypeName))) {
            // Counts direct children not already marked for destruction: five children with two
            // pending give 3. A null root ends the loop at once and gives 0.
            auto live = [](fg::GameObject* root) {
                size_t n = 0;
                for (size_t i = 0; root && i < root->ChildCount(); ++i)
                    n += !root->Child(i)->IsDestroyPending();
                return n;
            };
            // Both counts stay 0 without a map root. A block must also be active to count, whereas
            // an item only has to be free of pending destruction.
            size_t blocks = 0, items = 0;
            if (map->mapRoot) {
                for (BaseBlock* b : map->mapRoot->GetComponentsInChildren<BaseBlock>())
                    blocks += b->active && !b->gameObject()->IsDestroyPending();
                for (BaseItem* i : map->mapRoot->GetComponentsInChildren<BaseItem>())
                    items += !i->gameObject()->IsDestroyPending();
            }
            nlohmann::ordered_json w;
            w["blocks"] = blocks;
            w["monsters"] = live(map->monsterRoot);
            w["animals"] = live(map->neutralRoot);
            w["droppedItems"] = items;
            // Without a sky manager, day and hour are missing but the rest of the world section is
            // still written.
            if (auto* sky =
                    dynamic_cast<BackGroupManager*>(launcher->FindManager(BackGroupManager::kTypeName))) {
                w["day"] = sky->GetTotalDay();
                w["hour"] = sky->clock.Hour();
            }
            w["openedRandomBlocks"] = map->currentRandomBlockCount;
            j["world"] = w;
        }
    }
    j["timeScale"] = engine.loop().TimeScale();
    {
        nlohmann::ordered_json a;
        fg::Audio& audio = engine.audio();
        a["device"] = audio.HasDevice();
        a["music"] = audio.CurrentMusic();
        a["paused"] = audio.Paused();
        if (auto* sounds = engine.scene().Service<SoundDirector>()) {
            a["mute"] = sounds->Choices().mute;
            a["effects"] = sounds->Choices().effects;
            a["musicOn"] = sounds->Choices().music;
        }
        j["audio"] = a;
    }
    return j;
}

namespace {

// The default level 0 is outside the playable range and so marks a request that names no level.
// ParseStart sets continueSaved only together with sandbox.
struct StartRequest {
    int level = 0;
    bool sandbox = false, continueSaved = false;
};

// "level:7" gives level 7, while "level:0", "level:21" and "level:" give nullopt. The match is
// exact, so extra spaces or other letter case are refused.
std::optional<StartRequest> ParseStart(const std::string& start) {
    StartRequest r;
    if (start == "sandbox") {
        r.sandbox = true;
    } else if (start == "sandbox:continue") {
        r.sandbox = r.continueSaved = true;
    } else if (start.rfind("level:", 0) == 0) {
        const std::string n = start.substr(6);
        // Digits only, and at most three of them, means std::stoi can neither throw nor overflow.
        // "level:007" becomes 7; "level:0007" fails the length test and leaves level at 0.
        if (!n.empty() && n.size() < 4 && n.find_first_not_of("0123456789") == std::string::npos)
            r.level = std::stoi(n);
        // Catches malformed numbers as well as those out of range, since both arrive here with a
        // level outside 1 to kLevelCount.
        if (r.level < 1 || r.level > kLevelCount) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return r;
}

}  // namespace

bool IsStartText(const std::string& start) {
    return ParseStart(start).has_value();
}

// True means the request was accepted, not that the game is running: a start that fails later,
// inside begin, is only logged.
bool StartWhenLoaded(fg::Engine& engine, const std::string& start) {
    std::optional<StartRequest> request = ParseStart(start);
    if (!request) {
        fg::log::Error("--start: expected level:N (N from 1 to {}), sandbox or sandbox:continue, got '{}'",
                       kLevelCount, start);
        return false;
    }
    const int level = request->level;
    const bool sandbox = request->sandbox, continueSaved = request->continueSaved;
    GameLanuncher* launcher = engine.scene().Root()->GetComponentInChildren<GameLanuncher>(true);
    if (launcher == nullptr) {
        fg::log::Error("--start: the game has no launcher");
        return false;
    }
    // Captures by value because it may run long after this function has returned.
    auto begin = [launcher, sandbox, continueSaved, level] {
        bool ok = sandbox ? StartSandBox(*launcher, continueSaved) : StartLevel(*launcher, level);
        if (!ok) {
            fg::log::Error("--start: the game could not be started");
            return;
        }
        // As the menu's own buttons do, the menu closes once the game runs.
        if (auto* ui = launcher->scene()->Root()->GetComponentInChildren<UIManager>(true))
            ui->CloseWindows("UI_Menu");
    };
    // If loading is already over, the loaded signal may not come again, so the start happens
    // directly.
    if (launcher->allProgramLoadDone) {
        begin();
    } else {
        // First limits this to a single start, and AddTo ties the subscription to the launcher's
        // object, whose pointer begin holds.
        launcher->SubAsyncLoaded()
            .First()
            .Subscribe([begin](const bool&) { begin(); })
            .AddTo(launcher->gameObject());
    }
    return true;
}

}  // namespace ferngrit
