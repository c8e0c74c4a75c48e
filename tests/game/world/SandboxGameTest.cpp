// The whole game booted headless with the real content: a sandbox is generated, played for a few
// simulated minutes, saved when leaving to the menu, and restored with the same blocks and creatures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/boot/Game.h"
#include "game/config/GameLayers.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/OrganismBase.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/ItemService.h"
#include "game/world/MapData.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldComponents.h"
#include "game/world/WorldStart.h"

namespace ferngrit {
namespace {

// The whole game, booted as the app boots it.
GameLanuncher* Boot(fg::Engine& engine) {
    BootGame(engine);
    return engine.scene().Root()->GetComponentInChildren<GameLanuncher>(true);
}

struct Counts {
    size_t blocks = 0, monsters = 0, animals = 0;
};

Counts CountWorld(const MapManager& map) {
    Counts c;
    if (map.mapRoot)
        for (BaseBlock* b : map.mapRoot->GetComponentsInChildren<BaseBlock>())
            c.blocks += b->active && !b->gameObject()->IsDestroyPending();
    auto live = [](fg::GameObject* root) {
        size_t n = 0;
        for (size_t i = 0; root && i < root->ChildCount(); ++i) n += !root->Child(i)->IsDestroyPending();
        return n;
    };
    c.monsters = live(map.monsterRoot);
    c.animals = live(map.neutralRoot);
    return c;
}

// Tree points are four columns apart and the widest tree is seven: with the real trees, planting never
// stacks a block on another, neither in the world nor in its save.
TEST(SandboxGame, PlantedTreesNeverShareACell) {
    for (uint64_t seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        fg::Settings settings;
        fg::EngineOptions options;
        options.headless = true;
        options.draw = false;
        options.memoryStore = true;
        options.seed = seed;
        options.assetDir = FERNGRIT_ASSET_DIR;
        fg::Engine engine(options, settings);
        GameLanuncher* launcher = Boot(engine);
        ASSERT_NE(launcher, nullptr);
        for (int i = 0; i < 300 && !launcher->allProgramLoadDone; ++i) engine.Frame(1.0f / 60);
        ASSERT_TRUE(StartSandBox(*launcher, false));
        engine.Frame(1.0f / 60);
        auto* map = launcher->GetManager<MapManager>();
        std::set<std::pair<long, long>> cells;
        int stacked = 0, leaves = 0;
        for (BaseBlock* b : map->mapRoot->GetComponentsInChildren<BaseBlock>()) {
            if (!b->active || b->gameObject()->IsDestroyPending()) continue;
            fg::Vec2 p = b->gameObject()->Position();
            stacked += !cells.insert({std::lround(p.x), std::lround(p.y)}).second;
            leaves += b->itemID == 7;
        }
        EXPECT_EQ(stacked, 0);
        EXPECT_GT(leaves, 0) << "the trees are planted";
        map->SaveCurrentMap();
        const MapData& saved = launcher->GetService<MapService>()->mapData;
        std::set<std::pair<float, float>> savedCells;
        for (const MapPosition& p : saved.blockPositions) savedCells.insert({p.x, p.y});
        EXPECT_EQ(savedCells.size(), saved.blockPositions.size());
    }
}

TEST(SandboxGame, PlayedSavedAndRestored) {
    fg::Settings settings;
    fg::EngineOptions options;
    options.headless = true;
    options.draw = false;
    options.memoryStore = true;
    options.seed = 7;
    options.assetDir = FERNGRIT_BUILD_ASSET_DIR;
    fg::Engine engine(options, settings);
    GameLanuncher* launcher = Boot(engine);
    ASSERT_NE(launcher, nullptr);
    for (int i = 0; i < 300 && !launcher->allProgramLoadDone; ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(launcher->allProgramLoadDone);
    auto* map = launcher->GetManager<MapManager>();
    auto* game = launcher->GetService<GameService>();
    ASSERT_TRUE(map && game);

    ASSERT_TRUE(StartSandBox(*launcher, false));
    EXPECT_TRUE(game->IsProcessing());
    Counts started = CountWorld(*map);
    EXPECT_GT(started.blocks, 3000u);
    // Three minutes; the hero, who loses HP all the time, is fed every ten seconds so it lives through them.
    auto* heroes = launcher->GetManager<PlayerManager>();
    for (int i = 0; i < 3 * 60 * 60; ++i) {
        if (i % 600 == 0 && heroes && heroes->GetPlayer())
            heroes->GetPlayer()->currentHP = heroes->GetPlayer()->maxHP;
        engine.Frame(1.0f / 60);
    }
    EXPECT_TRUE(game->IsProcessing());
    // The clock started at noon of day 1 and ran with the game.
    auto* sky = launcher->GetManager<BackGroupManager>();
    ASSERT_NE(sky, nullptr);
    EXPECT_NEAR(sky->GetTotalDay() * 360.0f + sky->GetTotalTime(), 360.0f + 180.0f + 180.0f, 1.0f);

    // Leaving to the menu saves the world, then deletes it.
    map->SaveCurrentMap();
    Counts played = CountWorld(*map);
    game->GameNotStarted();
    engine.Frame(1.0f / 60);
    EXPECT_EQ(CountWorld(*map).blocks, 0u);
    auto text = engine.store().Get("MapData");
    ASSERT_TRUE(text);
    auto saved = MapDataFromJson(*text);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->blockIDs.size(), played.blocks);
    EXPECT_EQ(saved->monsterTypes.size(), played.monsters + played.animals);

    // Restoring keeps one block per cell (the first saved), so a world with two blocks stacked in one cell
    // comes back with one.
    std::vector<int> cellIDs;
    std::vector<MapPosition> cellPositions;
    std::set<std::pair<long, long>> cells;
    for (size_t i = 0; i < saved->blockIDs.size(); ++i) {
        const MapPosition& p = saved->blockPositions[i];
        if (!cells.insert({std::lround(p.x), std::lround(p.y)}).second) continue;
        cellIDs.push_back(saved->blockIDs[i]);
        cellPositions.push_back(p);
    }

    ASSERT_TRUE(StartSandBox(*launcher, true));
    Counts restored = CountWorld(*map);
    EXPECT_EQ(restored.blocks, cellIDs.size());
    EXPECT_EQ(restored.monsters, played.monsters);
    EXPECT_EQ(restored.animals, played.animals);
    map->SaveCurrentMap();
    auto again = MapDataFromJson(*engine.store().Get("MapData"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->blockIDs, cellIDs);
    EXPECT_EQ(again->blockPositions, cellPositions);
    EXPECT_EQ(again->monsterTypes, saved->monsterTypes);
}

}  // namespace
}  // namespace ferngrit

namespace ferngrit {
namespace {

// Dropped items lying in a sandbox stay bounded: beyond the cap (the item pool's maxCount by default)
// each new drop recycles the oldest lying one.
TEST(SandboxGame, DroppedItemsAreCappedOldestFirst) {
    fg::Settings settings;
    fg::EngineOptions options;
    options.headless = true;
    options.draw = false;
    options.memoryStore = true;
    options.seed = 7;
    options.assetDir = FERNGRIT_ASSET_DIR;
    fg::Engine engine(options, settings);
    GameLanuncher* launcher = Boot(engine);
    ASSERT_NE(launcher, nullptr);
    for (int i = 0; i < 300 && !launcher->allProgramLoadDone; ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(launcher->allProgramLoadDone);
    auto* map = launcher->GetManager<MapManager>();
    auto* items = launcher->GetService<ItemService>();
    ASSERT_TRUE(map && items);
    ASSERT_TRUE(StartSandBox(*launcher, false));
    EXPECT_EQ(items->maxLyingItems, 60);  // PoolObjectAssetConfigs: BaseItem maxCount

    auto lying = [&] {
        std::vector<fg::GameObject*> out;
        for (size_t i = 0; i < map->mapRoot->ChildCount(); ++i) {
            fg::GameObject* c = map->mapRoot->Child(i);
            if (!c->IsDestroyPending() && c->GetComponent<BaseItem>()) out.push_back(c);
        }
        return out;
    };
    std::vector<fg::GameObject*> dropped;
    for (int i = 0; i < 150; ++i) {
        dropped.push_back(items->GetItem(302, {static_cast<float>(i % 20) - 10, 30}, false));
        if (i % 10 == 0) engine.Frame(1.0f / 60);
    }
    engine.Frame(1.0f / 60);
    auto now = lying();
    EXPECT_EQ(now.size(), 60u);
    // The newest drops are the ones still lying.
    EXPECT_EQ(now.back(), dropped.back());
    EXPECT_NE(std::find(now.begin(), now.end(), dropped[149 - 59]), now.end());
    EXPECT_EQ(items->lying.Count(), 60u);

    // An item picked up leaves room: the next drop recycles nothing.
    now.front()->GetComponent<BaseItem>()->ItemOnDestroy();
    fg::GameObject* second = now[1];
    items->GetItem(302, {0, 30}, false);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(lying().size(), 60u);
    EXPECT_EQ(lying().front(), second);
    // The next one recycles the oldest still lying.
    items->GetItem(302, {1, 30}, false);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(lying().size(), 60u);
    EXPECT_NE(lying().front(), second);
    EXPECT_EQ(items->lying.Count(), 60u);
}

}  // namespace
}  // namespace ferngrit
