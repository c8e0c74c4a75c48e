// The two enemies: the melee strike rhythm and its victim, and the bursting one's fuse and explosion.
#include "PlayerFixture.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Enemy_Burst.h"
#include "game/world/Block_TNT.h"

namespace ferngrit::test {
namespace {

// Tests the two enemies against a hero with 20 health, with damage, cooldown and fuse times chosen
// so that single hits and single seconds can be told apart. Make returns an enemy with shared
// values but not yet initialised, so a test can still change fields before it calls Init. Time
// then passes in world frames, except in the flashing test, which steps the fuse by hand. Results
// are read from health, animator state, the burst count and the world's record of spawned items.
struct EnemyTest : ::testing::Test {
    HeroWorld w;

    // A walking speed of 0 keeps the enemy from closing in by itself, so distances stay as the
    // test sets them. It hangs directly under the scene root, where the tests look for "Enemy" to
    // see whether it has been removed.
    template <typename T>
    T* Make(fg::Vec2 at) {
        T* e = w.MakeCreature<T>("Enemy", "Enemy", at, w.scene.Root());
        e->maxHP = 10;
        e->attackPower = 2;
        e->attackCD = 1;
        e->attackRadius = 1;
        e->repelPower = 3;
        e->maxWalkSpped = 0;
        e->attackLayer = Mask({"Player", "Enemy", "Neutral"});
        e->dropItems = {{kApple, 1000, 2}};
        return e;
    }
};

TEST_F(EnemyTest, AnEnemyInReachHitsTheHeroOncePerSecondAndKnocksItAway) {
    w.Start();
    Enemy* e = Make<Enemy>({0.8f, -0.5f});
    e->Init();
    EXPECT_EQ(CreatureWorld::StateOf(*e), "ldie");
    EXPECT_EQ(e->player, w.hero);
    // The first strike lands in this frame, 20 - 2 = 18. At 0.94 s after it the one-second
    // cooldown still holds; 0.1 s more makes 1.04 s and brings the second hit, and a further 1.02
    // s the third.
    w.Frame();
    EXPECT_EQ(w.hero->CurrentHP(), 18);
    EXPECT_EQ(CreatureWorld::StateOf(*e), "attack_1");
    EXPECT_LT(w.hero->desiredRepelledDirction.x, -2.9f) << "pushed left, away from the enemy";
    w.Run(0.94f);
    EXPECT_EQ(w.hero->CurrentHP(), 18);
    w.Run(0.1f);
    EXPECT_EQ(w.hero->CurrentHP(), 16);
    w.Run(1.02f);
    EXPECT_EQ(w.hero->CurrentHP(), 14) << "one hit per second";
    EXPECT_EQ(e->inputDirction.x, 0) << "stands while striking";
}

TEST_F(EnemyTest, AStrikeSkipsTriggersAndItselfAndStillCoolsDown) {
    w.Start();
    // Moves the hero out of reach, so that the candidates left near the enemy are its own collider
    // and the ghost's trigger.
    w.Teleport({-6, -0.5f});
    fg::GameObject* ghost = w.scene.CreateObject("Ghost");
    ghost->SetLayer(Layer("Player"));
    ghost->SetPosition({3.5f, 0});
    auto* box = ghost->AddComponent<fg::BoxCollider>();
    box->SetTrigger(true);
    Enemy* e = Make<Enemy>({3, -0.5f});
    e->Init();
    e->body->SetKinematic(true);
    e->Attack(5);
    EXPECT_EQ(e->CurrentHP(), 10) << "its own collider is in attackLayer but is passed over";
    EXPECT_EQ(w.hero->CurrentHP(), 20);
    EXPECT_EQ(CreatureWorld::StateOf(*e), "attack_1");
    EXPECT_EQ(e->attackCDTime, 1);
}

TEST_F(EnemyTest, WithoutAHeroAnEnemyDoesNothing) {
    // A world of its own, because the fixture's world has a hero. The body is made kinematic so
    // that gravity does not pull the enemy from y 5 and the position can be compared exactly.
    CreatureWorld bare;
    bare.SetState(1);
    Enemy* e = bare.MakeCreature<Enemy>("Enemy", "Enemy", {0, 5});
    e->Init();
    e->body->SetKinematic(true);
    bare.Run(1);
    EXPECT_EQ(e->player, nullptr);
    EXPECT_EQ(e->inputDirction, (fg::Vec2{0, 0}));
    EXPECT_EQ(e->gameObject()->Position(), (fg::Vec2{0, 5}));
}

TEST_F(EnemyTest, DamageHitsThenKillsAndDropsAfterOneSecond) {
    w.Start();
    w.Teleport({-6, -0.5f});
    Enemy* e = Make<Enemy>({3, -0.5f});
    e->Init();
    // The blow comes from x 2, left of the enemy at 3, so the push goes right. It leaves 10 - 4 =
    // 6 health, which the second blow takes exactly to 0.
    e->OnDamage(4, {2, -0.5f}, 5);
    EXPECT_EQ(CreatureWorld::StateOf(*e), "hit");
    EXPECT_GT(e->desiredRepelledDirction.x, 4.9f);
    e->OnDamage(6, {2, 0}, 0);
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(CreatureWorld::StateOf(*e), "die");
    w.Run(1.02f);
    EXPECT_EQ(w.spawnedItems.size(), 2u) << "count 2 of the chosen row";
    EXPECT_EQ(w.scene.Root()->Find("Enemy"), nullptr);
}

TEST_F(EnemyTest, ABurstEnemyExplodesOnceAboutASecondAfterReachingTheHero) {
    w.Start();
    // The block's centre is 1.7 from the enemy's position, beyond the radius of 1.5, but its
    // nearest corner at (1.5, 0.5) is only about 1.04 away. The TNT's nearest corner is about 1.22
    // away, so both are reached by their edges.
    BaseBlock* block = w.PlaceBlock(kStone, {1, 1});
    BaseBlock* tnt = w.PlaceBlock(kTNT, {3, 1});
    BaseItem* item = w.SpawnItem(kApple, {2.2f, 0.3f});
    // Without this the apple could fall or drift out of range during the fuse.
    item->rg2D->SetKinematic(true);
    item->rg2D->SetVelocity({0, 0});
    Enemy_Burst* e = Make<Enemy_Burst>({1.8f, -0.5f});
    e->burstRadius = 1.5f;
    e->delayTime = 1;
    e->attackPower = 4;
    e->TNTLayer = Mask({"TNT"});
    // TNT is in both masks, so the test shows that the lighting of TNT wins over the breaking of
    // blocks.
    e->burstLayer = Mask({"Player", "Block", "TNT", "Item"});
    e->Init();
    w.Teleport({1, -0.5f});
    w.Frame();
    ASSERT_TRUE(e->isIgnite);
    EXPECT_EQ(CreatureWorld::StateOf(*e), "attack_1");
    // Neither call may have an effect once the fuse burns: no 100 damage to the hero, no restarted
    // fuse and no second burst.
    e->Attack(100);
    e->Ignite();
    // With the frame above this makes 0.92 s, just short of the fuse's one second; the next 0.2 s
    // passes it.
    w.Run(0.9f);
    EXPECT_EQ(e->BurstCount(), 0);
    EXPECT_EQ(w.hero->CurrentHP(), 20);
    w.Run(0.2f);
    EXPECT_EQ(e->BurstCount(), 1);
    EXPECT_EQ(w.hero->CurrentHP(), 16) << "the burst hurts with attackPower";
    EXPECT_EQ(w.BlockAt({1, 1}), nullptr) << "a block in range breaks";
    (void)block;
    EXPECT_TRUE(static_cast<Block_TNT*>(tnt)->isIgnite) << "TNT in range is lit, not broken";
    EXPECT_NE(w.BlockAt({3, 1}), nullptr);
    int applesLying = 0;
    for (BaseItem* i : w.mapManager->mapRoot->GetComponentsInChildren<BaseItem>())
        applesLying += i->GetItemID() == kApple;
    EXPECT_EQ(applesLying, 0) << "a dropped item in range vanishes";
    EXPECT_FALSE(e->root->activeSelf());
    EXPECT_TRUE(e->isDead);
    w.Run(1.1f);
    EXPECT_EQ(w.scene.Root()->Find("Enemy"), nullptr) << "recycled";
    size_t apples = 0;
    for (auto& [id, at] : w.spawnedItems) apples += id == kApple;
    // The record also holds the apple the test spawned itself, hence 1, plus the 2 dropped by the
    // enemy.
    EXPECT_EQ(apples, 1u + 2u) << "the exploded enemy still drops its items 1 s later";
}

TEST_F(EnemyTest, TheFuseFlashesFasterAndFaster) {
    w.Start();
    w.Teleport({-6, -0.5f});
    Enemy_Burst* e = Make<Enemy_Burst>({4, -0.5f});
    e->delayTime = 1;
    e->Init();
    e->body->SetKinematic(true);
    e->Ignite();
    std::vector<std::pair<bool, float>> runs;  // (red, length)
    const float dt = 0.01f;
    // Ninety-nine steps of 0.01 s stop just before the one-second fuse ends, so the flashes are
    // seen without the burst. The tweens advance before each FuseStep, so that it works with the
    // gap eased up to that moment.
    for (int i = 0; i < 99; ++i) {
        w.tweens.Tick(dt, dt);
        bool red = e->FuseStep(dt);
        if (runs.empty() || runs.back().first != red)
            runs.push_back({red, dt});
        else
            runs.back().second += dt;
    }
    ASSERT_GE(runs.size(), 5u);
    ASSERT_FALSE(runs.front().first);
    float firstGap = runs.front().second;
    float lastGap = 0;
    // The last run is left out because the loop above may have cut it short.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i].first) {
            EXPECT_GE(runs[i].second, 0.05f - 1e-4f) << "each red flash lasts 0.05 s";
        } else {
            lastGap = runs[i].second;
        }
    }
    // The gap starts at 0.5 and eases (out-quad) to 0.05 over the fuse.
    EXPECT_GT(firstGap, 0.25f);
    EXPECT_LT(lastGap, 0.15f);
    EXPECT_GT(firstGap, 2 * lastGap);
    EXPECT_EQ(e->BurstCount(), 0);
    // Brings the total to 1.01 s, past the end of the fuse.
    e->FuseStep(0.02f);
    EXPECT_EQ(e->BurstCount(), 1);
}

TEST_F(EnemyTest, ABurstEnemyKilledDuringItsFuseNeverExplodesButDrops) {
    w.Start();
    Enemy_Burst* e = Make<Enemy_Burst>({1.8f, -0.5f});
    e->burstLayer = Mask({"Player"});
    e->Init();
    w.Teleport({1, -0.5f});
    w.Frame();
    ASSERT_TRUE(e->isIgnite);
    // Twice the enemy's health, so it dies at once with the fuse lit. The 2 s that follow outlast
    // both the fuse and the one-second delay of the drop.
    e->OnDamage(20, w.hero->gameObject()->Position(), 0);
    EXPECT_TRUE(e->isDead);
    EXPECT_TRUE(e->delayBurstDisposable.IsDisposed()) << "the fuse is out";
    w.Run(2);
    EXPECT_EQ(w.hero->CurrentHP(), 20) << "no burst";
    EXPECT_EQ(w.spawnedItems.size(), 2u);
}

}  // namespace
}  // namespace ferngrit::test
