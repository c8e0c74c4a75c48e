/*
 * Follows a world through MapManager and MapService: it is built as a sandbox or from a level's
 * text, filled with creatures, changed, saved, restored and taken down. WorldFixture's sandBox and
 * processing flags choose the mode, and its finished counter records cleared levels. Blocks hang
 * under mapRoot while creatures hang under neutralRoot and monsterRoot, so the tests count them
 * apart. SaveCurrentMap gathers the live world into mapData and the store. To bring it back, the
 * store is linked first, then the service's Init reads the save, then LoadSandBoxMap(true) builds
 * from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/RwFileSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/storage/SqliteStore.h"
#include "game/shell/GameContext.h"
#include "game/world/BlockObject.h"
#include "game/world/Block_Tips.h"
#include "support/WorldFixture.h"

namespace ferngrit {
namespace {

using test::TestCreature;
using test::WorldFixture;

// Counts the blocks that really stand. A destroyed block stays in the tree until the frame ends,
// so those are skipped along with inactive ones. The search goes below direct children, so the
// parts of a tree count one by one, and a missing root counts as 0.
int Blocks(fg::GameObject* root) {
    if (root == nullptr) return 0;
    int n = 0;
    for (BaseBlock* b : root->GetComponentsInChildren<BaseBlock>())
        if (b->active && !b->gameObject()->IsDestroyPending()) ++n;
    return n;
}

TEST(MapManager, NewSandBoxStandsBetweenItsWalls) {
    WorldFixture w;
    // Fixed start counts, so the numbers of creatures below can be checked exactly.
    w.organisms.startCreateNeutralOrganismCount = 4;
    w.organisms.startCreateMonsterCount = 2;
    w.hero->SetPosition({0, 0});
    w.map->LoadSandBoxMap(false);
    ASSERT_NE(w.map->mapRoot, nullptr);
    EXPECT_EQ(w.map->mapRoot->name(), "SandBoxMap");
    EXPECT_EQ(w.map->deadZoneY, -40.0f);
    EXPECT_EQ(w.map->leftWall->Position(), (fg::Vec2{-40, 0}));
    EXPECT_EQ(w.map->rightWall->Position(), (fg::Vec2{40, 0}));
    EXPECT_TRUE(w.map->leftWall->activeSelf());
    EXPECT_GT(w.map->sandBoxSeed, 0.0f);
    // Terrain plus between 5 and 24 trees of three blocks each.
    int trees = 0;
    for (size_t i = 0; i < w.map->mapRoot->ChildCount(); ++i)
        trees += w.map->mapRoot->Child(i)->name() == "tree";
    EXPECT_GE(trees, 5);
    EXPECT_LE(trees, 24);
    EXPECT_GT(Blocks(w.map->mapRoot), 3000);
    // The walls stand at -40 and 40, and the whole columns strictly between them, -39 to 39, are
    // 79.
    EXPECT_EQ(w.map->organismOriginPoints.size(), 79u);
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 4u);
    EXPECT_EQ(w.map->monsterRoot->ChildCount(), 2u);
    // The hero stands on column 0, not inside it.
    fg::Vec2 top = w.map->TopOfColumnZero();
    EXPECT_EQ(w.hero->Position().x, 0.0f);
    // The bound is the higher of the column's top and 0, since the hero came from y = 0 and is
    // never moved down into a pit by this check.
    EXPECT_GE(w.hero->Position().y, 0.0f < top.y ? top.y : 0.0f);
    // Resolving a position that is already good must give it back unchanged, or the hero would
    // move on each load.
    EXPECT_EQ(w.map->ResolveHeroPosition(w.hero->Position()), w.hero->Position());
}

TEST(MapManager, SpawnPassesKeepToTheCap) {
    WorldFixture w;
    w.organisms.maxNeutralOrganismCount = 5;
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    // Two points serve five animals, so a point can be used more than once.
    w.map->organismPoints = {{1, 1}, {2, 1}};
    w.map->SpawnNeutral(4);
    // Asks for three with four already there, so the cap of 5 lets one through; the next pass adds
    // none.
    w.map->SpawnNeutral(3);
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 5u);
    w.map->SpawnNeutral(3);
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 5u);
    // A pass with no points spawns nothing.
    w.map->enemyOrganismPoints.clear();
    w.map->SpawnMonsters(3);
    EXPECT_EQ(w.map->monsterRoot->ChildCount(), 0u);
}

TEST(MapManager, CycleRebuildsPointsFromTheGroundAndSpawns) {
    WorldFixture w;
    w.organisms.neutralOrganismCycle = 2;
    w.organisms.cycleCreateNeutralOrganismrCount = 1;
    // Far longer than the run below, so no monster pass mixes into the result.
    w.organisms.monsterCycle = 100;
    w.hero->SetPosition({0, 0});
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    for (int x = -10; x < 10; ++x) w.Block(1, {static_cast<float>(x), 3});
    w.map->LoadSandBoxMap(true);  // no save: an empty sandbox with walls and cycles
    EXPECT_EQ(Blocks(w.map->mapRoot), 0);
    // The load replaced the world along with its first row of ground, so the row is laid again for
    // the cycle to find.
    for (int x = -10; x < 10; ++x) w.Block(1, {static_cast<float>(x), 3});
    // Just past one cycle of 2 seconds, so exactly one pass has run.
    w.Run(2.01f);
    EXPECT_EQ(w.map->organismPoints.size(), 20u);
    // A point lies one cell above the ground: blocks at y = 3 give points at y = 4.
    for (const auto& p : w.map->organismPoints) EXPECT_EQ(p.y, 4.0f);
    // Monsters get fewer places than animals: of the 20 columns, 13 are closed to them and 7
    // remain.
    EXPECT_EQ(w.map->enemyOrganismPoints.size(), 20u - 13u);
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 1u);
}

TEST(MapManager, OreChangeSparesBedsAndTheHero) {
    WorldFixture w;
    // With a chance of 100 any block that may change does change, so a block left as it was can
    // only have been spared by its distance.
    w.mapService.mapMineConfig.changeChance = 100;
    w.mapService.mapMineConfig.radiusFromBed = 3;
    w.mapService.mapMineConfig.radiusFromPlayer = 2;
    w.hero->SetPosition({20, 0});
    // Two cells from the bed at the origin, inside its radius of 3. The block at x = 21 is one
    // cell from the hero, inside the radius of 2, and the one at x = 10 is ten cells from both.
    BaseBlock* nearBed = w.Block(4, {2, 0});
    w.Block(22, {0, 0});
    BaseBlock* nearHero = w.Block(4, {21, 0});
    BaseBlock* free = w.Block(4, {10, 0});
    w.map->ChangeStoneToMine();
    EXPECT_EQ(nearBed->itemID, 4);
    EXPECT_EQ(nearHero->itemID, 4);
    // Which ore appears is left to chance, so any of the three will do.
    EXPECT_TRUE(free->itemID == 12 || free->itemID == 13 || free->itemID == 14) << free->itemID;
    EXPECT_EQ(free->Position(), (fg::Vec2{10, 0}));
}

TEST(MapManager, SaveAndRestoreThroughTheRealStore) {
    std::string dir = std::string(FERNGRIT_TEST_TMP) + "/world_save";
    std::filesystem::create_directories(dir);
    // A database left by an earlier run would bring its old save into this one.
    std::filesystem::remove(dir + "/kv.db");
    auto sqlite = fg::SqliteStore::Open(dir + "/kv.db");
    ASSERT_TRUE(sqlite);
    MapData saved;
    {
        WorldFixture w;
        // The store is owned by the test and only borrowed here. The fixture ends with this inner
        // scope, before the store is closed.
        w.links->store = sqlite.get();
        w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
        w.Block(0, {0, 0});
        w.Block(4, {1, -1});
        fg::GameObject* tree = w.FromTemplate("tree", w.map->mapRoot);
        tree->SetPosition({5, 1});
        InitBlockGroup(tree);
        for (fg::Vec2 at : {fg::Vec2{2, 1}, fg::Vec2{3, 1}}) {
            auto* sheep = w.links->getPooled("Neutral_Sheep", w.map->neutralRoot);
            sheep->SetPosition(at);
            sheep->GetComponent<OrganismBase>()->Init();
        }
        auto* enemy = w.links->getPooled("Enemey_1", w.map->monsterRoot);
        enemy->SetPosition({-3, 1});
        enemy->GetComponent<OrganismBase>()->Init();
        // Neither full nor whole, so a creature that came back with fresh hit points or a rounded
        // value would be noticed.
        enemy->GetComponent<OrganismBase>()->currentHP = 4.5f;
        w.hero->SetPosition({1, 2});
        w.mapService.SavePlayerResetPoint({7, 2});
        w.map->SaveCurrentMap();
        saved = w.mapService.mapData;
        // Blocks are saved in the order they stand under the root, and the tree is written as its
        // three parts, 6, 6 and 7, from its own position on.
        EXPECT_EQ(saved.blockIDs, (std::vector<int>{0, 4, 6, 6, 7}));
        EXPECT_EQ(saved.blockPositions[2], (MapPosition{5, 1, 0}));
        // Monsters are written before neutral animals, although the sheep were made first. Types,
        // positions and hit points are parallel lists, so they share this order.
        EXPECT_EQ(saved.monsterTypes,
                  (std::vector<std::string>{"Enemey_1", "Neutral_Sheep", "Neutral_Sheep"}));
        EXPECT_EQ(saved.monsterHP, (std::vector<float>{4.5f, 10, 10}));
    }
    // Closes the database, so that what follows is read through a new connection and not from
    // anything the first one held.
    sqlite.reset();
    auto reopened = fg::SqliteStore::Open(dir + "/kv.db");
    WorldFixture w;
    w.links->store = reopened.get();
    // Has to follow the change of store, because this is where the save is read.
    w.mapService.Init();
    EXPECT_TRUE(w.mapService.HasMapData());
    w.map->LoadSandBoxMap(true);
    // The tree comes back as loose blocks; the creatures under their roots with their hit points.
    EXPECT_EQ(Blocks(w.map->mapRoot), 5);
    EXPECT_EQ(w.map->mapRoot->ChildCount(), 5u);
    ASSERT_EQ(w.map->monsterRoot->ChildCount(), 1u);
    EXPECT_EQ(w.map->monsterRoot->Child(0)->Position(), (fg::Vec2{-3, 1}));
    EXPECT_EQ(w.map->monsterRoot->Child(0)->GetComponent<OrganismBase>()->CurrentHP(), 4.5f);
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 2u);
    EXPECT_EQ(w.hero->Position(), (fg::Vec2{1, 2}));
    EXPECT_EQ(w.map->GetRebirthPoint(), (fg::Vec2{7, 2}));
    // Saving the restored world must give the same lists again; otherwise a world would drift a
    // little with each load and save.
    w.map->SaveCurrentMap();
    EXPECT_EQ(w.mapService.mapData.blockIDs, saved.blockIDs);
    EXPECT_EQ(w.mapService.mapData.monsterTypes, saved.monsterTypes);
}

// A creature killed moments ago still stands under its root until its drop; it is not saved, and a save
// that holds one with no HP (written before) brings back only the living.
TEST(MapManager, OnlyLivingCreaturesAreSaved) {
    WorldFixture w;
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    w.Block(0, {0, 0});
    std::vector<OrganismBase*> sheep;
    for (fg::Vec2 at : {fg::Vec2{2, 1}, fg::Vec2{3, 1}}) {
        auto* o = w.links->getPooled("Neutral_Sheep", w.map->neutralRoot);
        o->SetPosition(at);
        sheep.push_back(o->GetComponent<OrganismBase>());
        sheep.back()->Init();
    }
    // A sheep has 10 hit points, so this blow is fatal and the call reports the death.
    ASSERT_TRUE(sheep[0]->AddOnSubHP_OutIsDead(-1000));
    sheep[0]->Dead(1);  // as a fatal blow does: the body stays for a second
    ASSERT_TRUE(sheep[0]->isDead);
    ASSERT_EQ(w.map->neutralRoot->ChildCount(), 2u) << "the dying sheep waits for its drop";
    w.map->SaveCurrentMap();
    EXPECT_EQ(w.mapService.mapData.monsterTypes, std::vector<std::string>{"Neutral_Sheep"});
    EXPECT_EQ(w.mapService.mapData.monsterPositions, std::vector<MapPosition>{(MapPosition{3, 1, 0})});

    // Adds a third animal that is sound in every way but its 0 hit points, and keeps the three
    // lists equally long, so nothing else can be the reason it is dropped.
    MapData old = w.mapService.mapData;
    old.monsterTypes.push_back("Neutral_Sheep");
    old.monsterPositions.push_back({5, 1, 0});
    old.monsterHP.push_back(0);
    ASSERT_TRUE(w.store.Set("MapData", MapDataToJson(old)));
    // Borrows the first fixture's store. Being declared later, this fixture is destroyed first,
    // while the store still exists.
    WorldFixture again;
    again.links->store = &w.store;
    again.mapService.Init();
    again.map->LoadSandBoxMap(true);
    ASSERT_EQ(again.map->neutralRoot->ChildCount(), 1u);
    EXPECT_EQ(again.map->neutralRoot->Child(0)->Position(), (fg::Vec2{3, 1}));
}

TEST(MapManager, HeroIsNeverPlacedInsideTheGround) {
    WorldFixture w;
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    // A solid column from -3 to 2, so the first free cell on column 0 is y = 3.
    for (int y = -3; y <= 2; ++y) w.Block(1, {0, static_cast<float>(y)});
    w.Block(1, {4, 6});
    EXPECT_EQ(w.map->ResolveHeroPosition({0, 0}), (fg::Vec2{0, 3}));
    // The position rounds to the taken cell (4, 6). The hero goes to the top of column 0, not to
    // the top of the block he was in.
    EXPECT_EQ(w.map->ResolveHeroPosition({4.2f, 5.9f}), (fg::Vec2{0, 3}));
    // A free saved position is kept; a trigger block (a sapling) does not count as inside.
    EXPECT_EQ(w.map->ResolveHeroPosition({2, 0}), (fg::Vec2{2, 0}));
    w.Block(19, {6, 0});
    EXPECT_EQ(w.map->ResolveHeroPosition({6, 0}), (fg::Vec2{6, 0}));
}

TEST(MapManager, RebirthPointSurvivesSavesAndTheDeath) {
    WorldFixture w;
    w.map->LoadSandBoxMap(false);
    fg::Vec2 top = w.map->TopOfColumnZero();
    // With no rebirth point set, the top of column 0 serves as one.
    EXPECT_EQ(w.map->GetRebirthPoint(), top);
    w.mapService.SavePlayerResetPoint({12, 4});
    w.map->SaveCurrentMap();
    EXPECT_TRUE(w.mapService.mapData.HasRebirthPoint());
    // The second save builds on the data of the first, so a point that was not carried over would
    // be lost here.
    w.map->SaveCurrentMap();
    // The death forgets the save but not where the hero slept.
    w.mapService.DeleteMapData();
    EXPECT_FALSE(w.mapService.HasMapData());
    // The point outlives the deleted save, so the hero can still wake where he slept.
    EXPECT_EQ(w.map->GetRebirthPoint(), (fg::Vec2{12, 4}));
    // A new world forgets it.
    w.map->LoadSandBoxMap(false);
    EXPECT_EQ(w.map->GetRebirthPoint(), w.map->TopOfColumnZero());
}

TEST(MapManager, PausingOrQuittingAPlayingSandboxSavesIt) {
    WorldFixture w;
    fg::Input input;
    GameContext context;
    context.input = &input;
    // This service takes the fixture's place in the links, so that pause and quit from this Input
    // reach the save. Its links and context are set before Init.
    MapService service;
    service.links = w.links;
    service.context = &context;
    w.links->mapService = &service;
    service.Init();
    w.map->LoadSandBoxMap(false);
    // Building a new sandbox does not save it, so a save found later comes from the pause.
    EXPECT_FALSE(service.HasMapData());
    w.processing = false;
    input.InjectPause(true);
    EXPECT_FALSE(service.HasMapData());
    // Ends the first pause, so that the next one is a change from running to paused.
    input.InjectPause(false);
    w.processing = true;
    input.InjectPause(true);
    EXPECT_TRUE(service.HasMapData());
    // Removes the save made by the pause, so that the next check sees only what quitting writes.
    service.DeleteMapData();
    input.RequestQuit();
    EXPECT_TRUE(service.HasMapData());
    // Not in a level.
    service.DeleteMapData();
    w.sandBox = false;
    input.InjectPause(false);
    input.InjectPause(true);
    EXPECT_FALSE(service.HasMapData());
}

TEST(MapManager, LevelMapFromItsText) {
    WorldFixture w;
    w.sandBox = false;
    // Starts at a value no count can have, so the 0 below proves that something was published.
    int published = -1;
    auto sub = w.map->SubLastRandomBlockCount().Subscribe([&](const int& n) { published = n; });
    // A count left over from an earlier map; building the level has to start it from 0 again.
    w.map->currentRandomBlockCount = 3;
    w.map->ReSetMap();
    ASSERT_NE(w.map->mapRoot, nullptr);
    EXPECT_EQ(w.map->mapRoot->name(), "Map_0");
    EXPECT_FALSE(w.map->leftWall->activeSelf());
    EXPECT_EQ(published, 0);
    // Ground row y = -1 from x = -2 to 7 and below it another; a mystery block; a sign with its text.
    EXPECT_EQ(Blocks(w.map->mapRoot), 20 + 1 + 1);
    fg::GameObject* sign = w.map->mapRoot->Find("Block_Tips");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->Position(), (fg::Vec2{-1, 0}));
    EXPECT_EQ(sign->GetComponent<Block_Tips>()->content, "Hello there");
    ASSERT_EQ(w.map->monsterRoot->ChildCount(), 1u);
    EXPECT_EQ(w.map->monsterRoot->Child(0)->Position(), (fg::Vec2{4, 0}));
    ASSERT_EQ(w.map->neutralRoot->ChildCount(), 1u);
    EXPECT_EQ(w.map->neutralRoot->Child(0)->GetComponent<TestCreature>()->inits, 1);
    EXPECT_NE(w.map->mapRoot->Find("Flag"), nullptr);
    EXPECT_EQ(w.map->GetRootGuideMaskPoint(0), (fg::Vec2{3, 0}));
    // A mask number the map does not have gives the origin.
    EXPECT_EQ(w.map->GetRootGuideMaskPoint(9), (fg::Vec2{0, 0}));
    // Clearing counts only in a processing level.
    w.map->LevelClear();
    // The fixture counts the win here; after the switch to a sandbox the same call leaves the
    // count at 1.
    EXPECT_EQ(w.finished, 1);
    w.sandBox = true;
    w.map->LevelClear();
    EXPECT_EQ(w.finished, 1);
    // Deleting the world recycles the creatures.
    w.map->DeleteCurrentMap();
    // The creatures are off their roots once this frame has run.
    w.loop.Frame(0.02f);
    EXPECT_EQ(w.map->monsterRoot->ChildCount(), 0u);
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 0u);
    sub.Dispose();
}

// A sandbox lowers the dead line to its bottom row; the next level falls at its own line again.
TEST(MapManager, ALevelAfterASandboxHasItsOwnDeadLine) {
    WorldFixture w;
    // Taken before the sandbox is built, because building it overwrites the value.
    const float levelLine = w.map->deadZoneY;
    w.map->LoadSandBoxMap(false);
    EXPECT_EQ(w.map->deadZoneY, w.map->mapLowerLimit);
    w.map->DeleteCurrentMap();
    w.sandBox = false;
    w.map->ReSetMap();
    EXPECT_EQ(w.map->deadZoneY, levelLine);
    // Makes sure the two lines really differ; if they were equal, the check above would pass even
    // when nothing was put back.
    EXPECT_GT(w.map->deadZoneY, w.map->mapLowerLimit);
}

TEST(MapManager, LevelWithoutItsMapStaysEmpty) {
    WorldFixture w;
    w.sandBox = false;
    // Leaves the level without its template. The map root is still made, so code that looks under
    // it finds an empty world and not a null pointer.
    w.mapService.mapTemplates.clear();
    fg::log::Capture capture;
    w.map->ReSetMap();
    EXPECT_TRUE(capture.HasError("没有该指定名称的地图: Map_0"));
    ASSERT_NE(w.map->mapRoot, nullptr);
    EXPECT_EQ(w.map->mapRoot->ChildCount(), 0u);
}

TEST(MapService, WindowFollowsTheLevel) {
    int level = 1;
    WorldFixture w;
    // Reads the local variable at each call, so assigning to it below is enough to change the
    // level.
    w.links->level = [&] { return level; };
    EXPECT_TRUE(w.mapService.asyncLoadDone);
    EXPECT_EQ(w.mapService.mapTemplates.size(), 3u);
    EXPECT_EQ(w.mapService.mapMineConfig.mineTotaleWeight, 100);
    EXPECT_NE(w.mapService.GetCurrentMapObject(w.managerObject), nullptr);
    // Replaying releases and loads nothing; level 2 releases map 0 and loads map 3.
    w.mapService.DestroyCurrentMap();
    w.loop.Frame(0.02f);
    EXPECT_EQ(w.mapService.mapTemplates.size(), 3u);
    level = 2;
    w.mapService.DestroyCurrentMap();
    // The old map is dropped within the call itself, while the new one is looked for only after a
    // frame.
    EXPECT_EQ(w.mapService.mapTemplates.count("Map_0"), 0u);
    w.loop.Frame(0.02f);
    EXPECT_EQ(w.mapService.mapTemplates.count("Map_3"), 1u);
}

}  // namespace
}  // namespace ferngrit

namespace ferngrit {
namespace {

// The shipped level maps and templates, read from the asset folder.
TEST(MapManager, ShippedLevelMapsBuildTheirSubtree) {
    // Reads the real asset folder, while the other tests use the fixture's own small maps.
    test::WorldFixture w(std::make_unique<fg::RwFileSource>(FERNGRIT_BUILD_ASSET_DIR));
    w.sandBox = false;
    // Shipped maps may name items the fixture does not know. Each missing id below 410 gets a
    // plain test item, and those already there keep their settings.
    for (int id = 0; id < 410; ++id)
        if (!w.items.count(id)) w.items[id] = test::Item(id);
    ASSERT_EQ(w.mapService.mapTemplates.size(), 3u);
    auto text = w.assets->Text("Map_0");
    ASSERT_TRUE(text);
    // Counts the question marks from "map:" on, so one in the text before it, such as in a sign,
    // is not taken for a block.
    size_t mysteries = std::count(text->begin() + static_cast<long>(text->find("map:")), text->end(), '?');
    w.map->ReSetMap();
    ASSERT_NE(w.map->mapRoot, nullptr);
    EXPECT_NE(w.map->mapRoot->Find("Flag"), nullptr);
    EXPECT_NE(w.map->mapRoot->Find("Mask_0"), nullptr);
    size_t random = 0;
    for (BaseBlock* b : w.map->mapRoot->GetComponentsInChildren<BaseBlock>()) {
        EXPECT_TRUE(b->active);
        // Item 5 is the mystery block, so there must be one for each question mark in the map.
        random += b->itemID == 5;
    }
    EXPECT_EQ(random, mysteries);
    EXPECT_GT(Blocks(w.map->mapRoot), 100);
    for (size_t i = 0; i < w.map->monsterRoot->ChildCount(); ++i)
        EXPECT_NE(w.map->monsterRoot->Child(i)->name().find("Enemy"), std::string::npos);
    // The hero's start cell is free and stands on ground.
    EXPECT_EQ(w.map->ResolveHeroPosition({0, 0}), (fg::Vec2{0, 0}));
}

}  // namespace
}  // namespace ferngrit

namespace ferngrit {
namespace {

TEST(MapManager, ClearKeyWinsOnlyALevel) {
    test::WorldFixture w;
    fg::Input input;
    w.links->input = &input;
    // Runs after the input is linked, so that the map can listen to its keys.
    w.map->OnStart();
    // One full press and release over two frames. Without the release the key would still be down,
    // and the next call would not be a new press.
    auto press = [&] {
        input.BeginFrame();
        input.InjectKey("c", true);
        w.loop.Frame(0.02f);
        input.EndFrame();
        input.BeginFrame();
        input.InjectKey("c", false);
        w.loop.Frame(0.02f);
        input.EndFrame();
    };
    press();
    EXPECT_EQ(w.finished, 0);  // a sandbox
    w.sandBox = false;
    press();
    EXPECT_EQ(w.finished, 1);
    w.processing = false;
    press();
    EXPECT_EQ(w.finished, 1);

    // A player's build (the default settings) has no cheat key.
    fg::Settings settings;
    w.links->settings = &settings;
    // Back in a level that is being played, the state in which the key won above, so only the
    // settings can be what stops it now.
    w.processing = true;
    // Started again so that the new settings are taken into account.
    w.map->OnStart();
    press();
    EXPECT_EQ(w.finished, 1);
}

}  // namespace
}  // namespace ferngrit
