// The creature body: jump rule, ground test, obstacle jump, knock-back, drops, wander, chase, harm, HP bar,
// death and fall-out.
#include <set>

#include <nlohmann/json.hpp>

#include "CreatureFixture.h"
#include "engine/core/FieldReader.h"
#include "engine/platform/Log.h"
#include "game/world/Block_Harm.h"

namespace ferngrit::test {
namespace {

// A creature whose logic the test switches on piece by piece.
class Walker : public OrganismBase {
    FG_COMPONENT(Walker)
  public:
    // Goes straight to RigidbodyMove on each fixed step. It is true by default because the
    // obstacle jump test relies on the walker jumping by itself; tests that want only the plain
    // movement step call RigidbodyMove(false) directly.
    bool ai = true;
    bool wander = false;
    bool chase = false;
    fg::Vec2 target;
    // Counts calls of Attack, not hits. The override has no cool-down of its own, so the number
    // shows how often the chase logic asked for a strike.
    int attacks = 0;

    // The two switches are independent. With both on, the chase runs second and gets the
    // inputDirction that the wander step has just written.
    void OnUpdate() override {
        OrganismBase::OnUpdate();
        if (wander) RandomMove(inputDirction);
        if (chase) EnemyActionUpdate(target, inputDirction);
    }
    void OnFixedUpdate() override {
        if (!isDead) RigidbodyMove(ai);
    }
    void Attack(float) override { ++attacks; }
    // The base call only deals with the hit itself, such as arming the knock-back. Taking HP off
    // and starting the death is left to the subclass: AddOnSubHP_OutIsDead takes a signed change,
    // hence -value, and its true result leads to Dead with a delay of 1 s.
    void OnDamage(float value, fg::Vec2 at, float repel) override {
        OrganismBase::OnDamage(value, at, repel);
        if (AddOnSubHP_OutIsDead(-value)) Dead(1);
    }
};

struct OrganismBaseTest : ::testing::Test {
    CreatureWorld w;
    // The template values are set before Init because Init fills the current HP from maxHP. Pass
    // start = false when a test has to load fields first, and call Init afterwards.
    Walker* Make(fg::Vec2 at, bool start = true) {
        Walker* c = w.MakeCreature<Walker>("Walker", "Neutral", at);
        c->jumpHeight = 1.4f;
        c->maxHP = 10;
        if (start) c->Init();
        return c;
    }
};

TEST_F(OrganismBaseTest, JumpSpeedComesFromThe3DGravitySetting) {
    // The speed is that of a body which just reaches the given height: sqrt(2 * 9.81 * 12) =
    // sqrt(235.44) = 15.344.
    EXPECT_NEAR(OrganismBase::JumpSpeed(12, -9.81f), 15.344f, 0.001f);

    // The 2D gravity and the jump height of the template do not mix: only the 3D setting counts.
    w.physics.SetGravity({0, -30});
    w.physics.SetGravity3D(-9.81f);
    Walker* c = Make({0, 5});
    c->jumpHeight = 12;
    c->onGround = true;
    c->desiredJump = true;
    c->body->SetVelocity({0, 0});
    // Calling the movement step directly leaves out the physics step, so the 2D gravity of -30 has
    // no time to change the velocity before it is checked.
    c->RigidbodyMove(false);
    EXPECT_NEAR(c->body->Velocity().y, 15.344f, 0.01f);
}

TEST_F(OrganismBaseTest, AJumpStartsOnlyOnTheGroundAndNotWhileRising) {
    // The rising limit lies somewhere between 0.1 and 0.5: a tiny upward speed, as contact jitter
    // can leave, must not block a jump, while a real rise must.
    struct Case {
        bool onGround;
        float vy;
        bool jumps;
    } cases[] = {{true, 0, true},     {true, -3, true},  {true, 0.1f, true},
                 {true, 0.5f, false}, {false, 0, false}, {false, -2, false}};
    for (const Case& k : cases) {
        // Every case adds a walker at the same spot. They do not disturb each other because no
        // physics step runs in this test.
        Walker* c = Make({0, 20});
        c->onGround = k.onGround;
        c->desiredJump = true;
        c->body->SetVelocity({0, k.vy});
        c->RigidbodyMove(false);
        // The jump speed is added to the present vertical speed and does not replace it. For
        // height 1.4 it is sqrt(2 * 9.81 * 1.4) = 5.241, so a walker sinking at 3 leaves the
        // ground at 2.241.
        float expected = k.vy + (k.jumps ? OrganismBase::JumpSpeed(1.4f, -9.81f) : 0.0f);
        EXPECT_NEAR(c->body->Velocity().y, expected, 1e-4f) << "onGround " << k.onGround << " vy " << k.vy;
        EXPECT_FALSE(c->desiredJump) << "a request is used up or lost, never kept";
        EXPECT_FALSE(c->onGround) << "the movement step clears the ground flag";
    }
}

// The movement step clears onGround, so contacts have to set it again for a walker that stays on
// the floor. After half a second the flag therefore tells the present state and not an old
// landing.
TEST_F(OrganismBaseTest, GroundComesFromUpwardContactNormals) {
    w.Floor(-3, 3);
    Walker* standing = Make({0, -0.4f});
    Walker* falling = Make({8, 10});
    // A wall touched from the side gives a horizontal normal: not ground.
    w.PlaceBlock(kStone, {-8, 5});
    Walker* atWall = Make({-7.19f, 5});
    // Without gravity, and with a steady wish to go left, the walker stays pressed against the
    // block's right face at x = -7.5 instead of sliding down past it.
    atWall->body->SetGravityScale(0);
    atWall->desiredVelocity = {-3, 0};
    w.Run(0.5f);
    EXPECT_TRUE(standing->onGround);
    EXPECT_FALSE(falling->onGround);
    EXPECT_FALSE(atWall->onGround);
}

TEST_F(OrganismBaseTest, TheAIJumpsWhenWalkingIntoABlockButNotWhenStanding) {
    struct Case {
        const char* what;
        float desired;
        bool trigger;
        bool jumps;
    } cases[] = {{"walking into a block", 2, false, true},
                 {"standing before a block", 0, false, false},
                 {"walking into a trigger", 2, true, false}};
    for (const Case& k : cases) {
        // Each case gets its own world, so a wall or walker of an earlier case cannot be in the
        // way.
        CreatureWorld local;
        local.Floor(-4, 6);
        BaseBlock* wall = local.PlaceBlock(kStone, {1, 0});
        if (k.trigger) wall->blockCollider->SetTrigger(true);
        Walker* c = local.MakeCreature<Walker>("Walker", "Neutral", {0.2f, -0.45f});
        c->jumpHeight = 1.4f;
        c->Init();
        // The walker must have landed before it gets its desired velocity, since a jump needs the
        // ground flag.
        local.Run(0.3f);
        c->desiredVelocity = {k.desired, 0};
        local.Frame();
        // A jump of height 1.4 starts at about 5.2 and a standing walker has about 0, so 2
        // separates the two even after a step of gravity.
        EXPECT_EQ(c->body->Velocity().y > 2.0f, k.jumps) << k.what << ": vy " << c->body->Velocity().y;
    }
}

// The push is repel times the unit vector from the source to the creature, of which only x is
// used. From (-1, 1) the direction is (0.707, -0.707), giving 14.14. Distance does not weaken it:
// a source 3 units away still gives the full 20. A source straight above arms the push, yet its x
// share is 0.
TEST_F(OrganismBaseTest, KnockBackPushesAwayFromTheSourceHorizontally) {
    struct Case {
        fg::Vec2 from;
        float repel;
        bool armed;
        float vx;
    } cases[] = {{{-1, 0}, 20, true, 20},
                 {{3, 0}, 20, true, -20},
                 {{-1, 1}, 20, true, 20 * 0.70710678f},
                 {{0, 4}, 20, true, 0},
                 {{-1, 0}, 0, false, 0}};
    for (const Case& k : cases) {
        Walker* c = Make({0, 30});
        c->body->SetGravityScale(0);
        // The qualified call goes past Walker::OnDamage, so only the base part runs and neither HP
        // nor death comes into play.
        c->OrganismBase::OnDamage(0, c->gameObject()->Position() + k.from, k.repel);
        EXPECT_EQ(c->desiredRepelled, k.armed);
        // OnDamage only arms the push; the next movement step turns it into velocity.
        c->RigidbodyMove(false);
        EXPECT_NEAR(c->body->Velocity().x, k.vx, 1e-3f) << "from " << k.from.x << "," << k.from.y;
        EXPECT_NEAR(c->body->Velocity().y, 0, 1e-4f) << "the vertical share is never applied";
    }
}

TEST_F(OrganismBaseTest, FacingFollowsTheInputAndKeepsTheScaleSize) {
    Walker* c = Make({0, 30});
    // The facing is the sign of the root's x scale. Two different sizes other than 1 would show a
    // turn that overwrites the size or touches y.
    c->root->SetLocalScale({2, 3});
    c->inputDirction = {-0.3f, 0};
    c->RigidbodyMove(false);
    EXPECT_EQ(c->root->localScale(), (fg::Vec2{-2, 3}));
    EXPECT_EQ(c->GetDirction().x, -2);
    c->inputDirction = {};
    c->RigidbodyMove(false);
    EXPECT_EQ(c->root->localScale().x, -2) << "no input keeps the facing";
    c->ReSetRootDirction();
    EXPECT_EQ(c->root->localScale(), (fg::Vec2{2, 3}));
}

// The chosen row is the first whose running weight sum is greater than r. Weights 3 and 1 give the
// sums 3 and 4: r = 0 to 2 picks row 0, r = 3 picks row 1, and r = 4 is past both and gives -1.
TEST_F(OrganismBaseTest, DropRowsByRunningWeight) {
    std::vector<OrganismDropData> rows{{7, 3, 1}, {8, 1, 2}};
    int expected[] = {0, 0, 0, 1, -1};
    for (int r = 0; r <= 4; ++r) EXPECT_EQ(OrganismBase::ChooseDropRow(rows, r), expected[r]) << "r " << r;
    // A row of weight 0 can't be picked: its sum is 0, and r = 0 is not below it, so the next row
    // wins. An empty table gives -1 as well.
    std::vector<OrganismDropData> zeroFirst{{7, 0, 1}, {8, 2, 1}};
    EXPECT_EQ(OrganismBase::ChooseDropRow(zeroFirst, 0), 1);
    EXPECT_EQ(OrganismBase::ChooseDropRow({}, 0), -1);
}

TEST_F(OrganismBaseTest, DropSpawnsTheRowsCountOrNothing) {
    Walker* c = Make({2, 3});
    c->dropItems = {{kApple, 1, 3}};
    // Make has already called Init with an empty table. It has to run again after dropItems
    // changes so that the total weight matches the new rows.
    c->Init();
    int drops = 0;
    for (int i = 0; i < 200; ++i) {
        size_t before = w.spawnedItems.size();
        c->Drop();
        size_t n = w.spawnedItems.size() - before;
        ASSERT_TRUE(n == 0 || n == 3) << n;
        if (n == 3) {
            ++drops;
            EXPECT_EQ(w.spawnedItems.back().first, kApple);
            EXPECT_EQ(w.spawnedItems.back().second, (fg::Vec2{2, 3}));
        }
    }
    // r is drawn from 0 to the total inclusive: with one weight of 1 half the draws drop nothing.
    EXPECT_GT(drops, 60);
    // About 100 drops are expected from 200 even draws, with a standard deviation near 7. The
    // limits of 60 and 140 lie more than five deviations away, so chance alone will hardly fail
    // the test.
    EXPECT_LT(drops, 140);

    // r runs from 0 to 5 and five of these six values pick the row, so 50 calls are practically
    // sure to reach the negative id.
    c->dropItems = {{-1, 5, 2}};
    c->Init();
    size_t before = w.spawnedItems.size();
    for (int i = 0; i < 50; ++i) c->Drop();
    EXPECT_EQ(w.spawnedItems.size(), before) << "a negative id drops nothing";
}

TEST_F(OrganismBaseTest, DeathDropsOnceAndRecyclesAfterTheDelay) {
    w.SetState(1);
    Walker* c = Make({0, 40});
    c->body->SetGravityScale(0);
    // With a weight of 1000 only r = 1000, one draw in 1001, gives nothing, so the single drop
    // checked below is almost certain.
    c->dropItems = {{kApple, 1000, 1}};
    c->Init();
    // 20 is twice the full HP, which also shows that the HP stops at 0 and does not go negative.
    c->OnDamage(20, {0, 0}, 0);
    EXPECT_TRUE(c->isDead);
    EXPECT_EQ(c->CurrentHP(), 0);
    EXPECT_EQ(CreatureWorld::StateOf(*c), "die");
    c->Dead(1);  // a second death changes nothing
    c->OnDamage(5, {0, 0}, 0);
    fg::GameObject* o = c->gameObject();
    // The two runs lie on either side of the 1 s delay, at 0.9 s and 1.02 s. The pointer taken
    // above may be used only up to the first of them; after recycling the creature is looked up by
    // name.
    w.Run(0.9f);
    EXPECT_TRUE(w.spawnedItems.empty());
    EXPECT_FALSE(o->IsDestroyPending());
    w.Run(0.12f);
    EXPECT_EQ(w.spawnedItems.size(), 1u) << "one drop, 1 s after death";
    EXPECT_EQ(w.scene.Root()->FindDeep("Walker"), nullptr) << "recycled";
}

TEST_F(OrganismBaseTest, WanderTargetsAreWholeUnitsWithinTheRange) {
    Walker* c = Make({0.3f, 30});
    // A kinematic body does not fall, and no frame runs in the loop, so each target is drawn round
    // the same x of 0.3.
    c->body->SetKinematic(true);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // Clearing the flag makes RandomMove choose anew instead of walking on to the last target.
        // With 2000 draws over ten values it is practically certain that each of them turns up.
        c->isRandomMoveing = false;
        fg::Vec2 input{5, 5};
        c->RandomMove(input);
        EXPECT_EQ(input, (fg::Vec2{0, 0})) << "choosing a target is a still frame";
        ASSERT_TRUE(c->isRandomMoveing);
        float x = c->randomMoveTarget.x;
        ASSERT_EQ(x, std::round(x));
        seen.insert(static_cast<int>(x));
    }
    // round(0.3 + k) for k in -5 .. 4.
    EXPECT_EQ(seen, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
}

TEST_F(OrganismBaseTest, AWanderWalkIsAbandonedAfterTenSecondsAndAReachedTargetPauses) {
    Walker* c = Make({0, 30});
    c->body->SetKinematic(true);
    // This frame sets the delta time to 0.5 s, which the direct RandomMove calls below then use:
    // 20 calls add up to exactly 10 s, and the 21st reaches 10.5 s.
    w.Frame(0.5f);
    c->isRandomMoveing = true;
    c->randomMoveDurction = 0;
    c->randomMoveTarget = {100, 30};
    fg::Vec2 input;
    for (int i = 0; i < 20; ++i) c->RandomMove(input);
    EXPECT_TRUE(c->isRandomMoveing) << "10 s is not yet more than 10 s";
    EXPECT_EQ(input.x, 1);
    c->RandomMove(input);
    EXPECT_FALSE(c->isRandomMoveing);
    EXPECT_EQ(input.x, 1) << "the frame that gives up still walks";
    EXPECT_LE(c->idleDurction, 0) << "no pause after giving up";

    c->isRandomMoveing = true;
    // The target is 0.05 from the walker's x of 0, close enough to count as reached. Arriving,
    // unlike giving up, starts a pause of at least 1 s and at most randomIdleMaxDurction.
    c->randomMoveTarget = {0.05f, 30};
    c->RandomMove(input);
    EXPECT_FALSE(c->isRandomMoveing);
    EXPECT_GE(c->idleDurction, 1.0f);
    EXPECT_LE(c->idleDurction, c->randomIdleMaxDurction);
    float idle = c->idleDurction;
    // During the pause each call zeroes the input and takes one delta time, here 0.5 s, off the
    // rest.
    c->RandomMove(input);
    EXPECT_EQ(input, (fg::Vec2{0, 0}));
    EXPECT_NEAR(c->idleDurction, idle - 0.5f, 1e-5f);
}

// Two radii keep the chase from flickering: it begins within 5 but ends only beyond 10, so a
// target 8 away is still followed although it would not have been noticed there.
TEST_F(OrganismBaseTest, ChaseNoticesGivesUpAndStrikesInReach) {
    Walker* c = Make({0, 30});
    c->body->SetKinematic(true);
    c->vigilanceRadius = 5;
    c->maxFollowRadius = 10;
    c->attackRadius = 1;
    c->maxRunSpeed = 4;
    c->maxWalkSpped = 2;
    // The radii are measured from the body's centre and not from its position, so the test places
    // its targets relative to that centre.
    fg::Vec2 centre = c->gameObject()->Position() + c->roleCenterUpOffset;
    fg::Vec2 input;

    c->EnemyActionUpdate(centre + fg::Vec2{7, 0}, input);
    EXPECT_FALSE(c->isFollowing) << "7 is outside the vigilance radius";
    c->EnemyActionUpdate(centre + fg::Vec2{4, 0}, input);
    EXPECT_TRUE(c->isFollowing);
    c->EnemyActionUpdate(centre + fg::Vec2{-8, 0}, input);
    EXPECT_EQ(input.x, -1);
    EXPECT_EQ(c->desiredVelocity.x, -4) << "chasing runs";
    EXPECT_TRUE(c->isFollowing) << "8 is inside the follow radius";
    EXPECT_EQ(c->attacks, 0);

    // The distance is sqrt(0.25 + 0.09) = 0.58, inside the attack radius of 1.
    c->EnemyActionUpdate(centre + fg::Vec2{0.5f, 0.3f}, input);
    EXPECT_EQ(input.x, 0) << "in reach it stands";
    EXPECT_EQ(c->attacks, 1);
    c->EnemyActionUpdate(centre + fg::Vec2{0.5f, 0}, input);
    EXPECT_EQ(c->attacks, 2) << "Attack is called every frame in reach; its cool-down limits the rate";

    c->EnemyActionUpdate(centre + fg::Vec2{11, 0}, input);
    EXPECT_FALSE(c->isFollowing) << "beyond the follow radius it gives up";

    // The flag is set by hand so that no death routine runs. The target stands well within reach,
    // so a living walker would have struck.
    c->isDead = true;
    c->EnemyActionUpdate(centre + fg::Vec2{0.2f, 0}, input);
    EXPECT_EQ(c->attacks, 2) << "the dead do nothing";
}

TEST_F(OrganismBaseTest, HarmHitsAtContactThenOncePerCoolDown) {
    w.SetState(1);
    Walker* c = Make({0, 30});
    c->body->SetKinematic(true);
    fg::GameObject* harmObject = w.scene.CreateObject("Harm");
    harmObject->SetPosition({-1, 30});
    auto* harm = harmObject->AddComponent<Block_Harm>();
    harm->harmPower = 1;
    harm->repelPower = 0;

    c->ContinuousHarm(harm);
    EXPECT_EQ(c->CurrentHP(), 9) << "hit at contact";
    w.Run(0.98f);
    EXPECT_EQ(c->CurrentHP(), 9);
    w.Run(0.04f);
    EXPECT_EQ(c->CurrentHP(), 8);
    w.Run(1.0f);
    EXPECT_EQ(c->CurrentHP(), 7);

    // Leaving and touching again before the next tick gives no extra hit.
    c->StopContinuousHarm();
    // The last hit fell at 2 s, so the new contact at about 2.3 s is still inside the running
    // interval. Ending a contact does not end the cool-down, or stepping on and off would bring
    // extra hits.
    w.Run(0.3f);
    c->ContinuousHarm(harm);
    EXPECT_EQ(c->CurrentHP(), 7);
    c->StopContinuousHarm();
    w.Run(3.0f);
    EXPECT_EQ(c->CurrentHP(), 7) << "out of contact: no hits";
    c->ContinuousHarm(harm);
    EXPECT_EQ(c->CurrentHP(), 6) << "the cool-down ended with the interval";
}

TEST_F(OrganismBaseTest, AHarmBlockUnderfootHurtsThroughRealContacts) {
    w.SetState(1);
    BaseBlock* block = nullptr;
    {
        fg::GameObject* o = w.scene.CreateObject("Harm", w.mapManager->mapRoot);
        o->SetLayer(Layer("Harm"));
        o->AddComponent<fg::BoxCollider>()->SetSize({6, 1});
        auto* harm = o->AddComponent<Block_Harm>();
        harm->harmPower = 2;
        // The mask must contain the walker's own layer, "Neutral", for the block to hurt it.
        harm->harmLayer = Mask({"Neutral"});
        block = harm;
    }
    ASSERT_NE(block, nullptr);
    Walker* c = Make({0, 1});
    // The box top is at y = 0.5 and the walker starts at 1. At a gravity near 9.81 it lands after
    // about 0.3 s, so 0.8 s leaves room for the contact hit but not for the second, which falls
    // within the next second.
    w.Run(0.8f);
    EXPECT_EQ(c->CurrentHP(), 8) << "one hit on landing";
    w.Run(1.0f);
    EXPECT_EQ(c->CurrentHP(), 6);
}

TEST_F(OrganismBaseTest, HPBarShowsTheRatioForTenSecondsAfterEachChange) {
    // Make is not used here because the bar objects must exist before Read resolves their paths,
    // and Read must come before Init.
    Walker* c = w.MakeCreature<Walker>("Walker", "Neutral", {0, 30});
    fg::GameObject* bar = w.scene.CreateObject("HPRoot", c->gameObject());
    fg::GameObject* fill = w.scene.CreateObject("Fill", bar);
    fill->SetLocalPosition({0, 0.2f});
    fill->AddComponent<fg::SpriteRenderer>()->SetSize({2, 0.25f});
    nlohmann::json fields = {{"maxHP", 8}, {"hpSpriteRoot", "HPRoot"}, {"hpSprite", "HPRoot/Fill"}};
    c->Read(fg::FieldReader(fields, "test"));
    c->Init();
    c->body->SetKinematic(true);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(c->hpSpriteStartWidth, 2);

    EXPECT_FALSE(c->AddOnSubHP_OutIsDead(-2));
    EXPECT_TRUE(bar->activeSelf());
    // 6 of 8 HP is 0.75, so the width goes from 2 to 1.5. Moving the centre left by half of the
    // lost 0.5 keeps the left end in place: -0.25 - 0.75 = -1, as it was with the full bar.
    EXPECT_NEAR(c->hpSprite->size().x, 1.5f, 1e-5f);
    EXPECT_NEAR(c->hpSprite->size().y, 0.25f, 1e-5f);
    EXPECT_NEAR(fill->localPosition().x, -0.25f, 1e-5f) << "shrinks toward its left end";
    EXPECT_NEAR(fill->localPosition().y, 0.2f, 1e-5f);

    w.Run(6);
    EXPECT_FALSE(c->AddOnSubHP_OutIsDead(50)) << "a heal is capped";
    EXPECT_EQ(c->CurrentHP(), 8);
    // 12 s have now passed since the first change but only 6 s since the heal, so the bar would be
    // gone if the heal had not restarted the time.
    w.Run(6);
    EXPECT_TRUE(bar->activeSelf()) << "the second change restarted the 10 s";
    w.Run(4.1f);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(c->AddOnSubHP_OutIsDead(-9));
    EXPECT_EQ(c->CurrentHP(), 0);
}

TEST_F(OrganismBaseTest, BelowTheFallOutLineALevelRemovesTheCreatureWithoutDrop) {
    struct Case {
        int state;
        bool sandBox;
        bool removed;
    } cases[] = {{1, false, true}, {1, true, false}, {2, false, false}};
    for (const Case& k : cases) {
        CreatureWorld local;
        local.SetState(k.state);
        local.sandBox = k.sandBox;
        Walker* c = local.MakeCreature<Walker>("Walker", "Neutral", {0, -16});
        // A weight this high would make a drop almost certain if the removal went through the
        // normal death.
        c->dropItems = {{kApple, 1000, 1}};
        c->chase = true;
        c->target = {50, 50};
        c->Init();
        c->body->SetKinematic(true);
        local.Frame();
        EXPECT_EQ(local.scene.Root()->FindDeep("Walker") == nullptr, k.removed)
            << k.state << " " << k.sandBox;
        EXPECT_TRUE(local.spawnedItems.empty());
    }
}

TEST_F(OrganismBaseTest, TemplateFieldsReadDropsAndLayerNames) {
    // Init is held back so that it works with the values from the fields, as the current HP of 7
    // shows below.
    Walker* c = Make({0, 0}, false);
    nlohmann::json fields = {
        {"maxHP", 7},
        {"attackLayer", {"Player", "Neutral"}},
        {"blockLayer", 256},
        {"dropItems", {{{"id", 205}, {"weights", 3}, {"count", 2}}, {{"id", -1}, {"weights", 1}}}},
        {"maxWalkSpped", 1.5},
        {"randomIdleMaxDurction", 3}};
    c->Read(fg::FieldReader(fields, "test"));
    c->Init();
    EXPECT_EQ(c->maxHP, 7);
    EXPECT_EQ(c->CurrentHP(), 7);
    EXPECT_EQ(c->attackLayer, Mask({"Player", "Neutral"}));
    EXPECT_EQ(c->blockLayer, 256u);
    ASSERT_EQ(c->dropItems.size(), 2u);
    EXPECT_EQ(c->dropItems[0].count, 2);
    EXPECT_EQ(c->dropItems[1].id, -1);
    // The row with id -1 counts too, 3 + 1 = 4, so its weight is the chance of dropping nothing.
    EXPECT_EQ(c->dropTotalWeights, 4);
    EXPECT_EQ(c->maxWalkSpped, 1.5f);
    EXPECT_NEAR(c->roleCenterUpOffset.y, 0.45f, 1e-4f);

    // Values that can't be read are logged with the name of their field and do not stop Read, so
    // the test captures the log instead of expecting an exception.
    fg::log::Capture capture;
    nlohmann::json bad = {{"attackLayer", {"NoSuchLayer"}}, {"dropItems", 3}};
    c->Read(fg::FieldReader(bad, "Enemy_Zombie.json: Enemy"));
    EXPECT_TRUE(capture.HasError("attackLayer"));
    EXPECT_TRUE(capture.HasError("dropItems"));
}

}  // namespace
}  // namespace ferngrit::test
