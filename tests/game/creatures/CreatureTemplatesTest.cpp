// The creature templates of the game's assets: they read without errors, start, carry the animator states
// their classes play, and the hero moves well on a floor of blocks.
#include "CreatureFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/RwFileSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Log.h"
#include "engine/render/ClipLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteStore.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Enemy_Burst.h"
#include "game/creatures/NeutralOrganism.h"
#include "game/creatures/Player.h"
#include "game/world/BaseBlock.h"
#include "game/world/WorldComponents.h"

namespace ferngrit::test {
namespace {

// A creature world whose creatures come from the built asset directory instead of being put
// together by the test, so the values under test are those of the templates themselves. Members
// are destroyed in reverse order, so the clip library goes before the store it was given.
struct AssetWorld : CreatureWorld {
    fg::ComponentRegistry registry;
    std::unique_ptr<fg::AssetStore> assets;
    std::unique_ptr<fg::ClipLibrary> clips;
    fg::SpriteStore sprites{nullptr};

    AssetWorld() {
        // All four sets of component types are registered before anything is instantiated, because
        // a template can only be built from types the registry knows. The sprites are likewise
        // loaded and handed to the store before the first Spawn.
        fg::RegisterPhysicsComponents(registry);
        fg::RegisterRenderComponents(registry);
        RegisterWorldComponents(registry);
        RegisterCreatureComponents(registry);
        assets = std::make_unique<fg::AssetStore>(
            std::make_unique<fg::RwFileSource>(FERNGRIT_BUILD_ASSET_DIR), registry, &loop);
        clips = std::make_unique<fg::ClipLibrary>(assets.get(), &scene);
        sprites.LoadAll(*assets);
        assets->SetSpriteSource(&sprites);
        scene.SetService<fg::SpriteStore>(&sprites);
        world->assets = assets.get();
    }
    // Gives null both when the template can't be instantiated and when the object has no T; in the
    // second case the object stays in the scene. The position is set before Init, so Init already
    // finds the creature in its place. T may be a base class, as the template test asks for
    // OrganismBase.
    template <typename T>
    T* Spawn(const std::string& name, fg::Vec2 at) {
        fg::GameObject* o = assets->Instantiate(name, scene);
        if (o == nullptr) return nullptr;
        o->SetPosition(at);
        T* c = o->GetComponent<T>();
        if (c) c->Init();
        return c;
    }
};

// Each template gets a fresh world, so errors and objects of one can't affect the next. A failed
// ASSERT ends the whole test and leaves the later templates unchecked, while a failed EXPECT lets
// the loop go on.
TEST(CreatureTemplates, EveryCreatureTemplateReadsStartsAndHasItsAnimatorStates) {
    struct Case {
        const char* name;
        std::vector<const char*> states;
    } cases[] = {{"Player", {"idle", "move", "attack01", "attack02", "sleep", "die"}},
                 {"Enemy_Zombie", {"ldie", "move", "attack_1", "hit", "die"}},
                 {"Enemy_Brute", {"ldie", "move", "attack_1", "hit", "die"}},
                 {"Enemy_Burst", {"ldie", "move", "attack_1", "hit", "die"}},
                 {"Neutral_Sheep", {"idle", "move", "hit", "die"}},
                 {"Neutral_Chicken", {"idle", "move", "hit", "die"}}};
    for (const Case& k : cases) {
        AssetWorld w;
        // Must exist before Spawn, so that errors logged while the template is read and those
        // logged by Init are both caught.
        fg::log::Capture capture;
        OrganismBase* c = w.Spawn<OrganismBase>(k.name, {0, 3});
        ASSERT_NE(c, nullptr) << k.name;
        EXPECT_TRUE(capture.Errors().empty())
            << k.name << ": " << (capture.Errors().empty() ? "" : capture.Errors()[0]);
        ASSERT_NE(c->root, nullptr) << k.name;
        ASSERT_NE(c->roleAnimator, nullptr) << k.name;
        ASSERT_NE(c->body, nullptr) << k.name;
        EXPECT_GT(c->roleCenterUpOffset.y, 0.2f)
            << k.name << ": the collider stands on the object's position";
        for (const char* s : k.states) EXPECT_TRUE(c->roleAnimator->HasState(s)) << k.name << " lacks " << s;
        EXPECT_NE(c->blockLayer, 0u) << k.name;
        // The template's name decides which rules apply: the two animals need no attack layer,
        // everything else does.
        if (std::string(k.name).find("Neutral") == std::string::npos) {
            EXPECT_NE(c->attackLayer, 0u) << k.name;
        }
        if (std::string(k.name).find("Enemy") != std::string::npos) {
            // The mask holds one bit per layer, so a result of 0 means that the Enemy layer is not
            // among the targets.
            EXPECT_EQ(c->attackLayer & fg::Layers::Bit(Layer("Enemy")), 0u)
                << k.name << " would strike its own kind first";
        }
    }
}

// Positions are those of the feet: a block at y = 0 reaches from -0.5 to 0.5, so -0.5 means
// standing on the floor and 0.5 on a single block. If SetUp fails fatally, the test body is not
// run, so tests can use hero without a null check.
struct HeroMovement : ::testing::Test {
    AssetWorld w;
    Player* hero = nullptr;
    void SetUp() override {
        w.Floor(-5, 30);
        hero = w.Spawn<Player>("Player", {0, -0.5f});
        ASSERT_NE(hero, nullptr);
        w.SetState(1);
        // Lets the hero settle on the floor before a test sends any input.
        w.Run(0.3f);
    }
};

TEST_F(HeroMovement, WalksOverTheSeamsOfABlockFloorWithoutSnaggingOrHopping) {
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, 0});
    // Starting values beyond the expected range, so the first frame replaces both. The hero must
    // then stay within 0.05 of -0.5 all the way: a dip or a hop of one frame is enough to fail.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 150; ++i) {
        w.Frame();
        float y = hero->gameObject()->Position().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // 3 s at 4 units per second, less the start-up of the acceleration limit.
    EXPECT_GT(hero->gameObject()->Position().x, 11.0f);
    EXPECT_GT(lowest, -0.55f);
    EXPECT_LT(highest, -0.45f);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerStop);
    w.Run(0.5f);
    EXPECT_NEAR(hero->body->Velocity().x, 0, 0.05f) << "stops when the stick is let go";
}

TEST_F(HeroMovement, AJumpClimbsAOneBlockStepButNotTwo) {
    // The course is a step one block high from x = 2.5 to 6.5, then a wall two blocks high whose
    // near face is at 11.5.
    for (int x = 3; x <= 6; ++x) w.PlaceBlock(kStone, {static_cast<float>(x), 0});
    w.PlaceBlock(kStone, {12, 0});
    w.PlaceBlock(kStone, {12, 1});
    auto x = [this] { return hero->gameObject()->Position().x; };
    auto y = [this] { return hero->gameObject()->Position().y; };
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, 0});
    // The limit of 300 frames, 6 s, makes a hero that doesn't move fail at the ASSERT instead of
    // looping forever.
    for (int i = 0; i < 300 && x() < 1.0f; ++i) w.Frame();
    ASSERT_GE(x(), 1.0f) << "the hero walks";
    // The stick stays held, so at 4 units per second the jump from x = 1 ends near x = 5, well
    // inside the step's 2.5 to 6.5.
    w.bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    w.Run(1.0f);
    EXPECT_GT(x(), 3.0f);
    EXPECT_LT(x(), 6.5f);
    EXPECT_NEAR(y(), 0.5f, 0.05f) << "on top of the step";
    // Another 2.5 s would carry the hero about 10 units on, past x = 12, so ending just short of
    // 11.5 shows that the wall stopped him.
    w.Run(2.5f);
    EXPECT_NEAR(y(), -0.5f, 0.05f) << "down again behind it, at the wall";
    EXPECT_GT(x(), 11.0f);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    w.Run(1.5f);
    EXPECT_LT(x(), 11.3f) << "two blocks are a wall";
    // The second request comes one frame after the first, and the height is read only 0.2 s later,
    // before a landing could allow another jump.
    w.bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    w.Frame();
    w.bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    w.Run(0.2f);
    EXPECT_LT(y(), 0.9f) << "a second request while airborne is lost";
}

// A ladder of four blocks (its top at 3.5) against a cliff of the same height.
struct HeroOnALadder : HeroMovement {
    static constexpr int kLadder = 23;
    static constexpr float kTop = 3.5f;
    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that call, so the steps below still
        // run; they don't touch hero.
        HeroMovement::SetUp();
        // The item must be added before the loop looks it up with items.at.
        w.AddItem({kLadder, 0, 1, 0, 1, 1, 0, 0, 0, kLadder});
        for (int y = 0; y <= 3; ++y) {
            // Ladder blocks are instantiated from their template, so each has to be placed and
            // given its item data by hand.
            fg::GameObject* o = w.assets->Instantiate("Block_Climb", w.scene, w.mapManager->mapRoot);
            ASSERT_NE(o, nullptr);
            o->SetPosition({3, static_cast<float>(y)});
            o->GetComponent<BaseBlock>()->Init(w.items.at(kLadder));
            for (int x = 4; x <= 8; ++x) w.PlaceBlock(kStone, {static_cast<float>(x), static_cast<float>(y)});
        }
    }
    float X() const { return hero->gameObject()->Position().x; }
    float Y() const { return hero->gameObject()->Position().y; }
    // Holds the stick in `d` for `seconds`; the highest the hero's feet got.
    float Hold(fg::Vec2 d, float seconds) {
        w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, d);
        float highest = Y();
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            w.Frame();
            highest = std::max(highest, Y());
        }
        return highest;
    }
};

TEST_F(HeroOnALadder, ClimbingStopsAtTheTopAndTheHeroStepsOntoTheCliff) {
    hero->ReSetPoition({3, -0.5f});
    w.Run(0.2f);
    float highest = Hold({0, 1}, 3);
    EXPECT_LT(highest, kTop + 0.1f) << "no rise above the ladder's top";
    EXPECT_GT(Y(), kTop - 0.3f) << "held at the top while the stick is up";
    // The stick goes from up straight to the right without a stop between, so the hero leaves from
    // the held position at the top.
    Hold({1, 0}, 0.5f);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerStop);
    w.Run(0.5f);
    EXPECT_GT(X(), 4.0f);
    EXPECT_NEAR(Y(), kTop, 0.05f) << "standing on the cliff";
}

TEST_F(HeroOnALadder, AStickHeldUpAndOnClimbsOnReachingTheLadder) {
    // The only move event is sent about 3 units before the ladder, so climbing has to start from
    // the held direction and not from a new press.
    float highest = Hold({0.7f, 0.7f}, 4);  // walks in with the stick already up
    EXPECT_LT(highest, kTop + 0.1f);
    EXPECT_GT(X(), 4.0f) << "up the ladder and on over the top";
    EXPECT_NEAR(Y(), kTop, 0.05f);
}

TEST_F(HeroOnALadder, ClimbingPastTheSeamBetweenTwoBlocksKeepsGoing) {
    hero->ReSetPoition({3, -0.5f});
    w.Run(0.2f);
    // Up into the seam between the second and third block, stop, then up again.
    Hold({0, 1}, 0.35f);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerStop);
    // Read before another frame runs, so it is the exact height at the stop. The next 0.5 s must
    // then add more than 1 unit.
    float before = Y();
    float highest = Hold({0, 1}, 0.5f);
    EXPECT_GT(highest, before + 1.0f) << "a fresh press climbs at once";
}

TEST_F(HeroMovement, AJumpPressedIntoAWallSlidesUpInsteadOfHanging) {
    // The near face is at x = 1.5 and the jump starts just past x = 1, so the hero meets the
    // block's side while still rising.
    for (int x = 2; x <= 5; ++x) w.PlaceBlock(kStone, {static_cast<float>(x), 0});
    auto x = [this] { return hero->gameObject()->Position().x; };
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, 0});
    for (int i = 0; i < 300 && x() < 1.0f; ++i) w.Frame();
    ASSERT_GE(x(), 1.0f) << "the hero walks";
    w.bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    w.Run(1.0f);
    EXPECT_GT(x(), 2.0f);
    EXPECT_NEAR(hero->gameObject()->Position().y, 0.5f, 0.05f) << "on top, not stuck on the side";
}

TEST_F(HeroMovement, NeverTunnelsIntoAWallAtFullSpeed) {
    for (int y = 0; y < 3; ++y) w.PlaceBlock(kStone, {6, static_cast<float>(y)});
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, 0});
    w.Run(3);
    // The wall's face is at 5.5 and the hero's half width takes up about 0.3 of that. Unhindered,
    // 3 s would bring him to about x = 12; the lower bound of 5 shows that he did reach the wall.
    EXPECT_LT(hero->gameObject()->Position().x, 5.5f - 0.29f);
    EXPECT_GT(hero->gameObject()->Position().x, 5.0f);
    // A fall from high up lands on the floor, not in it.
    hero->gameObject()->SetPosition({0, 20});
    w.Run(3);
    EXPECT_NEAR(hero->gameObject()->Position().y, -0.5f, 0.05f);
}

}  // namespace
}  // namespace ferngrit::test
