/*
 * Runs blocks in a small simulated world and checks how they break, what they leave behind and how
 * they act on their surroundings. Every test builds its own world, makes blocks from an item
 * number and a position, and moves time forward frame by frame where timers or contacts matter.
 * Destruction is deferred: a broken block is first marked as pending, so its object can still be
 * examined until later frames remove it. Drops are read back from the children of the map root,
 * the same parent the blocks stand under.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Block_Random.h"
#include "game/world/Block_TNT.h"
#include "game/world/Block_Tips.h"
#include "support/WorldFixture.h"

namespace ferngrit {
namespace {

using test::TestCreature;
using test::WorldFixture;

// Looks only at direct children of the map root and returns the numbers in child order. Blocks
// carry no item component and are passed over, as are items already waiting to be destroyed. An
// item nested deeper, such as the coin inside a mystery block's content, is not counted.
std::vector<int> DroppedIDs(WorldFixture& w) {
    std::vector<int> ids;
    for (size_t i = 0; i < w.map->mapRoot->ChildCount(); ++i) {
        fg::GameObject* o = w.map->mapRoot->Child(i);
        if (auto* item = o->GetComponent<BaseItem>(); item && !o->IsDestroyPending())
            ids.push_back(item->GetItemID());
    }
    return ids;
}

TEST(Block, DestroyRules) {
    struct Case {
        const char* what;
        int id;
        bool dropItem;
        bool breaks;
        std::vector<int> dropped;
    } cases[] = {
        {"cannot be broken", 11, true, false, {}},
        {"drop table", 4, true, true, {12}},
        {"no drop table drops itself", 1, true, true, {1}},
        {"removed without a drop", 1, false, true, {}},
    };
    for (const auto& c : cases) {
        WorldFixture w;
        // Only number 4 gets a drop table. It therefore leaves 12 and not itself, while number 1
        // has no table and leaves 1.
        w.drops[4] = {12};
        BaseBlock* block = w.Block(c.id, {2, 3});
        ASSERT_NE(block, nullptr) << c.what;
        EXPECT_EQ(block->BlockOnDestroy(c.dropItem), c.breaks) << c.what;
        // The return value and the pending mark must agree, so a caller can trust the result to
        // tell whether the block is going.
        EXPECT_EQ(block->gameObject()->IsDestroyPending(), c.breaks) << c.what;
        EXPECT_EQ(DroppedIDs(w), c.dropped) << c.what;
        // A second request on the same block changes nothing.
        EXPECT_FALSE(block->BlockOnDestroy(true)) << c.what;
        EXPECT_EQ(DroppedIDs(w), c.dropped) << c.what;
    }
}

// The new block is put together by hand because the flag and the position must be set before Init,
// which performs the check. The block in the same place goes; the neighbour one unit away only
// touches it and must stay.
TEST(Block, OverlapCheckBreaksTheOtherBlockWithoutDrop) {
    WorldFixture w;
    BaseBlock* first = w.Block(1, {0, 0});
    BaseBlock* neighbour = w.Block(1, {1, 0});
    BaseBlock* second = w.FromTemplate("BaseBlock", w.map->mapRoot)->GetComponent<BaseBlock>();
    second->checkOverlapping = true;
    second->gameObject()->SetPosition({0, 0});
    second->Init(w.items[4]);
    EXPECT_TRUE(first->gameObject()->IsDestroyPending());
    EXPECT_FALSE(neighbour->gameObject()->IsDestroyPending());
    EXPECT_FALSE(second->gameObject()->IsDestroyPending());
    EXPECT_TRUE(DroppedIDs(w).empty());
    // A destroy request clears the flag, even one that is refused.
    second->active = false;
    second->BlockOnDestroy(true);
    EXPECT_FALSE(second->checkOverlapping);
}

TEST(Block, GrowthTimersOnlyInTheSandbox) {
    WorldFixture w;
    // The mode is set before the block is made, because the growth type is chosen at that moment.
    // Switching to the sandbox afterwards does not give the first leaf a timer.
    w.sandBox = false;
    BaseBlock* levelLeaf = w.Block(7, {0, 5});
    EXPECT_EQ(levelLeaf->blockGrowthType, BlockGrowthType::None);
    w.sandBox = true;
    BaseBlock* leaf = w.Block(7, {3, 5});
    EXPECT_EQ(leaf->blockGrowthType, BlockGrowthType::Leaf);
    EXPECT_EQ(leaf->blockGrowthTime, 5);
    // The timer is 5 s: at 4.9 s the leaf still hangs, at 5.1 s it has fallen.
    w.Run(4.9f);
    EXPECT_FALSE(leaf->gameObject()->IsDestroyPending());
    w.Run(0.2f);
    // The leaf (chance 100) fell: removed with no self-drop, one fruit or sapling in its place.
    auto dropped = DroppedIDs(w);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_TRUE(dropped[0] == 300 || dropped[0] == 19);
    // The level's leaf has lived through the same time and must still be there.
    EXPECT_TRUE(levelLeaf->gameObject() != nullptr && !levelLeaf->gameObject()->IsDestroyPending());
}

// The second TNT lies within reach of the first and is lit by its burst, so it needs its own full
// fuse: bursts at about 1 s and 2 s. The block at -1 is in reach, the one at -5 is not.
TEST(Block, TntChainExplodesOneSecondAfterTheFirst) {
    WorldFixture w;
    auto* a = static_cast<Block_TNT*>(w.Block(25, {0, 0}));
    auto* b = static_cast<Block_TNT*>(w.Block(25, {1.5f, 0}));
    BaseBlock* near = w.Block(1, {-1, 0});
    BaseBlock* far = w.Block(1, {-5, 0});
    bool nearGone = false, firstGone = false;
    // The objects may be freed while the loop runs, so their end is noted by callbacks instead of
    // being asked of them later.
    near->gameObject()->OnDestroyed([&] { nearGone = true; });
    a->gameObject()->OnDestroyed([&] { firstGone = true; });
    fg::GameObject* sheep = w.FromTemplate("Neutral_Sheep", w.map->neutralRoot);
    sheep->SetPosition({0, 1.5f});
    auto* creature = sheep->GetComponent<TestCreature>();
    creature->Init();
    a->Ignite();
    // A burning TNT cannot be broken or collected.
    EXPECT_FALSE(a->BlockOnDestroy(true));
    int frame = 0, firstAt = -1, secondAt = -1;
    for (; frame < 200 && secondAt < 0; ++frame) {
        w.loop.Frame(0.02f);
        // The first TNT must not be touched once it is gone, hence the check of firstGone before
        // the call. At 0.02 s a frame the burst is expected near frame 50.
        if (firstAt < 0 && !firstGone && a->Exploded()) firstAt = frame;
        if (secondAt < 0 && b->Exploded()) secondAt = frame;
    }
    ASSERT_GE(firstAt, 0);
    ASSERT_GE(secondAt, 0);
    EXPECT_NEAR(firstAt * 0.02f, 1.0f, 0.05f);
    EXPECT_NEAR((secondAt - firstAt) * 0.02f, 1.0f, 0.05f);
    EXPECT_TRUE(nearGone);
    EXPECT_TRUE(far->active);
    // The sheep came to rest on the first TNT, in reach of both bursts.
    EXPECT_EQ(creature->damage, (std::vector<float>{5, 5}));
    // The first one is removed one second after its burst, as the second bursts; the near block dropped.
    EXPECT_TRUE(firstGone);
    EXPECT_EQ(DroppedIDs(w), (std::vector<int>{1}));
}

TEST(Block, TntFlashesFasterAndFaster) {
    WorldFixture w;
    auto* tnt = static_cast<Block_TNT*>(w.Block(25, {0, 0}));
    tnt->Ignite();
    std::vector<float> redStarts;
    std::vector<float> redLengths;
    bool wasRed = false;
    float t = 0, redSince = 0;
    // Small steps are needed to time flashes of 0.05 s, about ten frames each. The 0.011 s allowed
    // below is a little over two frames.
    const float dt = 0.005f;
    while (!tnt->Exploded() && t < 2) {
        w.loop.Frame(dt);
        t += dt;
        bool red = tnt->spriteRenderer->color() == fg::Color::Red();
        // A change to red starts a flash and a change back ends it. A flash cut off by the burst
        // has no end and is not measured.
        if (red && !wasRed) {
            redStarts.push_back(t);
            redSince = t;
        }
        if (!red && wasRed) redLengths.push_back(t - redSince);
        wasRed = red;
    }
    // The gap eases from 0.5 s down to 0.05 s over the fuse (the tween's default curve, fast at first).
    ASSERT_GE(redStarts.size(), 4u);
    EXPECT_GT(redStarts[0], 0.2f);
    EXPECT_LT(redStarts[0], 0.5f);
    float lastGap = redStarts.back() - redStarts[redStarts.size() - 2];
    EXPECT_LT(lastGap, 0.12f);
    // Compares each interval between starts with the one before, so it begins at the third flash.
    // An interval may exceed the last only by the frame error.
    for (size_t i = 2; i < redStarts.size(); ++i)
        EXPECT_LE(redStarts[i] - redStarts[i - 1], redStarts[i - 1] - redStarts[i - 2] + 0.011f) << i;
    for (float len : redLengths) EXPECT_NEAR(len, 0.05f, 0.011f);
}

TEST(Block, MysteryBlockCountsAndPlacesItsContent) {
    WorldFixture w;
    // -1 can never be a count, so it would show that nothing was published.
    int published = -1;
    auto sub = w.map->SubLastRandomBlockCount().Subscribe([&](const int& n) { published = n; });
    auto* random = static_cast<Block_Random*>(w.Block(5, {4, 2}));
    EXPECT_TRUE(random->BlockOnDestroy(true));
    EXPECT_EQ(w.map->currentRandomBlockCount, 1);
    EXPECT_EQ(published, 1);
    // The content group stands where the block stood; its coin stays in it, its enemy moved and renamed.
    fg::GameObject* content = w.map->mapRoot->Find("RandomContent");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Position(), (fg::Vec2{4, 2}));
    ASSERT_NE(content->Find("BaseItem"), nullptr);
    EXPECT_EQ(content->Find("BaseItem")->GetComponent<BaseItem>()->GetItemID(), 401);
    ASSERT_EQ(w.map->monsterRoot->ChildCount(), 1u);
    EXPECT_EQ(w.map->monsterRoot->Child(0)->name(), "Enemy");
    // Moving the enemy under the monster root must set it up exactly once.
    EXPECT_EQ(w.map->monsterRoot->Child(0)->GetComponent<TestCreature>()->inits, 1);
    // Without a content template it logs, still counts and vanishes.
    fg::log::Capture capture;
    auto* empty = static_cast<Block_Random*>(w.Block(5, {8, 2}));
    // Without a template the block cannot place anything, but it must still break and count, so
    // the total goes from 1 to 2.
    empty->randomBlockTemplate.clear();
    EXPECT_TRUE(empty->BlockOnDestroy(false));
    EXPECT_TRUE(capture.HasError("随机方块没有指定生成物品"));
    EXPECT_EQ(w.map->currentRandomBlockCount, 2);
    EXPECT_TRUE(empty->gameObject()->IsDestroyPending());
    // The subscription writes to a local of this test, so it is ended before that local goes away.
    sub.Dispose();
}

TEST(Block, HarmBlockHurtsCreaturesInContact) {
    WorldFixture w;
    w.Block(8, {0, 0});
    fg::GameObject* sheep = w.FromTemplate("Neutral_Sheep", w.map->neutralRoot);
    sheep->SetPosition({0, 1.2f});
    auto* creature = sheep->GetComponent<TestCreature>();
    w.Run(0.5f);
    // Half a second of contact spans many frames but counts as one start, so harm is switched on
    // at first touch and not again each frame.
    EXPECT_EQ(creature->harmStarts, 1);
    EXPECT_TRUE(creature->isInHarm);
    sheep->SetPosition({0, 5});
    // The contact ends only when the world runs again after the move.
    w.Run(0.1f);
    EXPECT_EQ(creature->harmStops, 1);
}

TEST(Block, SignBlockForgetsItsTextWhenBroken) {
    WorldFixture w;
    // The root is replaced before the sign is made, because the sign is created beneath it.
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    auto* sign = w.FromTemplate("Block_Tips", w.map->mapRoot)->GetComponent<Block_Tips>();
    sign->Init(w.items[26]);
    sign->SetContent("hello");
    EXPECT_EQ(sign->content, "hello");
    EXPECT_TRUE(sign->BlockOnDestroy(false));
    EXPECT_TRUE(sign->content.empty());
}

}  // namespace
}  // namespace ferngrit
