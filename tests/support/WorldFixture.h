/*
 * Builds a world in memory that tests step frame by frame. WorldFiles supplies templates, tables
 * and maps as text; WorldFixture loads them into an AssetStore, builds the map manager and its
 * roots, and hands the manager and three services one shared WorldLinks. Wire fills those links
 * with lambdas over the fixture's own members, so a test changes the world's answers by setting a
 * field such as sandBox or drops. Block places blocks, Run advances the loop and Count looks at
 * what is left under a root.
 */
#pragma once
// A small world for the world's tests: the engine pieces, real physics, templates in memory, a map manager
// with its roots, and links to an in-memory catalogue, pools that clone templates, and a game state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/rx/Scheduler.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/tween/Tweens.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/config/GameLayers.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/OrganismBase.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/MapLoader.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldComponents.h"
#include "game/world/WorldLinks.h"

namespace ferngrit::test {

// A creature that counts what the world does to it.
class TestCreature : public OrganismBase {
    // The overrides call the base first, so the normal behaviour still happens and the counters
    // only record it. OnDamage is the exception: it stores the value and leaves the base's
    // handling out.
    FG_COMPONENT(TestCreature)
  public:
    int inits = 0;
    int harmStarts = 0;
    int harmStops = 0;
    std::vector<float> damage;
    void Init() override {
        OrganismBase::Init();
        ++inits;
    }
    void OnDamage(float value, fg::Vec2, float) override { damage.push_back(value); }
    void ContinuousHarm(Block_Harm* b) override {
        OrganismBase::ContinuousHarm(b);
        ++harmStarts;
    }
    void StopContinuousHarm() override {
        OrganismBase::StopContinuousHarm();
        ++harmStops;
    }
};

// Builds the JSON of a block: the component `type` with its pool name, a box collider, and a child
// with the sprite renderer. `extra` is pasted straight behind the poolType value, so it must start
// with a comma; an empty one adds nothing.
inline std::string BlockTemplate(const std::string& name, const std::string& type, const std::string& layer,
                                 const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "components": [{"type": ")" + type +
           R"(", "poolType": ")" + name + "\"" + extra +
           R"(}, {"type": "BoxCollider"}], "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer"}]}]})";
}

inline std::unique_ptr<fg::MemorySource> WorldFiles() {
    auto src = std::make_unique<fg::MemorySource>();
    // These four kinds share the plain BaseBlock component and differ only in name and pool.
    for (const char* kind : {"BaseBlock", "Block_Bed", "Block_Climb", "Block_Workbench"})
        src->Put(std::string("templates/") + kind + ".json", BlockTemplate(kind, "BaseBlock", "Block"));
    src->Put("templates/Block_Harm.json",
             BlockTemplate("Block_Harm", "Block_Harm", "Block",
                           R"(, "harmPower": 2, "harmLayer": ["Neutral", "Enemy"])"));
    src->Put("templates/Block_Tips.json", BlockTemplate("Block_Tips", "Block_Tips", "Block"));
    src->Put("templates/Block_Random.json", BlockTemplate("Block_Random", "Block_Random", "Block",
                                                          R"(, "randomBlockTemplate": "RandomContent")"));
    src->Put(
        "templates/Block_TNT.json",
        BlockTemplate(
            "Block_TNT", "Block_TNT", "TNT",
            R"(, "damagePower": 5, "TNTLayer": ["TNT"], "burstLayer": ["Block", "TNT", "Neutral", "Enemy", "Item"])"));
    src->Put("templates/BaseItem.json", R"({"name": "BaseItem", "layer": "Item", "components": [
        {"type": "BaseItem", "poolType": "BaseItem"}, {"type": "RigidBody", "fixedRotation": true},
        {"type": "BoxCollider", "size": [0.4, 0.4]}], "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer"}]}]})");
    auto creature = [](const std::string& name, const std::string& kind) {
        // rfind with start position 0 is a prefix test: Enemey_1 gives the Enemy layer,
        // Neutral_Sheep the Neutral one. The spelling has to match the pool names used below.
        const std::string layer = kind.rfind("Enemey", 0) == 0 ? "Enemy" : "Neutral";
        return R"({"name": ")" + name + R"(", "layer": ")" + layer +
               R"(", "components": [{"type": "TestCreature", "poolType": ")" + kind +
               R"(", "maxHP": 10}, {"type": "RigidBody", "fixedRotation": true}, {"type": "BoxCollider", "size": [0.8, 0.8]}]})";
    };
    src->Put("templates/Neutral_Sheep.json", creature("Sheep", "Neutral_Sheep"));
    src->Put("templates/Neutral_Chicken.json", creature("Chicken", "Neutral_Chicken"));
    src->Put("templates/Enemey_1.json", creature("Enemy_Zombie", "Enemey_1"));
    src->Put("templates/RandomContent.json",
             R"({"name": "RandomContent", "components": [{"type": "BlockObject"}],
        "children": [
          {"name": "Coin", "position": [0, 1], "layer": "Item", "components": [{"type": "BaseItem", "itemID": 401},
             {"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.4, 0.4]}]},
          {"name": "Enemy 3", "position": [1, 1], "layer": "Enemy", "components": [{"type": "TestCreature", "poolType": "Enemey_1"}]}]})");
    src->Put("templates/tree.json", R"({"name": "tree", "components": [{"type": "BlockObject"}], "children": [
        {"name": "BaseBlock", "position": [0, 0], "layer": "Block", "components": [{"type": "BaseBlock", "itemID": 6}, {"type": "BoxCollider"}]},
        {"name": "BaseBlock", "position": [0, 1], "layer": "Block", "components": [{"type": "BaseBlock", "itemID": 6}, {"type": "BoxCollider"}]},
        {"name": "BaseBlock", "position": [0, 2], "layer": "Block", "components": [{"type": "BaseBlock", "itemID": 7}, {"type": "BoxCollider"}]}]})");
    src->Put("tables/MapMineConfigs.json",
             R"({"changeChance": 12, "changeInterval": 60, "radiusFromPlayer": 6, "radiusFromBed": 3,
                 "changeMines": [12, 13, 14], "mineWeights": [60, 30, 10]})");
    src->Put(
        "tables/GrowthConfig.json",
        R"([{"type": "Neutral_Sheep", "growthTime": 120}, {"type": "Neutral_Chicken", "growthTime": 90}])");
    // Rule 1 lists 19 among its changeBlocks and rule 2 names 19 as its own block, so the two
    // entries chain.
    src->Put("tables/BlockGrowthConfig.json",
             R"([{"ID": 1, "blocks": [7], "changeInterval": 5, "changeChance": 100,
        "changeBlocks": [300, 19], "blockWeights": [50, 50]}, {"ID": 2, "blocks": [19], "changeInterval": 5}])");
    src->Put("tables/BirthConfig.json",
             R"([{"type": "Neutral_Chicken", "birthInterval": 60, "birthChance": 35},
        {"type": "Neutral_Sheep", "birthInterval": 240}, {"type": "302", "birthChance": 30}])");
    src->Put("maps/legend.json",
             R"({"cells": {".": {"kind": "empty"}, "@": {"kind": "start"}, "F": {"kind": "flag"},
        "G": {"kind": "block", "item": 0}, "D": {"kind": "block", "item": 1}, "?": {"kind": "block", "item": 5},
        "T": {"kind": "block", "item": 25}, "i": {"kind": "sign", "item": 26}, "$": {"kind": "item", "item": 401},
        "x": {"kind": "creature", "pool": "Enemey_1"}, "h": {"kind": "creature", "pool": "Neutral_Sheep"}}})");
    // The twenty maps differ only in their title. Each grid row is ten characters, and every
    // character used has an entry in legend.json above; `?` for instance is a block of item 5.
    for (int k = 0; k < 20; ++k) {
        std::string map = "title: map " + std::to_string(k) + "\nmask 0 3 0\nsign -1 0 Hello there\nmap:\n" +
                          "..........\n.i@.?$x.hF\nGGGGGGGGGG\nDDDDDDDDDD\n";
        src->Put("maps/Map_" + std::to_string(k) + ".txt", map);
    }
    return src;
}

// CanDestroy and IsCollider are ints used as flags. Both default to 1, so a bare Item(id) has both
// set and a sprite index equal to its id.
inline ItemConfig Item(int id, int canDestroy = 1, int isCollider = 1) {
    ItemConfig c;
    c.ID = id;
    c.CanDestroy = canDestroy;
    c.IsCollider = isCollider;
    c.BlockSpriteIndex = id;
    return c;
}

struct WorldFixture {
    // Declared first because the scheduler, tweens, physics and asset store are built on it.
    // Members are built in this order and destroyed in reverse, so the loop outlives them.
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::Scheduler scheduler{loop};
    fg::Tweens tweens{loop};
    fg::PhysicsWorld physics{&loop, &scene};
    fg::ComponentRegistry registry;
    std::unique_ptr<fg::AssetStore> assets;
    fg::MemoryStore store;
    fg::Random random{42};
    fg::GameObject* managerObject = nullptr;
    MapManager* map = nullptr;
    MapService mapService;
    GrowthService growth;
    BirthService birth;
    // Points at the map manager's own Links(); the three services get the same pointer.
    WorldLinks* links = nullptr;
    std::map<int, ItemConfig> items;
    std::map<int, std::vector<int>> drops;  // block item -> dropped item ids
    bool sandBox = true;
    bool processing = true;
    // Goes up by one for a win and down by one for a loss, so one of each reads 0.
    int finished = 0;
    fg::GameObject* hero = nullptr;
    OrganismAssetConfigs organisms;

    explicit WorldFixture(std::unique_ptr<fg::AssetSource> files = WorldFiles()) {
        NameGameLayers();
        // The component types are registered before the asset store is made, TestCreature among
        // them because the creature templates name it.
        fg::RegisterPhysicsComponents(registry);
        fg::RegisterRenderComponents(registry);
        RegisterWorldComponents(registry);
        registry.Register<TestCreature>();
        assets = std::make_unique<fg::AssetStore>(std::move(files), registry, &loop);
        // Destroyed objects stay in the scene until this hook flushes them at the end of the
        // frame, which is why Count has to skip pending ones.
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) { scene.FlushDestroyed(); });
        for (int id : {0, 1, 4, 6, 7, 8, 10, 12, 13, 14, 19, 22, 26, 300, 302, 401}) items[id] = Item(id);
        // Exceptions to the defaults: 11 cannot be destroyed, and 19, already added by the loop
        // above, is replaced by an entry without a collider.
        items[11] = Item(11, 0);
        items[5] = Item(5);
        items[25] = Item(25);
        items[19] = Item(19, 1, 0);
        organisms.maxNeutralOrganismCount = 100;
        organisms.maxMonsterCount = 100;

        // The roots and the inactive walls are in place under the manager before MapManager is
        // added and initialised.
        managerObject = scene.CreateObject("MapManager");
        scene.CreateObject("MonsterRoot", managerObject);
        scene.CreateObject("NeutralRoot", managerObject);
        scene.CreateObject("LeftWall", managerObject)->SetActive(false);
        scene.CreateObject("RightWall", managerObject)->SetActive(false);
        hero = scene.CreateObject("Player");
        map = managerObject->AddComponent<MapManager>();
        map->trees = {"tree"};
        // The plain pointers are filled before map->Init(), the callbacks by Wire() after it, and
        // the services are initialised only once both are there. Keep this order when adding a
        // link that an Init needs.
        links = &map->Links();
        links->scene = &scene;
        links->loop = &loop;
        links->scheduler = &scheduler;
        links->tweens = &tweens;
        links->assets = assets.get();
        links->random = &random;
        links->physics = &physics;
        links->store = &store;
        links->mapService = &mapService;
        links->growthService = &growth;
        links->birthService = &birth;
        map->Init();
        mapService.links = links;
        growth.links = links;
        birth.links = links;
        Wire();
        mapService.Init();
        growth.Init();
        birth.Init();
        loop.Frame(0.02f);  // loads arrive
    }

    // Clones the named template's prototype under `parent`. Null when the store returns no
    // template for `kind`; the item and creature callbacks below use the result directly, so their
    // templates have to exist.
    fg::GameObject* FromTemplate(const std::string& kind, fg::GameObject* parent) {
        const fg::Template* t = assets->GetTemplate(kind);
        if (t == nullptr) return nullptr;
        return scene.Instantiate(t->Prototype(), parent);
    }

    // Each lambda captures `this` and reads the members when called, so later edits to items,
    // drops or processing take effect at once. It also ties the links to this object's address:
    // the fixture must stay where it was built.
    void Wire() {
        // Null for an unknown id. std::map keeps its nodes in place, so a returned pointer stays
        // valid while other items are added.
        links->getItemConfig = [this](int id) -> const ItemConfig* {
            auto it = items.find(id);
            return it == items.end() ? nullptr : &it->second;
        };
        links->getBlock = [this](int id) { return FromTemplate(BlockPoolKind(id), map->mapRoot); };
        links->getItem = [this](int id, fg::Vec2 at, bool isThrow) -> BaseItem* {
            fg::GameObject* o = FromTemplate("BaseItem", map->mapRoot);
            o->SetPosition(at);
            auto* item = o->GetComponent<BaseItem>();
            item->Init(*links->ItemConfigOf(id), isThrow);
            return item;
        };
        // False means the id has no entry in `drops`. An entry with an empty list returns true and
        // drops nothing.
        links->dropItem = [this](int id, fg::Vec2 at) {
            auto it = drops.find(id);
            if (it == drops.end()) return false;
            for (int d : it->second) links->getItem(d, at, false);
            return true;
        };
        links->getPooled = [this](const std::string& kind, fg::GameObject* parent) {
            return FromTemplate(kind, parent);
        };
        links->isSandBox = [this] { return sandBox; };
        links->isProcessing = [this] { return processing; };
        links->isNotStarted = [this] { return !processing; };
        links->gameFinished = [this](bool win) { finished += win ? 1 : -1; };
        links->organismConfigs = &organisms;
        links->getRandomNeutralOrganisms = [this](fg::GameObject* parent, fg::Vec2 at) -> OrganismBase* {
            fg::GameObject* o = FromTemplate("Neutral_Sheep", parent);
            o->SetPosition(at);
            return o->GetComponent<OrganismBase>();
        };
        links->getRandomMonster = [this](fg::GameObject* parent, fg::Vec2 at) -> OrganismBase* {
            fg::GameObject* o = FromTemplate("Enemey_1", parent);
            o->SetPosition(at);
            return o->GetComponent<OrganismBase>();
        };
        links->heroPosition = [this] { return hero->Position(); };
        // The hero here is a bare object without a body, so its centre is its position.
        links->heroCentre = [this] { return hero->Position(); };
        links->placeHero = [this](fg::Vec2 at) { hero->SetPosition(at); };
    }

    // A block of `id` at `at` under the map root (made when missing).
    BaseBlock* Block(int id, fg::Vec2 at) {
        if (map->mapRoot == nullptr) map->mapRoot = scene.CreateObject("SandBoxMap", managerObject);
        return map->PlaceBlock(id, at);
    }

    // Rounds to the nearest whole frame, as a plain cast would cut a quotient that lands just
    // under a whole number: 0.1 s at 0.02 s gives 5 frames. A span under half a step runs none.
    void Run(float seconds, float dt = 0.02f) {
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) loop.Frame(dt);
    }

    template <typename T>
    int Count(fg::GameObject* root) const {
        // Direct children only, not deeper ones; a null root counts as 0.
        if (root == nullptr) return 0;
        int n = 0;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (!root->Child(i)->IsDestroyPending() && root->Child(i)->GetComponent<T>()) ++n;
        return n;
    }
};

}  // namespace ferngrit::test
