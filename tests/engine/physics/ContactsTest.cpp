#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace physics_test;
using fg::BoxCollider;
using fg::RigidBody;

struct WalkCase {
    const char* name;
    Vec2 size;
    float speed;
    float direction;
};

class WalkerTest : public ::testing::TestWithParam<WalkCase> {};

// Bevelled box bodies pushed at constant speed by setting their velocity every step cross a row of 30
// separate one-unit tiles in about the time the distance takes, without catching on a seam.
TEST_P(WalkerTest, CrossesTileRowWithoutSnagging) {
    const WalkCase& wc = GetParam();
    PhysicsScene s;
    for (int x = 0; x < 30; ++x) s.Block({static_cast<float>(x), 0}, "tile");
    float startX = wc.direction > 0 ? 0.0f : 29.0f;
    float endX = wc.direction > 0 ? 29.0f : 0.0f;
    GameObject* walker = s.BoxBody({startX, 0.5f + wc.size.y * 0.5f + 0.02f}, wc.size, 0.1f, "walker");
    auto* rb = walker->GetComponent<RigidBody>();
    s.loop.Add(fg::Phase::Step, [&](const fg::FrameTime&) {
        rb->SetVelocity({wc.speed * wc.direction, rb->Velocity().y});
    });

    const float ideal = 29.0f / wc.speed;
    int frames = static_cast<int>(ideal * 1.1f / 0.02f) + 10;
    float lowest = walker->Position().y;
    float highest = lowest;
    bool reached = false;
    for (int i = 0; i < frames && !reached; ++i) {
        s.Frames(1);
        lowest = std::min(lowest, walker->Position().y);
        highest = std::max(highest, walker->Position().y);
        reached = wc.direction > 0 ? walker->Position().x >= endX : walker->Position().x <= endX;
    }
    EXPECT_TRUE(reached) << wc.name << " stopped at x = " << walker->Position().x;
    // It walked on the surface: no hop over a seam, no sinking.
    EXPECT_GT(lowest, 0.5f + wc.size.y * 0.5f - 0.05f);
    EXPECT_LT(highest, 0.5f + wc.size.y * 0.5f + 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Creatures, WalkerTest,
                         ::testing::Values(WalkCase{"hero", {0.6f, 1.6f}, 4.0f, 1},
                                           WalkCase{"hero_left", {0.6f, 1.6f}, 4.0f, -1},
                                           WalkCase{"sheep", {1.2f, 0.8f}, 2.0f, 1},
                                           WalkCase{"chicken", {0.4f, 0.4f}, 1.5f, -1},
                                           WalkCase{"runner", {0.8f, 0.9f}, 9.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, TriggerReportsBeginAndEndOnceAsABodyPassesThrough) {
    PhysicsScene s;
    GameObject* gate = s.Block({5, 0}, "gate");
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    gate->GetComponent<BoxCollider>()->SetSize({1, 3});
    auto* gateLog = gate->AddComponent<Recorder>();

    GameObject* ball = s.scene.CreateObject("ball");
    auto* rb = ball->AddComponent<RigidBody>();
    rb->SetGravityScale(0);
    ball->AddComponent<fg::CircleCollider>()->SetRadius(0.3f);
    auto* ballLog = ball->AddComponent<Recorder>();
    rb->SetVelocity({5, 0});

    s.Frames(100);  // from x = 0 to x = 10
    ASSERT_GT(ball->Position().x, 9.0f);
    for (auto* log : {gateLog, ballLog}) {
        GameObject* other = log == gateLog ? ball : gate;
        EXPECT_EQ(log->Count("trigger enter", other), 1);
        EXPECT_EQ(log->Count("trigger exit", other), 1);
        // The body spends 1.6 units (16 steps) inside; stays come on the steps after the enter.
        EXPECT_NEAR(log->Count("trigger stay"), 15, 2);
        EXPECT_EQ(log->Count("collision enter"), 0);
        EXPECT_TRUE(log->Last("trigger enter")->points.empty());
        EXPECT_EQ(log->log.front().what, "trigger enter");
        EXPECT_EQ(log->log.back().what, "trigger exit");
    }
    // A trigger does not slow what passes through.
    EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-4f);
}

TEST(Contacts, NormalUnderAStandingBodyPointsUpFromTheBody) {
    PhysicsScene s;
    GameObject* ground = s.Block({0, 0}, "ground");
    ground->GetComponent<BoxCollider>()->SetSize({10, 1});
    auto* groundLog = ground->AddComponent<Recorder>();
    GameObject* body = s.BoxBody({0.3f, 2}, {0.8f, 0.8f}, 0.1f);
    auto* bodyLog = body->AddComponent<Recorder>();

    s.Frames(60);
    EXPECT_EQ(bodyLog->Count("collision enter", ground), 1);
    EXPECT_EQ(bodyLog->Count("collision exit"), 0);
    // Stay every step once touching, even after the body fell asleep.
    int stays = bodyLog->Count("collision stay");
    s.Frames(60);
    EXPECT_EQ(bodyLog->Count("collision stay") - stays, 60);
    EXPECT_FALSE(body->GetComponent<RigidBody>()->IsAwakeInWorld());

    const auto* standing = bodyLog->Last("collision stay");
    ASSERT_NE(standing, nullptr);
    EXPECT_GT(standing->normal.y, 0.9f);
    ASSERT_FALSE(standing->points.empty());
    for (Vec2 p : standing->points) EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(standing->relativeVelocity.Length(), 0.0f, 1e-3f);
    // The ground hears the same contact with the normal towards itself.
    const auto* under = groundLog->Last("collision stay");
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->other, body);
    EXPECT_LT(under->normal.y, -0.9f);

    // The enter report of the landing saw the body falling towards the ground.
    const auto* landing = &bodyLog->log.front();
    EXPECT_EQ(landing->what, "collision enter");
    EXPECT_LT(landing->relativeVelocity.y, -1.0f);
}

// Destroys the object it sits on (or another one) when a collision begins.
struct DestroyOnContact : fg::Component {
    FG_COMPONENT(DestroyOnContact)
    bool destroyOther = false;
    void OnCollisionEnter(const Collision& c) override {
        scene()->Destroy(destroyOther ? c.other : gameObject());
    }
};

TEST(Contacts, WorldChangesInsideReportsWaitForTheStepAndDestroyedObjectsHearNoMore) {
    PhysicsScene s;
    // Blocks registered before the bodies hear each report first.
    GameObject* floor = s.Block({0, 0}, "floor");
    floor->GetComponent<BoxCollider>()->SetSize({6, 1});
    floor->AddComponent<DestroyOnContact>()->destroyOther = true;
    GameObject* ledge = s.Block({10, 0}, "ledge");
    auto* ledgeLog = ledge->AddComponent<Recorder>();

    // Falls on the floor, which destroys it before it hears of the landing.
    // (Both are freed by the end: their reports are counted out here.)
    int crateHeard = 0, bombHeard = 0;
    GameObject* crate = s.BoxBody({-2, 1.2f}, {0.5f, 0.5f}, 0, "crate");
    crate->AddComponent<Recorder>()->then = [&](const std::string&, const Collision&) { ++crateHeard; };
    // Lands on the ledge and destroys itself there; its second component must not hear it.
    GameObject* bomb = s.BoxBody({10, 1.2f}, {0.5f, 0.5f}, 0, "bomb");
    bomb->AddComponent<DestroyOnContact>();
    bomb->AddComponent<Recorder>()->then = [&](const std::string&, const Collision&) { ++bombHeard; };
    // Lands on the pad and, in the same reports, spawns a body and switches the pad's collider off.
    s.Block({20, 0}, "pad");
    GameObject* spawner = s.BoxBody({20, 1.2f}, {0.5f, 0.5f}, 0, "spawner");
    GameObject* spawned = nullptr;
    spawner->AddComponent<Recorder>()->then = [&](const std::string& what, const Collision& c) {
        if (what != "collision enter" || spawned != nullptr) return;
        spawned = s.BoxBody({20, 5}, {0.5f, 0.5f}, 0, "spawned");
        c.other->GetComponent<BoxCollider>()->SetEnabled(false);
    };

    s.Frames(30);
    EXPECT_EQ(crateHeard, 0);
    EXPECT_EQ(bombHeard, 0);
    EXPECT_EQ(ledgeLog->Count("collision enter", bomb), 1);
    EXPECT_EQ(ledgeLog->Count("collision stay", bomb), 0);
    EXPECT_EQ(ledgeLog->Count("collision exit", bomb), 1);
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->GetComponent<RigidBody>()->InWorld());
    EXPECT_TRUE(spawned->GetComponent<BoxCollider>()->InWorld());
    EXPECT_EQ(s.scene.Root()->Find("crate"), nullptr);
    EXPECT_EQ(s.scene.Root()->Find("bomb"), nullptr);
    EXPECT_EQ(s.world.OverlapPoint({10, 1.2f}), nullptr);
    EXPECT_EQ(s.world.OverlapPoint({20, 0}), nullptr);
    // With the pad's collider gone, the spawner and the new body fall.
    s.Frames(50);
    EXPECT_LT(spawner->Position().y, -2.0f);
    EXPECT_LT(spawned->Position().y, 0.0f);
}

class LayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fg::Layers::SetName(8, "Block");
        fg::Layers::SetName(9, "Item");
        fg::Layers::SetName(10, "Ghost");
    }
};

TEST_F(LayerTest, CollisionMatrixStopsTwoLayersColliding) {
    PhysicsScene s;
    const int block = fg::Layers::NameToLayer("Block"), item = fg::Layers::NameToLayer("Item"),
              ghost = fg::Layers::NameToLayer("Ghost");
    EXPECT_TRUE(s.world.LayersCollide(ghost, block));
    s.world.SetLayerCollision(ghost, block, false);
    EXPECT_FALSE(s.world.LayersCollide(block, ghost));
    EXPECT_TRUE(s.world.LayersCollide(item, block));

    GameObject* ground = s.Block({0, 0}, "ground", block);
    ground->GetComponent<BoxCollider>()->SetSize({10, 1});
    auto* groundLog = ground->AddComponent<Recorder>();
    GameObject* apple = s.BoxBody({-2, 1.5f}, {0.5f, 0.5f}, 0, "apple", item);
    GameObject* spirit = s.BoxBody({2, 1.5f}, {0.5f, 0.5f}, 0, "spirit", ghost);
    s.Frames(50);
    EXPECT_NEAR(apple->Position().y, 0.75f, 0.03f);
    EXPECT_LT(spirit->Position().y, -1.0f);
    EXPECT_EQ(groundLog->Count("collision enter", spirit), 0);

    // Changing the rules applies to contacts already resting.
    s.world.SetLayerCollision(item, block, false);
    s.Frames(30);
    EXPECT_LT(apple->Position().y, 0.0f);
    EXPECT_EQ(groundLog->Count("collision exit", apple), 1);
}

TEST_F(LayerTest, ChangingAnObjectsLayerAppliesTheMatrixAtOnce) {
    PhysicsScene s;
    const int block = fg::Layers::NameToLayer("Block"), ghost = fg::Layers::NameToLayer("Ghost");
    s.world.SetLayerCollision(ghost, block, false);
    GameObject* ground = s.Block({0, 0}, "ground", block);
    ground->GetComponent<BoxCollider>()->SetSize({10, 1});
    GameObject* body = s.BoxBody({0, 1.5f}, {0.5f, 0.5f}, 0, "body", block);
    s.Frames(50);
    EXPECT_NEAR(body->Position().y, 0.75f, 0.03f);
    body->SetLayer(ghost);  // no explicit refilter: the collider hears the change
    s.Frames(30);
    EXPECT_LT(body->Position().y, 0.0f);
}

TEST(Contacts, DeactivatingAnObjectEndsItsContactsAndWakesWhatRestedOnIt) {
    PhysicsScene s;
    GameObject* ground = s.Block({0, 0}, "ground");
    GameObject* crate = s.BoxBody({0, 1.2f}, {0.5f, 0.5f}, 0, "crate");
    auto* crateLog = crate->AddComponent<Recorder>();
    GameObject* zone = s.Block({0, 1}, "zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    auto* zoneLog = zone->AddComponent<Recorder>();
    s.Frames(100);  // long enough to fall asleep
    ASSERT_FALSE(crate->GetComponent<RigidBody>()->IsAwakeInWorld());
    ASSERT_EQ(crateLog->Count("collision enter", ground), 1);
    ASSERT_EQ(zoneLog->Count("trigger enter", crate), 1);

    ground->SetActive(false);
    // The end is reported at once, not only after the next step.
    EXPECT_EQ(crateLog->Count("collision exit", ground), 1);
    EXPECT_EQ(s.world.OverlapPoint({0, 0}), nullptr);
    EXPECT_FALSE(ground->GetComponent<BoxCollider>()->InWorld());
    s.Frames(50);
    EXPECT_LT(crate->Position().y, -1.0f);
    EXPECT_EQ(zoneLog->Count("trigger exit", crate), 1);

    zone->SetActive(false);
    crate->SetPosition({0, 1});
    s.Frames(5);
    EXPECT_EQ(zoneLog->Count("trigger enter", crate), 1);  // the inactive zone hears nothing new

    ground->SetActive(true);
    EXPECT_EQ(s.world.OverlapPoint({0, 0}), ground->GetComponent<BoxCollider>());
    crate->SetPosition({0, 1.5f});
    s.Frames(50);
    EXPECT_NEAR(crate->Position().y, 0.75f, 0.03f);
    EXPECT_EQ(crateLog->Count("collision enter", ground), 2);
}

TEST(Contacts, ShapesAppearingAroundASleepingBodyAreNoticed) {
    PhysicsScene s;
    s.Block({0, 0}, "ground")->GetComponent<BoxCollider>()->SetSize({10, 1});
    GameObject* post = s.Block({3, 1}, "post");
    GameObject* crate = s.BoxBody({0, 0.8f}, {0.5f, 0.5f}, 0, "crate");
    auto* crateLog = crate->AddComponent<Recorder>();
    s.Frames(100);
    ASSERT_FALSE(crate->GetComponent<RigidBody>()->IsAwakeInWorld());

    // A trigger placed over it...
    GameObject* zone = s.Block({0, 1}, "zone");
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    s.Frames(2);
    EXPECT_EQ(crateLog->Count("trigger enter", zone), 1);
    // ...and a sensor it grows that reaches the post.
    s.Frames(100);
    ASSERT_FALSE(crate->GetComponent<RigidBody>()->IsAwakeInWorld());
    GameObject* reach = s.scene.CreateObject("reach", crate);
    reach->AddComponent<fg::CircleCollider>()->SetRadius(3);
    reach->GetComponent<fg::CircleCollider>()->SetTrigger(true);
    s.Frames(2);
    EXPECT_EQ(crateLog->Count("trigger enter", post), 1);
}

TEST(Contacts, ReportsReachTheBodysObjectForAColliderOnAChild) {
    PhysicsScene s;
    s.Block({0, 0}, "ground")->GetComponent<BoxCollider>()->SetSize({10, 1});
    GameObject* hero = s.scene.CreateObject("hero");
    hero->SetPosition({0, 2});
    hero->AddComponent<RigidBody>()->SetFixedRotation(true);
    auto* heroLog = hero->AddComponent<Recorder>();
    GameObject* feet = s.scene.CreateObject("feet", hero);
    feet->SetLocalPosition({0, -0.5f});
    feet->AddComponent<BoxCollider>()->SetSize({0.5f, 0.2f});
    auto* feetLog = feet->AddComponent<Recorder>();
    EXPECT_EQ(feet->GetComponent<BoxCollider>()->attachedRigidBody(), hero->GetComponent<RigidBody>());

    s.Frames(60);
    EXPECT_EQ(feetLog->Count("collision enter"), 1);
    EXPECT_EQ(heroLog->Count("collision enter"), 1);
    EXPECT_NEAR(feet->Position().y, 0.6f, 0.03f);
    EXPECT_NEAR(hero->Position().y, 1.1f, 0.03f);
}

}  // namespace
