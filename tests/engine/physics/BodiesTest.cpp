/*
 * Steps small physics scenes and checks how bodies move, how colliders attach to them, and when
 * the world creates or drops the bodies behind static blocks. Colliders with no RigidBody above
 * them are grouped into shared chunk bodies, which BodyCount includes; the others belong to the
 * nearest body up the object tree. Most tests build a PhysicsScene, change objects, advance it in
 * frames of 0.02 s and then read positions, counts or point queries. Attachment and activation
 * show at once, while destroyed objects are given a frame before the counts are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace physics_test;
using fg::BodyType;
using fg::BoxCollider;
using fg::RigidBody;

TEST(Bodies, GravitySettingsHaveTheirDefaults) {
    fg::PhysicsWorld world;
    EXPECT_EQ(world.Gravity(), (Vec2{0, -9.81f}));
    EXPECT_FLOAT_EQ(world.Gravity3D(), -9.81f);
    world.SetGravity3D(-20);
    EXPECT_FLOAT_EQ(world.Gravity3D(), -20);
    EXPECT_EQ(world.Gravity(), (Vec2{0, -9.81f}));  // the two are independent
    // A world can be made without a frame loop or a scene.
    fg::PhysicsWorld moon(nullptr, nullptr, {0, -1.6f});
    EXPECT_EQ(moon.Gravity(), (Vec2{0, -1.6f}));
}

// Five boxes at the same height, each with one setting changed, run together for a second. Heavy
// moves from x = 6 to 8 while pushed moves from 8 to about 8.5; being 0.5 wide, they are about to
// touch as the second ends. A longer run before the checks, or closer spacing, would let them
// collide and spoil the numbers.
TEST(Bodies, BodyMotionFollowsItsSettings) {
    PhysicsScene s;
    s.world.SetGravity({0, -10});
    auto make = [&](const char* name, float x) {
        GameObject* o = s.BoxBody({x, 10}, {0.5f, 0.5f}, 0, name);
        return o->GetComponent<RigidBody>();
    };
    RigidBody* falling = make("falling", 0);
    RigidBody* floating = make("floating", 2);
    floating->SetGravityScale(0);
    RigidBody* kinematic = make("kinematic", 4);
    kinematic->SetKinematic(true);
    kinematic->SetVelocity({0, 1});
    RigidBody* heavy = make("heavy", 6);
    heavy->SetGravityScale(0);
    // Set before the impulse, which is divided by the mass: on the initial 0.25 the same push
    // would give 32 units/s.
    heavy->SetMass(4);
    heavy->AddImpulse({8, 0});  // 2 units/s at 4 kg
    RigidBody* pushed = make("pushed", 8);
    pushed->SetGravityScale(0);
    pushed->SetMass(2);

    EXPECT_FLOAT_EQ(heavy->Mass(), 4);
    EXPECT_NEAR(falling->Mass(), 0.25f, 1e-4f);  // density 1, 0.5 x 0.5
    // The force acts for one step only, so it is added again on each: 50 steps x 2 / 2 kg x 0.02 s
    // = 1 unit/s.
    s.loop.Add(fg::Phase::Step, [&](const fg::FrameTime&) { pushed->AddForce({2, 0}); });  // 1 unit/s^2
    s.Frames(50);                                                                          // one second

    EXPECT_NEAR(falling->Velocity().y, -10, 0.05f);
    // The exact drop is 10 x 1² / 2 = 5. Stepping velocity before position gives 5.1, which the
    // tolerance allows for.
    EXPECT_NEAR(falling->gameObject()->Position().y, 5, 0.15f);
    // Compared exactly, since nothing may move this body at all.
    EXPECT_EQ(floating->gameObject()->Position(), (Vec2{2, 10}));
    EXPECT_NEAR(kinematic->gameObject()->Position().y, 11, 1e-3f);
    EXPECT_NEAR(heavy->Velocity().x, 2, 1e-4f);
    EXPECT_NEAR(heavy->gameObject()->Position().x, 8, 1e-3f);
    EXPECT_NEAR(pushed->Velocity().x, 1, 1e-3f);

    // A teleport keeps the velocity; making the kinematic body dynamic lets it fall.
    falling->gameObject()->SetPosition({0, 100});
    EXPECT_NEAR(falling->Velocity().y, -10, 0.05f);
    s.Frames(1);
    // One step at about -10 units/s for 0.02 s moves it 0.2 down from the new place.
    EXPECT_NEAR(falling->gameObject()->Position().y, 100 - 0.2f, 0.01f);
    kinematic->SetVelocity({0, 0});
    kinematic->SetBodyType(BodyType::Dynamic);
    s.Frames(10);
    // Ten steps at -10 units/s² come to about -2.
    EXPECT_LT(kinematic->Velocity().y, -1.5f);
}

TEST(Bodies, TemplatesDeclareBodiesAndColliders) {
    fg::ComponentRegistry registry;
    fg::RegisterPhysicsComponents(registry);
    const char* text = R"({
        "name": "Sheep", "position": [3, 4],
        "components": [
            { "type": "BoxCollider", "size": [1.2, 0.8], "bevel": 0.1, "friction": 0.2 },
            { "type": "RigidBody", "bodyType": "Kinematic", "mass": 3, "fixedRotation": true,
              "linearDamping": 0.5, "gravityScale": 2 }
        ],
        "children": [
            { "name": "sense", "position": [0, 1],
              "components": [ { "type": "CircleCollider", "radius": 2, "isTrigger": true } ] }
        ]
    })";
    auto tpl = fg::Template::FromText(text, "Sheep.json", registry);
    ASSERT_NE(tpl, nullptr);

    PhysicsScene s;
    GameObject* sheep = s.scene.Instantiate(tpl->Prototype());
    auto* rb = sheep->GetComponent<RigidBody>();
    auto* box = sheep->GetComponent<BoxCollider>();
    auto* sense = sheep->Find("sense")->GetComponent<fg::CircleCollider>();
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_FLOAT_EQ(rb->Mass(), 3);
    EXPECT_TRUE(rb->FixedRotation());
    EXPECT_FLOAT_EQ(rb->GravityScale(), 2);
    EXPECT_FLOAT_EQ(rb->LinearDamping(), 0.5f);
    EXPECT_FLOAT_EQ(box->bevel(), 0.1f);
    EXPECT_FLOAT_EQ(box->Friction(), 0.2f);
    // The box was listed before the body and still joined it.
    EXPECT_EQ(box->attachedRigidBody(), rb);
    EXPECT_EQ(sense->attachedRigidBody(), rb);
    EXPECT_TRUE(sense->IsTrigger());
    // The child's trigger counts as well as the object's own box.
    EXPECT_EQ(rb->Colliders().size(), 2u);
    // The trigger's centre is at (3, 5), so this point lies 1.5 from it, within the radius of 2,
    // and above the box, whose top is at 4.4. The last argument lets the query return triggers.
    EXPECT_EQ(s.world.OverlapPoint({3, 6.5f}, fg::Layers::kAll, true), sense);
    EXPECT_EQ(s.world.BodyCount(), 1);
    // The bevel cuts the bottom corners only.
    EXPECT_EQ(s.world.OverlapPoint({3.58f, 3.62f}), nullptr);
    // The box spans x 2.4 to 3.6 and y 3.6 to 4.4, so both points sit 0.02 in from a right-hand
    // corner. At the bottom the 0.1 bevel has removed that spot. Both are also inside the
    // trigger's circle, so these queries show that triggers are left out by default.
    EXPECT_EQ(s.world.OverlapPoint({3.58f, 4.38f}), box);

    // Copies of a live object get bodies of their own.
    GameObject* twin = s.scene.Instantiate(*sheep);
    // The copy starts on top of the original; moving it apart lets the queries below tell the two
    // boxes and their bodies from each other.
    twin->SetPosition({10, 4});
    EXPECT_EQ(s.world.BodyCount(), 2);
    EXPECT_EQ(sheep->Position(), (Vec2{3, 4}));
    EXPECT_EQ(s.world.OverlapPoint({10, 4}), twin->GetComponent<BoxCollider>());
    EXPECT_EQ(s.world.OverlapPoint({3, 4}), box);

    // Bad fields name the file, object and field, and keep the default.
    fg::log::SetConsole(false);
    // Records the errors even though the console is silenced for these expected messages.
    fg::log::Capture capture;
    auto bad = fg::Template::FromText(R"({ "name": "Odd", "components": [
            { "type": "RigidBody", "bodyType": "Flying", "mass": -1 },
            { "type": "BoxCollider", "size": [0, 1] },
            { "type": "PolygonCollider", "points": [[0, 0], [1, 1], [2, 2]] } ] })",
                                      "Odd.json", registry);
    fg::log::SetConsole(true);
    // Bad fields do not reject the template as a whole. The three polygon points lie on one line
    // and so enclose no area.
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(capture.HasError("Odd.json: object 'Odd' RigidBody: field 'bodyType'"));
    EXPECT_TRUE(capture.HasError("field 'mass'"));
    EXPECT_TRUE(capture.HasError("BoxCollider: field 'size'"));
    EXPECT_TRUE(capture.HasError("PolygonCollider: field 'points'"));
    const auto& odd = bad->Prototype();
    EXPECT_EQ(odd.GetComponent<RigidBody>()->bodyType(), BodyType::Dynamic);
    EXPECT_EQ(odd.GetComponent<BoxCollider>()->size(), (Vec2{1, 1}));
}

// A chunk goes with its last collider, also when some hold no fixture (far out, a block's shape is lost to
// float precision), and coordinates beyond int still find a chunk.
TEST(Bodies, ChunkOutlivesEveryColliderOnIt) {
    fg::log::SetConsole(false);
    // Near 1e9 neighbouring floats are 64 apart, so a one-unit block's corners fall together. At
    // 4e10 even the chunk number, 4e10 / 16 = 2.5e9, is past the range of a 32-bit int, and 3e38
    // is close to the largest float.
    for (Vec2 far : {Vec2{1e9f, 0}, Vec2{4e10f, -4e10f}, Vec2{-3e38f, 3e38f}}) {
        SCOPED_TRACE(far.x);
        PhysicsScene s;
        GameObject* a = s.Block(far);
        GameObject* b = s.Block(far);
        GameObject* near = s.Block({0.5f, 0.5f});
        s.Frames(1);
        s.scene.Destroy(a);
        s.Frames(1);
        s.scene.Destroy(b);
        s.Frames(1);
        // Only the chunk under the block near the origin is left; the far one must go although its
        // colliders may have had no shape in it.
        EXPECT_EQ(s.world.ChunkCount(), 1);
        s.scene.Destroy(near);
        s.Frames(1);
        EXPECT_EQ(s.world.ChunkCount(), 0);
    }
    fg::log::SetConsole(true);
}

TEST(Bodies, StaticCollidersShareAFewChunkBodies) {
    PhysicsScene s;
    std::vector<GameObject*> blocks;
    // 64 x 32 blocks over 4 x 2 chunks of 16 x 16.
    for (int x = 0; x < 64; ++x)
        for (int y = -32; y < 0; ++y) blocks.push_back(s.Block({x + 0.5f, y + 0.5f}));
    // Each chunk holds 16 x 16 = 256 of the 2048 blocks. Negative y must round down for the rows
    // to fill exactly two chunks.
    EXPECT_EQ(s.world.ChunkCount(), 8);
    EXPECT_EQ(s.world.BodyCount(), 8);
    GameObject* crate = s.BoxBody({10, 3}, {0.5f, 0.5f});
    EXPECT_EQ(s.world.BodyCount(), 9);
    s.Frames(100);
    // The top row ends at y = 0, so the 0.5 high crate rests with its centre at 0.25.
    EXPECT_NEAR(crate->Position().y, 0.25f, 0.03f);

    for (GameObject* b : blocks) s.scene.Destroy(b);
    s.Frames(1);
    EXPECT_EQ(s.world.ChunkCount(), 0);
    // The crate's own body is the only one left.
    EXPECT_EQ(s.world.BodyCount(), 1);
    s.Frames(30);
    EXPECT_LT(crate->Position().y, -1.0f);  // nothing left to stand on
}

// Runs no frames, so every attachment and activation checked here has to take effect within the
// call that causes it.
TEST(Bodies, CollidersJoinTheNearestBodyAbove) {
    PhysicsScene s;
    GameObject* cart = s.scene.CreateObject("cart");
    auto* cartBody = cart->AddComponent<RigidBody>();
    cartBody->SetKinematic(true);
    GameObject* box = s.scene.CreateObject("box", cart);
    auto* boxBody = box->AddComponent<RigidBody>();
    boxBody->SetKinematic(true);
    GameObject* lid = s.scene.CreateObject("lid", box);
    auto* lidBox = lid->AddComponent<BoxCollider>();
    // The cart has a body too, but the search upwards stops at the first one found.
    EXPECT_EQ(lidBox->attachedRigidBody(), boxBody);

    // Adding a body above a static collider takes it in.
    GameObject* post = s.Block({5, 0}, "post");
    auto* postBox = post->GetComponent<BoxCollider>();
    EXPECT_EQ(postBox->attachedRigidBody(), nullptr);
    auto* postBody = post->AddComponent<RigidBody>();
    EXPECT_EQ(postBox->attachedRigidBody(), postBody);
    // The block was the only static collider, so its chunk goes as soon as it joins the new body.
    EXPECT_EQ(s.world.ChunkCount(), 0);

    // Deactivating takes the body out of the world with its colliders, and back.
    box->SetActive(false);
    EXPECT_FALSE(lidBox->InWorld());
    EXPECT_EQ(s.world.OverlapPoint({0, 0}), nullptr);
    box->SetActive(true);
    EXPECT_EQ(s.world.OverlapPoint({0, 0}), lidBox);
    EXPECT_EQ(lidBox->attachedRigidBody(), boxBody);
}

TEST(Bodies, TheWorldAndTheSceneMayEndInEitherOrder) {
    for (bool worldFirst : {true, false}) {
        // Declared outside both pointers, so the loop outlives the world and the scene in either
        // order.
        fg::FrameLoop loop;
        auto scene = std::make_unique<fg::Scene>();
        auto world = std::make_unique<fg::PhysicsWorld>(&loop, scene.get());
        EXPECT_EQ(scene->Service<fg::PhysicsWorld>(), world.get());
        GameObject* ground = scene->CreateObject("ground");
        ground->AddComponent<BoxCollider>()->SetSize({10, 1});
        GameObject* crate = scene->CreateObject("crate");
        crate->SetPosition({0, 2});
        crate->AddComponent<RigidBody>();
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Recorder>();
        // 1.2 s is enough for the crate to fall one unit and land, so the teardown happens with a
        // contact in progress and a listener attached.
        for (int i = 0; i < 60; ++i) loop.Frame(0.02f);
        if (worldFirst) {
            world.reset();
            EXPECT_EQ(scene->Service<fg::PhysicsWorld>(), nullptr);
            EXPECT_FALSE(crate->GetComponent<RigidBody>()->InWorld());
            // Objects made later simply have no physics.
            scene->CreateObject("late")->AddComponent<RigidBody>();
            // The loop must no longer call into the destroyed world.
            loop.Frame(0.02f);
            scene.reset();
        } else {
            scene.reset();
            EXPECT_EQ(world->ChunkCount(), 0);
            EXPECT_EQ(world->BodyCount(), 0);
            // Here the world is still alive and has to step without its scene.
            loop.Frame(0.02f);
            world.reset();
        }
    }
}

}  // namespace
