/*
 * Checks a pool that prepares copies of a template for each kind, hands them out and trims what is
 * left over. Copies wait under a root named after their kind; Get uses them up first and then
 * clones the template, and Recycle destroys objects instead of restocking them. Most tests pass
 * their stock straight to BuildStock, while the last lets Init load the list from a record, which
 * takes a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/shell/GameTestKit.h"
#include "game/shell/PoolManager.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

struct PoolFixture : ::testing::Test {
    GameTestKit kit;
    fg::GameObject* poolObject = nullptr;
    PoolManager* pools = nullptr;
    // PoolData takes raw pointers, so the fixture owns the templates and keeps them alive for the
    // whole test.
    std::unique_ptr<fg::GameObject> enemyTemplate = std::make_unique<fg::GameObject>("EnemyTemplate");
    std::unique_ptr<fg::GameObject> blockTemplate = std::make_unique<fg::GameObject>("BlockTemplate");

    void SetUp() override {
        poolObject = kit.scene.CreateObject("PoolManager");
        // Objects handed out without a parent or group of their own go under this child.
        kit.scene.CreateObject("UseingRoot", poolObject);
        pools = poolObject->AddComponent<PoolManager>();
        pools->context = &kit.context;
        pools->placementPosition = {100, -50};
        pools->checkPoolCountInterval = 30;
    }
};

TEST_F(PoolFixture, PreparedCopiesComeOutInCreationOrderThenFreshCopiesBearTheTemplateName) {
    pools->Init();
    // Init alone does not finish the loading; here BuildStock is what sets the flag.
    EXPECT_FALSE(pools->asyncLoadDone);
    EXPECT_EQ(poolObject->Position().x, 100);
    pools->BuildStock({PoolData{ePoolType::Enemey_1, enemyTemplate.get(), 3, 10}});
    EXPECT_TRUE(pools->asyncLoadDone);

    fg::GameObject* root = poolObject->Find("Enemey_1_PoolRoot");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->ChildCount(), 3u);
    std::vector<fg::GameObject*> created = {root->Child(0), root->Child(1), root->Child(2)};
    for (auto* o : created) {
        EXPECT_EQ(o->name(), "Enemey_1");
        // Each copy is active itself and hidden only through its root, so moving it under an
        // active parent is enough to show it.
        EXPECT_TRUE(o->activeSelf());
        EXPECT_FALSE(o->activeInHierarchy());
    }

    for (int i = 0; i < 3; ++i) EXPECT_EQ(pools->Get(ePoolType::Enemey_1), created[static_cast<size_t>(i)]);
    fg::GameObject* fresh = pools->Get(ePoolType::Enemey_1);
    ASSERT_NE(fresh, nullptr);
    // The name tells the two sources apart: stocked copies carry the kind's name, late clones the
    // template's.
    EXPECT_EQ(fresh->name(), "EnemyTemplate");
    EXPECT_EQ(fresh->parent(), poolObject->Find("UseingRoot"));
    EXPECT_TRUE(fresh->activeInHierarchy());

    // Recycling destroys; the stock stays empty.
    pools->Recycle(fresh);
    kit.Frame();
    EXPECT_EQ(pools->StockCount(ePoolType::Enemey_1), 0u);
}

TEST_F(PoolFixture, EveryGetFormPlacesItsObject) {
    pools->BuildStock({PoolData{ePoolType::BaseBlock, blockTemplate.get(), 4, 10}});
    fg::GameObject* mapRoot = kit.scene.CreateObject("MapRoot");
    mapRoot->SetPosition({5, 5});

    // With false the object stays under its kind's root and the group name has no effect.
    fg::GameObject* kept = pools->Get(ePoolType::BaseBlock, false, "unused");
    EXPECT_EQ(kept->parent(), poolObject->Find("BaseBlock_PoolRoot"));
    // With true the named group is made under the pool object on demand.
    fg::GameObject* grouped = pools->Get(ePoolType::BaseBlock, true, "Group_1");
    ASSERT_NE(poolObject->Find("Group_1"), nullptr);
    EXPECT_EQ(grouped->parent(), poolObject->Find("Group_1"));

    fg::Vec2 before = pools->Get(ePoolType::BaseBlock)->Position();
    (void)before;
    // The position is in world space: under a parent at (5, 5) the object still reads (7, 9), not
    // (12, 14).
    fg::GameObject* underMap = pools->Get(ePoolType::BaseBlock, mapRoot, fg::Vec2{7, 9});
    EXPECT_EQ(underMap->parent(), mapRoot);
    EXPECT_FLOAT_EQ(underMap->Position().x, 7);
    EXPECT_FLOAT_EQ(underMap->Position().y, 9);
}

TEST_F(PoolFixture, UnknownKindsAndDuplicateKindsLogTheirLines) {
    fg::log::Capture capture;
    pools->BuildStock({PoolData{ePoolType::BaseBlock, blockTemplate.get(), 1, 10},
                       PoolData{ePoolType::BaseBlock, blockTemplate.get(), 2, 10}});
    EXPECT_TRUE(capture.HasError("类型池已拥有相同类型 请检查管理器设置"));
    // The second entry replaces the first, so the count is 2, neither 1 nor the sum 3.
    EXPECT_EQ(pools->StockCount(ePoolType::BaseBlock), 2u);  // the later entry's stock

    EXPECT_EQ(pools->Get(ePoolType::Neutral_Sheep), nullptr);
    EXPECT_TRUE(capture.HasError("没有申请该类型池: Neutral_Sheep 请在管理器面板上申请类型池"));
}

TEST_F(PoolFixture, TheTrimCutsTheStockToMaxCountEveryInterval) {
    pools->Init();
    pools->BuildStock({PoolData{ePoolType::BaseItem, blockTemplate.get(), 20, 10},
                       PoolData{ePoolType::Block_TNT, blockTemplate.get(), 5, 10}});
    // 1499 frames of 0.02 s make 29.98 s; the two frames after that reach 30.02 s and cross the 30
    // s interval.
    kit.Frames(1499, 0.02f);  // just under 30 seconds
    EXPECT_EQ(pools->StockCount(ePoolType::BaseItem), 20u);
    kit.Frames(2, 0.02f);
    EXPECT_EQ(pools->StockCount(ePoolType::BaseItem), 10u);
    // The root's child count shows that the surplus objects themselves are gone, not just their
    // stock entries.
    EXPECT_EQ(poolObject->Find("BaseItem_PoolRoot")->ChildCount(), 10u);
    // A stock of 5 is below its limit of 10, so the trim neither cuts it nor fills it up.
    EXPECT_EQ(pools->StockCount(ePoolType::Block_TNT), 5u);
}

TEST_F(PoolFixture, TheTemplateListLoadsFromItsRecord) {
    // The record names its template, so both must be in place before Init starts loading.
    kit.Put("templates/Sheep.json", R"({"name": "Sheep"})");
    kit.Put(
        "records/PoolObjectAssetConfigs.json",
        R"({"poolObjects": [{"poolType": "Neutral_Sheep", "template": "Sheep", "createCount": 2, "maxCount": 3}]})");
    pools->Init();
    kit.Frame();
    ASSERT_TRUE(pools->asyncLoadDone);
    EXPECT_EQ(pools->StockCount(ePoolType::Neutral_Sheep), 2u);
    ASSERT_EQ(pools->poolDatas.size(), 1u);
    EXPECT_EQ(pools->poolDatas[0].maxCount, 3);
}

}  // namespace
}  // namespace ferngrit
