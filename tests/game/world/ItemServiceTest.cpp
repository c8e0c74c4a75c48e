/*
 * Tests how ItemService loads its tables, rolls drops and picks the pool for a block. The fixture
 * stores small JSON tables in a test kit and replaces the service's links with stubs that create
 * plain objects and record each initialised item. Init starts the loads and frames complete them,
 * so tests that need table data call Load first. Roll and name-mapping rules are static functions,
 * checked without any loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/progress/UserData.h"
#include "game/shell/GameTestKit.h"
#include "game/world/ItemService.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

// ID 7 appears twice with different types, so a lookup reveals which row was kept. The last row
// has nothing but an ID, to show that other fields may be absent.
constexpr const char* kItems = R"({"configs": [
    {"ID": 4, "ItemType": 0, "Stacked": 1, "BlockSpriteIndex": 4},
    {"ID": 7, "ItemType": 2, "CanUse": 1, "EffectValue": 2.5},
    {"ID": 7, "ItemType": 9},
    {"ID": 3}
]})";
// Entries at the same index of ID, Count and Weights form one outcome, and commas split an outcome
// into several items: "3,7" with "2,1" means two of item 3 and one of item 7.
constexpr const char* kDrops = R"({"configs": [
    {"ItemID": 4, "ID": ["4", "3,7"], "Count": ["1", "2,1"], "Weights": [3, 1]},
    {"ItemID": 9, "ID": ["4", "3", "7"], "Count": ["1", "1", "1"], "Weights": [1, 1]},
    {"ItemID": 11, "ID": ["4"], "Count": ["1"], "Weights": [1]}
]})";
constexpr const char* kOrganismDrops = R"({"configs": [
    {"ItemID": 1, "ID": ["302"], "Count": ["5"], "Weights": [1]}
]})";

struct ItemFixture : ::testing::Test {
    // Declared before the service so that it is destroyed after it, since the service holds a
    // pointer to the kit's context.
    GameTestKit kit;
    ItemService items;
    std::vector<std::pair<int, fg::Vec2>> spawned;
    std::vector<std::string> pooledKinds;
    fg::GameObject* mapRoot = nullptr;

    void SetUp() override {
        // The second name has extra text after its number, to check that the key stops at the next
        // underscore.
        kit.Put("records/BlockAssetConfigs.json", R"({"blockSpriteList": ["block_4", "icon_12_big"]})");
        kit.Put("tables/ItemConfigs.json", kItems);
        kit.Put("tables/ItemCompositeConfigs.json",
                R"({"configs": [{"ID": 2, "NeedItemID": 4, "NeedCount": 3, "ResultID": 7}, {"ID": 1}]})");
        kit.Put("tables/ItemDropConfigs.json", kDrops);
        kit.Put("tables/OrganismDropConfigs.json", kOrganismDrops);
        mapRoot = kit.scene.CreateObject("MapRoot");
        items.context = &kit.context;
        items.links.mapRoot = [this] { return mapRoot; };
        // Every request creates a new object named after its pool kind, so a test can tell the
        // chosen pool from the object's name.
        items.links.getPooled = [this](ePoolType kind, fg::GameObject* parent) {
            pooledKinds.push_back(PoolTypeName(kind));
            return kit.scene.CreateObject(PoolTypeName(kind), parent);
        };
        items.links.initItem = [this](fg::GameObject* o, const ItemConfig& c, bool isThrow) {
            EXPECT_FALSE(isThrow);
            // The position is copied at the moment of initialisation, so the service must place an
            // item before initialising it for the position checks to pass.
            spawned.emplace_back(c.ID, o->Position());
        };
    }
    void Load() {
        items.Init();
        kit.Frames(2);
        // A fatal assertion in a helper leaves only the helper; the calling test carries on after
        // a failed load.
        ASSERT_TRUE(items.asyncLoadDone);
    }
};

TEST_F(ItemFixture, LoadsTheFiveAssetsWithTheirLinesAndKeepsTheFirstDuplicate) {
    fg::log::Capture capture;
    items.Init();
    // Init returns before anything is loaded, yet the five start lines must already be logged.
    EXPECT_FALSE(items.asyncLoadDone);
    for (const char* line : {"ItemService 开始加载方块资源配置", "ItemService 开始加载方块数据配置",
                             "ItemService 开始加载合成表配置", "ItemService 开始加载物品掉落表配置",
                             "ItemService 开始加载生物掉落表配置"})
        EXPECT_TRUE(capture.HasInfo(line)) << line;
    kit.Frames(2);
    ASSERT_TRUE(items.asyncLoadDone);
    EXPECT_EQ(items.asyncDoneCount, 5);
    for (const char* line : {"ItemService 方块资源配置加载完毕", "ItemService 方块数据配置加载完毕",
                             "ItemService 合成表配置加载完毕", "ItemService 物品掉落表配置加载完毕",
                             "ItemService 生物掉落表配置加载完毕", "ItemService 全部配置加载完毕"})
        EXPECT_TRUE(capture.HasInfo(line)) << line;

    EXPECT_TRUE(capture.HasError("物品配置表中含有相同ID: 7 请检查Json ItemConfigs"));
    ASSERT_NE(items.GetItemConfig(7), nullptr);
    // Type 2 comes from the first row with ID 7; the later row's 9 would mean it had overwritten
    // it.
    EXPECT_EQ(items.GetItemConfig(7)->ItemType, 2);
    EXPECT_FLOAT_EQ(items.GetItemConfig(7)->EffectValue, 2.5f);
    EXPECT_EQ(items.GetItemConfig(ItemData{3, 1})->ID, 3);
    EXPECT_EQ(items.GetItemConfig(55), nullptr);

    ASSERT_EQ(items.itemCompositesConfigs.size(), 2u);
    // The row with ID 2 stays at index 0, so composites keep file order rather than being sorted
    // by ID.
    EXPECT_EQ(items.itemCompositesConfigs[0].ResultID, 7);

    // The second block row has three outcomes and two weights: only the first row stays.
    EXPECT_TRUE(capture.HasError("物品掉落表中 ID 与 Count 数量不符"));
    // The row for block 11 is well formed but follows the bad one, and it is absent as well: the
    // mismatch ends reading of the table.
    EXPECT_EQ(items.ItemDropConfigsDIC.size(), 1u);
    // The stored total is the sum 3 + 1, the exclusive upper limit for a roll.
    EXPECT_EQ(items.ItemDropConfigsDIC.at(4).totalWeights, 4);
    EXPECT_EQ(items.OrganismDropConfigsDIC.size(), 1u);

    // Sprite keys: the number between the first and second '_'.
    EXPECT_EQ(items.blockSpriteDIC.count(4), 1u);
    EXPECT_EQ(items.blockSpriteDIC.count(12), 1u);
    // Drops the messages logged while loading, so the next error can only come from the sprite
    // lookup.
    capture.Clear();
    EXPECT_EQ(items.GetBlockSprite(99), nullptr);
    EXPECT_TRUE(capture.HasError("方块精灵配置表中不存在该ID: 99 请检查资源配置表 BlockAssetConfigs"));
}

TEST_F(ItemFixture, AnOutcomeCoversItsHalfOpenWeightInterval) {
    DropConfig config{{"4", "3,7"}, {"1", "2,1"}, {3, 1}, 4};
    using Spawn = std::vector<std::pair<int, int>>;
    // Weight 3 covers rolls 0, 1 and 2; the next outcome, of weight 1, covers roll 3 alone.
    for (int r = 0; r <= 2; ++r) EXPECT_EQ(ItemService::RollOutcome(config, r), (Spawn{{4, 1}})) << r;
    EXPECT_EQ(ItemService::RollOutcome(config, 3), (Spawn{{3, 2}, {7, 1}}));
    // A roll equal to the total lies past the last interval and yields nothing.
    EXPECT_TRUE(ItemService::RollOutcome(config, 4).empty());

    DropConfig zeroFirst{{"4", "5"}, {"0", "5"}, {0, 2}, 2};
    // A weight of 0 gives an empty interval, so even roll 0 passes over the first outcome to the
    // second.
    EXPECT_EQ(ItemService::RollOutcome(zeroFirst, 0), (Spawn{{5, 5}}));
    DropConfig counts{{"4"}, {"0"}, {1}, 1};
    // A count of "0" still yields one item.
    EXPECT_EQ(ItemService::RollOutcome(counts, 0), (Spawn{{4, 1}}));
}

TEST_F(ItemFixture, DropRollsFollowTheSeededGenerator) {
    Load();
    items.OnStart();  // links.randomBelow from the kit's generator (seed 42)
    // A second generator with the same seed predicts each roll. This holds only while DropItem
    // draws exactly one number per call and nothing else draws from the kit's generator first.
    fg::Random replay(42);
    for (int roll = 0; roll < 20; ++roll) {
        spawned.clear();
        int r = replay.Range(0, 4);
        ASSERT_TRUE(items.DropItem(4, fg::Vec2{2, 3}));
        std::vector<int> ids;
        for (auto& [id, at] : spawned) {
            ids.push_back(id);
            EXPECT_FLOAT_EQ(at.x, 2);
            EXPECT_FLOAT_EQ(at.y, 3);
        }
        // A count of 2 appears as two separate spawned objects, not one stack, hence 3 twice.
        // Rolls 0 to 2 give the single item 4.
        EXPECT_EQ(ids, r < 3 ? std::vector<int>{4} : (std::vector<int>{3, 3, 7})) << "r=" << r;
    }
    // An id without a drop table reports false.
    EXPECT_FALSE(items.DropItem(55, {}));
    for (const auto& kind : pooledKinds) EXPECT_EQ(kind, "BaseItem");
}

TEST_F(ItemFixture, BlocksComeFromTheirKindsPool) {
    // Load is not called here, so the kind has to follow from the id alone. Ids 301 and 0 check
    // the fallback to a plain block.
    const std::pair<int, const char*> cases[] = {
        {5, "Block_Random"}, {8, "Block_Harm"},   {9, "Block_Harm"}, {22, "Block_Bed"},
        {23, "Block_Climb"}, {24, "Block_Climb"}, {25, "Block_TNT"}, {201, "Block_Workbench"},
        {301, "BaseBlock"},  {0, "BaseBlock"}};
    for (auto [id, kind] : cases) {
        fg::GameObject* block = items.GetBlock(id);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->name(), kind) << id;
        EXPECT_EQ(block->parent(), mapRoot);
    }
}

TEST_F(ItemFixture, TemplateNamesMapToKindsFirstMatchWins) {
    const std::pair<const char*, const char*> cases[] = {{"Block_Harm_Spike", "Block_Harm"},
                                                         {"RandomTNT", "Block_Random"},
                                                         {"Bed_Red", "Block_Bed"},
                                                         {"TNT", "Block_TNT"},
                                                         {"Workbench", "Block_Workbench"},
                                                         {"LadderClimb", "Block_Climb"},
                                                         {"HarmRandomBed", "Block_Harm"},
                                                         {"Stone", "BaseBlock"},
                                                         {"", "BaseBlock"}};
    // Matching is by substring, so one name can fit several kinds: "RandomTNT" resolves to Random
    // rather than TNT, and "HarmRandomBed" to Harm. No match, or an empty name, gives BaseBlock.
    for (auto [name, kind] : cases) EXPECT_EQ(ItemService::FixBlockTemplatesName(name), kind) << name;
}

TEST_F(ItemFixture, GetItemPlacesAndInitialisesADroppedItem) {
    // Tables are loaded first because the item is initialised with its config, whose ID the
    // fixture records.
    Load();
    fg::GameObject* item = items.GetItem(7, fg::Vec2{1, 5}, false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), mapRoot);
    // Exactly one record shows that the item was initialised once.
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0].first, 7);
    EXPECT_FLOAT_EQ(spawned[0].second.y, 5);
}

}  // namespace
}  // namespace ferngrit
