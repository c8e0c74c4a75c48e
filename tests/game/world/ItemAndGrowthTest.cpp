/*
 * Exercises three parts of the world in a small WorldFixture: items lying on the ground, the
 * growth rules of blocks and animals, and the birth of eggs and young. Destroying a block and
 * putting a grown tree into the scene are finished by a frame, so the tests step the loop between
 * an action and its check. Random results are held to wide bounds over many tries, or made certain
 * by setting a chance to 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/RigidBody.h"
#include "support/WorldFixture.h"

namespace ferngrit {
namespace {

using test::TestCreature;
using test::WorldFixture;

// Makes the map root just on the first call, so later items of the same test join the same world.
// The scene keeps the item, so the returned pointer is good only until a frame destroys it.
BaseItem* Spawn(WorldFixture& w, int id, fg::Vec2 at, bool thrown) {
    if (w.map->mapRoot == nullptr) w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    return w.links->getItem(id, at, thrown);
}

TEST(DroppedItem, PopsAndFallsOutOfTheWorld) {
    WorldFixture w;
    // Starts so low that, even with the small upward pop checked below, half a second of falling
    // takes it past kItemFallOutY.
    BaseItem* item = Spawn(w, 300, {0, -49.5f}, false);
    EXPECT_FALSE(item->rg2D->IsKinematic());
    EXPECT_FLOAT_EQ(item->rg2D->Velocity().y, 1.0f);
    EXPECT_FALSE(item->IsGold());
    EXPECT_TRUE(Spawn(w, 401, {5, 5}, false)->IsGold());
    fg::GameObject* object = item->gameObject();
    bool gone = false;
    object->OnDestroyed([&] { gone = true; });
    w.Run(0.5f);
    EXPECT_LT(object->Position().y, kItemFallOutY);
    // Crossing the line does not remove the item at once: its position could still be read above,
    // and it is gone after about another second.
    w.Run(1.05f);
    EXPECT_TRUE(gone);
}

TEST(DroppedItem, OnlyAThrownItemsFirstImpactCounts) {
    // Eggs thrown at the ground always break; about 3 in 10 hatch a chick.
    WorldFixture w;
    // The floor runs from -20 to 20, well past the throwing columns, so an egg that bounces or
    // drifts still lands on something.
    for (int x = -20; x <= 20; ++x) w.Block(1, {static_cast<float>(x), 0});
    int hatched = 0, broken = 0;
    for (int i = 0; i < 40; ++i) {
        // The column i % 20 - 10 runs from -10 (i = 0) to 9 (i = 19), then starts over for the
        // second twenty eggs.
        BaseItem* egg = Spawn(w, kEggItemID, {static_cast<float>(i % 20 - 10), 1.5f}, true);
        EXPECT_EQ(egg->birthType, BirthType::Chick);
        bool gone = false;
        // The flag lives for one pass of the loop, so the egg has to break within the second that
        // follows.
        egg->gameObject()->OnDestroyed([&gone] { gone = true; });
        // Chicks from earlier eggs stay under the root, so a hatch is measured as the growth in
        // children during this throw.
        size_t before = w.map->neutralRoot->ChildCount();
        w.Run(1.0f);
        broken += gone ? 1 : 0;
        hatched += static_cast<int>(w.map->neutralRoot->ChildCount() - before);
    }
    EXPECT_EQ(broken, 40);
    // At 3 in 10, forty eggs give about 12 chicks. The bounds accept 4 to 24, so chance alone
    // hardly ever fails the test.
    EXPECT_GT(hatched, 3);
    EXPECT_LT(hatched, 25);
    // An egg laid (not thrown) and any other thrown item stay.
    BaseItem* laid = Spawn(w, kEggItemID, {0, 1.5f}, false);
    BaseItem* apple = Spawn(w, 300, {2, 1.5f}, true);
    // Shared flags: the scene, destroyed after this scope's locals, still calls back at its end.
    auto laidGone = std::make_shared<bool>(false), appleGone = std::make_shared<bool>(false);
    laid->gameObject()->OnDestroyed([laidGone] { *laidGone = true; });
    apple->gameObject()->OnDestroyed([appleGone] { *appleGone = true; });
    w.Run(1.0f);
    EXPECT_FALSE(*laidGone);
    // Stops the test here if the item is gone, because the next line reads through its pointer.
    ASSERT_FALSE(*appleGone);
    // The first impact clears the flag, so a later bump is no longer taken for a throw.
    EXPECT_FALSE(apple->isThrow);
}

TEST(Growth, TablesAndSkins) {
    WorldFixture w;
    EXPECT_EQ(w.growth.GetGrowthTime(GrowthType::Sheep), 120);
    // A service that has read no tables answers 0 instead of failing.
    GrowthService empty;
    EXPECT_EQ(empty.GetGrowthTime(GrowthType::Chicken), 0);
    EXPECT_TRUE(w.growth.ContrastGrowth(GrowthType::Sheep, 5, "animal01"));
    EXPECT_TRUE(w.growth.ContrastGrowth(GrowthType::Chicken, 0, "animal04"));
    EXPECT_FALSE(w.growth.IsGrowthMax(GrowthType::Sheep, 0));
    EXPECT_TRUE(w.growth.IsGrowthMax(GrowthType::Sheep, 1));
    int interval = 0;
    EXPECT_EQ(w.growth.GetBlockGrowthType(7, interval), BlockGrowthType::Leaf);
    EXPECT_EQ(interval, 5);
    // The interval still holds 5 from the call above, so the 0 checked next shows that an item
    // without a growth rule clears it.
    EXPECT_EQ(w.growth.GetBlockGrowthType(4, interval), BlockGrowthType::None);
    EXPECT_EQ(interval, 0);
    // An item in both rows grows by the later one.
    GrowthService both;
    // Item 7 stands in all three rows. The second row wins over the first, giving 3 rather than 9,
    // and the last row does not take the item over although it comes later still.
    both.ReadBlockGrowthConfig(
        R"([{"ID": 2, "blocks": [7], "changeInterval": 9}, {"ID": 1, "blocks": [7], "changeInterval": 3}, {"ID": 4, "blocks": [7]}])");
    EXPECT_EQ(both.GetBlockGrowthType(7, interval), BlockGrowthType::Leaf);
    EXPECT_EQ(interval, 3);
}

TEST(Growth, LeafRule) {
    BlockGrowthConfig leaf;
    leaf.changeBlocks = {300, 19};
    leaf.blockWeights = {50, 50};
    struct Case {
        int r2, index;
    } cases[] = {{0, 0}, {50, 0}, {51, 1}, {100, 1}};
    // The roll is compared with the running sum of the weights, here 50 and 100, bounds included:
    // 50 still picks index 0 and 51 is the first to pick index 1.
    for (const auto& c : cases) EXPECT_EQ(GrowthService::ChooseLeafDrop(leaf, c.r2), c.index) << c.r2;
    BlockGrowthConfig low = leaf;
    low.blockWeights = {10, 10};
    // These weights add up to 20, so a roll of 21 lies past the last entry and nothing is chosen.
    EXPECT_EQ(GrowthService::ChooseLeafDrop(low, 21), -1);
    // Chance 100 always falls, 0 never.
    WorldFixture w;
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(w.growth.Leaf({0, 5}));
    w.growth.blockGrowthConfigDIC[0].second.changeChance = 0;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(w.growth.Leaf({0, 5}));
}

TEST(Growth, SaplingWaitsForRoomThenGrowsATree) {
    WorldFixture w;
    // The same template in every place, so Find below works whichever one is picked.
    w.growth.trees = {"tree", "tree", "tree"};
    BaseBlock* sapling = w.Block(19, {0, 1});
    w.Block(1, {0, 0});
    // One cell to the side and one above the sapling: not on top of it, yet inside the room the
    // tree needs.
    BaseBlock* wall = w.Block(1, {1, 2});
    EXPECT_FALSE(w.growth.Sapling(sapling->Position()));
    wall->BlockOnDestroy(false);
    // The destroyed wall leaves the world with this frame; only then is the room free.
    w.loop.Frame(0.02f);
    EXPECT_TRUE(w.growth.Sapling(sapling->Position()));
    w.loop.Frame(0.02f);
    fg::GameObject* tree = w.map->mapRoot->Find("tree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Position(), (fg::Vec2{0, 1}));
    EXPECT_TRUE(tree->Child(0)->GetComponent<BaseBlock>()->active);
}

// Two saplings growing in the same frame: the first tree's copy is not in the scene yet, but its room is
// taken all the same, so the trees never share a cell.
TEST(Growth, TwoSaplingsAtOnceNeverPlantIntoEachOther) {
    WorldFixture w;
    w.growth.trees = {"tree", "tree", "tree"};
    w.Block(1, {0, 0});
    w.Block(1, {2, 0});
    w.Block(1, {9, 0});
    EXPECT_TRUE(w.growth.Sapling({0, 1}));
    // No block stands in the way here, so the refusal can only come from the room claimed by the
    // tree at x = 0.
    EXPECT_FALSE(w.growth.Sapling({2, 1}));
    EXPECT_TRUE(w.growth.Sapling({9, 1}));  // far enough away
    w.loop.Frame(0.02f);
    int trees = 0;
    for (size_t i = 0; i < w.map->mapRoot->ChildCount(); ++i)
        trees += w.map->mapRoot->Child(i)->name() == "tree";
    // Counted by name because the ground blocks hang under the same root.
    EXPECT_EQ(trees, 2);
}

TEST(Birth, LayingHatchingBearingAndTheCap) {
    WorldFixture w;
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    EXPECT_EQ(w.birth.GetBirthType(302), BirthType::Chick);
    EXPECT_EQ(w.birth.GetBirthType(300), BirthType::None);
    EXPECT_EQ(w.birth.GetBirthInterval(BirthType::Sheep), 240);
    EXPECT_EQ(w.birth.GetBirthInterval(BirthType::None), 0);
    int laid = 0;
    for (int i = 0; i < 200; ++i) laid += w.birth.BirthEgg(BirthType::Egg, {0, 3});
    // The mean of 70 in 200 is a chance of 35 in 100; 45 to 95 passes.
    EXPECT_NEAR(laid, 70, 25);
    EXPECT_FALSE(w.birth.ExecuteBirthFunction(BirthType::None, {0, 3}));
    int newborns = 0;
    // Stands in for the code that sets up a newborn and checks what it is handed: the 120 is the
    // sheep growth time from the table, and stage 0 is the youngest.
    w.birth.setNewborn = [&](OrganismBase*, BirthType birth, GrowthType growth, int time, int stage) {
        ++newborns;
        EXPECT_EQ(birth, BirthType::Sheep);
        EXPECT_EQ(growth, GrowthType::Sheep);
        EXPECT_EQ(time, 120);
        EXPECT_EQ(stage, 0);
    };
    w.organisms.maxNeutralOrganismCount = 3;
    // The call reports true even when the cap stops the lamb: five calls succeed, three animals
    // exist.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(w.birth.ExecuteBirthFunction(BirthType::Sheep, {0, 3}));
    // Lambs stop at the animal cap; laying eggs does not.
    EXPECT_EQ(w.map->neutralRoot->ChildCount(), 3u);
    EXPECT_EQ(newborns, 3);
    EXPECT_EQ(w.map->neutralRoot->Child(0)->GetComponent<TestCreature>()->inits, 1);
    EXPECT_TRUE(w.birth.AnimalsAtCap());
    int laidAtCap = 0;
    for (int i = 0; i < 50; ++i) laidAtCap += w.birth.BirthEgg(BirthType::Egg, {0, 3});
    EXPECT_GT(laidAtCap, 0);
}

}  // namespace
}  // namespace ferngrit
