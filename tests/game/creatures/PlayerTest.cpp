// The hero: taps, placing, strikes, eating, triggers, pick-up, death, resets and the survival drain.
#include "PlayerFixture.h"
#include "engine/render/Sprite.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/SkinServices.h"
#include "game/world/Block_TNT.h"
#include "game/world/Block_Tips.h"

namespace ferngrit::test {
namespace {

struct PlayerTest : ::testing::Test {
    HeroWorld w;

    // A creature that stands still and counts its damage.
    Enemy* Dummy(fg::Vec2 at) {
        Enemy* e = w.MakeCreature<Enemy>("Enemy", "Enemy", at);
        e->maxHP = 100;
        e->vigilanceRadius = 0;
        e->attackRadius = 0;
        e->maxWalkSpped = 0;
        e->Init();
        e->body->SetKinematic(true);
        return e;
    }
};

// The first checks run before any state is set, when the hero is only prepared. Leaving the
// running state hides him again but does not make his body kinematic.
TEST_F(PlayerTest, StartsKinematicAndHiddenAndShowsItselfWhileAGameRuns) {
    EXPECT_TRUE(w.hero->body->IsKinematic());
    EXPECT_FALSE(w.hero->root->activeSelf());
    EXPECT_EQ(w.hpShown.back(), 1.0f);
    EXPECT_EQ(w.hero->skinInstance->localScale(), (fg::Vec2{0.8f, 0.8f}));
    ASSERT_NE(w.hero->playerWeaponSprite, nullptr);
    EXPECT_EQ(w.hero->playerWeaponSprite->gameObject()->name(), "sword");
    EXPECT_NEAR(w.hero->attackPointOffsetX, 0.6f, 1e-4f);
    EXPECT_NEAR(w.hero->attackBox.y, 0.9f, 1e-4f);
    w.Start();
    EXPECT_FALSE(w.hero->body->IsKinematic());
    EXPECT_TRUE(w.hero->root->activeSelf());
    w.SetState(2);
    EXPECT_FALSE(w.hero->root->activeSelf());
    EXPECT_FALSE(w.hero->body->IsKinematic());
}

TEST_F(PlayerTest, ATapBreaksABlockOnlyWithinReachAndNeverThroughAWidget) {
    w.Start();
    // The anchor is one unit above the hero's feet: (0, 0.5).
    struct Case {
        fg::Vec2 tap;
        bool breaks;
    } cases[] = {{{1.0f, -0.6f}, true}, {{2.0f, -1.0f}, false}, {{-1.2f, -0.7f}, true}, {{0, -1.3f}, true}};
    for (const Case& k : cases) {
        // The tap hits the cell it rounds to: (-1.2, -0.7) means the block at (-1, -1).
        fg::Vec2 cell{std::round(k.tap.x), std::round(k.tap.y)};
        ASSERT_NE(w.BlockAt(cell), nullptr);
        w.spawnedItems.clear();
        w.TapWorld(k.tap);
        w.Frame();
        // The button has to come up for a frame, or the next case would be a held button and not a
        // new tap.
        w.ReleaseMouse();
        w.Frame();
        EXPECT_EQ(w.BlockAt(cell) == nullptr, k.breaks) << k.tap.x << "," << k.tap.y;
        EXPECT_EQ(w.spawnedItems.size(), k.breaks ? 1u : 0u) << "a broken block drops its item";
        if (k.breaks) {
            EXPECT_EQ(w.spawnedItems[0].first, kEarth);
        }
    }
    w.input.SetWidgetHitTest([](fg::Vec2) { return true; });
    w.TapWorld({2, -0.6f});
    w.Frame();
    EXPECT_NE(w.BlockAt({2, -1}), nullptr) << "a tap on a widget is not a world tap";
}

TEST_F(PlayerTest, WithTouchesOnlyTheLastTouchCounts) {
    w.Start();
    // A single finger acts like a click and breaks the block at (-1, -1).
    w.input.InjectTouch(0, fg::TouchPhase::Began, w.ScreenOf({-1, -0.6f}));
    w.Frame();
    EXPECT_EQ(w.BlockAt({-1, -1}), nullptr);
    w.input.InjectTouch(0, fg::TouchPhase::Stationary, w.ScreenOf({-1, -0.6f}));
    w.input.InjectTouch(1, fg::TouchPhase::Began, w.ScreenOf({1, -0.6f}));
    // The block at (0, -1) is in reach, 1.4 from the anchor. It stays only because the mouse is
    // ignored while touches exist.
    w.TapWorld({0, -0.9f});  // the mouse is not read while fingers are down
    w.Frame();
    EXPECT_EQ(w.BlockAt({1, -1}), nullptr);
    EXPECT_NE(w.BlockAt({0, -1}), nullptr);
}

TEST_F(PlayerTest, PlacingPutsTheSelectedBlockAtTheRoundedCell) {
    w.Start();
    // The wider reach takes distance out of the test: the tap at (3.4, 1.6) is about 3.6 from the
    // anchor.
    w.hero->clickRaduis = 5;
    w.Hold(kEarth, 3);
    // HandleTap takes a world position, so the call goes round the input and the conversion from
    // the screen.
    w.hero->HandleTap({3.4f, 1.6f});
    BaseBlock* placed = w.BlockAt({3, 2});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->itemID, kEarth);
    EXPECT_TRUE(placed->active);
    EXPECT_EQ(w.Count(kEarth), 2);

    w.Hold(kApple, 2);  // not placeable
    w.hero->HandleTap({-2, 2});
    EXPECT_EQ(w.BlockAt({-2, 2}), nullptr);
    EXPECT_EQ(w.Count(kApple), 2);
    // An emptied slot must not place anything either.
    w.users.userData.itemDatas[0] = {};
    w.hero->HandleTap({-2, 2});
    EXPECT_EQ(w.BlockAt({-2, 2}), nullptr);
}

TEST_F(PlayerTest, AnItemThatNeedsSupportIsPlacedOnlyAboveABlock) {
    w.Start();
    w.hero->clickRaduis = 5;
    // Two saplings, of which one is left at the end: the refused attempt costs nothing.
    w.Hold(kSapling, 2);
    w.hero->HandleTap({2, 2});
    EXPECT_EQ(w.BlockAt({2, 2}), nullptr) << "nothing below (2, 2)";
    w.hero->HandleTap({2.2f, 0.1f});
    EXPECT_NE(w.BlockAt({2, 0}), nullptr) << "the floor is below (2, 0)";
    EXPECT_EQ(w.Count(kSapling), 1);
}

// A bed takes two cells, the tapped one and its neighbour on the side away from the hero. With the
// hero at x = 0, a tap at (2, 0) also needs (3, 0), which holds the stone, while (2, 1) needs (3,
// 1) and (-2, 0) needs (-3, 0), which are free. The x scale of 1 or -1 points to that neighbour.
// Of three beds one remains, since the refused try uses none.
TEST_F(PlayerTest, ABedNeedsTheNextCellAwayFromTheHeroAndFacesThatWay) {
    w.Start();
    w.hero->clickRaduis = 5;
    w.Hold(kBed, 3);
    w.PlaceBlock(kStone, {3, 0});
    w.hero->HandleTap({2, 0});
    EXPECT_EQ(w.BlockAt({2, 0}), nullptr) << "the cell to the right is taken";

    w.hero->HandleTap({2, 1});
    BaseBlock* right = w.BlockAt({2, 1});
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->gameObject()->localScale().x, 1);

    w.hero->HandleTap({-2, 0});
    BaseBlock* left = w.BlockAt({-2, 0});
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->gameObject()->localScale().x, -1);
    EXPECT_EQ(w.Count(kBed), 1);
}

TEST_F(PlayerTest, AStrikeHitsOneVictimWithTheHandOrTheWeaponAndCoolsDown) {
    w.Start();
    Enemy* front = Dummy({0.7f, -0.5f});
    // Both dummies stand in the strike box and which one is hit is left open, so the checks add up
    // the harm to the two.
    Enemy* alsoFront = Dummy({0.8f, -0.5f});
    Enemy* behind = Dummy({-0.7f, -0.5f});
    auto hurt = [](Enemy* e) { return e->maxHP - e->CurrentHP(); };

    w.bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "attack01");
    EXPECT_EQ(hurt(front) + hurt(alsoFront), 5) << "bare-handed: 5, one victim";
    EXPECT_EQ(hurt(behind), 0);
    // No frame has run since the strike, so the armed knock-back has not been used up yet and can
    // still be seen.
    EXPECT_TRUE(front->desiredRepelled || alsoFront->desiredRepelled);

    w.Hold(kSword);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
    EXPECT_EQ(hurt(front) + hurt(alsoFront), 5) << "within the cool-down nothing happens";
    // 1.02 s is just past the cool-down that swallowed the strike before.
    w.Run(1.02f);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
    // The sum runs over both strikes: 5 from the bare hand and 15 from the sword.
    EXPECT_EQ(hurt(front) + hurt(alsoFront), 20) << "the sword's EffectValue";
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "attack02");

    // Facing left, the box is behind.
    w.Run(1.02f);
    w.hero->SetInputDirction({-1, 0});
    // The root turns in the movement step, so a frame must pass between the input and the strike.
    // Stopping afterwards keeps the facing, since an empty input does not turn the hero back.
    w.Frame();
    w.hero->MoveStop();
    w.Hold(kApple);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
    EXPECT_EQ(hurt(behind), 5) << "food is no weapon";
}

TEST_F(PlayerTest, EatingHealsUpToMaxAndUsesOneItem) {
    w.Start();
    // Only 2 HP are missing, so the heal is cut off at the maximum of 20.
    w.hero->currentHP = 18;
    w.Hold(kApple, 3);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerEdibleItem);
    EXPECT_EQ(w.hero->CurrentHP(), 20);
    EXPECT_EQ(w.Count(kApple), 2);
    EXPECT_EQ(w.hpShown.back(), 1.0f);

    w.Hold(kSword, 1);  // usable but not food: used up, no heal
    w.hero->currentHP = 10;
    w.bus.ExecutionEvent(eGlobalEvent::PlayerEdibleItem);
    EXPECT_EQ(w.hero->CurrentHP(), 10);
    EXPECT_EQ(w.Count(kSword), 0);
    w.Hold(kEarth, 1);  // not usable
    w.bus.ExecutionEvent(eGlobalEvent::PlayerEdibleItem);
    EXPECT_EQ(w.Count(kEarth), 1);
}

// A one-second tick counts while the game runs and every fifth takes 1 HP: 24 ticks within 24.9 s
// cost 4 HP, and the 25th costs the fifth.
TEST_F(PlayerTest, TheSurvivalDrainTakesOneHPEveryFiveSecondsAndRestartsOnAStateChange) {
    // The one-second interval started with the manager; the game starts with it.
    w.SetState(1);
    float hp = w.hero->CurrentHP();
    w.Run(24.9f);
    EXPECT_EQ(w.hero->CurrentHP(), hp - 4);
    w.Run(0.2f);
    EXPECT_EQ(w.hero->CurrentHP(), hp - 5) << "5 HP in 25 s";
    EXPECT_EQ(w.hpShown.back(), (hp - 5) / 20);
    w.Run(4.0f);
    // Setting the same state again counts as a change too. Four ticks had been counted, so without
    // the restart the very next one would have cost an HP; now five new ticks are needed, which
    // the last 1.0 s completes.
    w.SetState(1);
    w.Run(4.0f);
    EXPECT_EQ(w.hero->CurrentHP(), hp - 5) << "the count restarted at the change";
    w.Run(1.0f);
    EXPECT_EQ(w.hero->CurrentHP(), hp - 6);
    w.SetState(2);
    w.Run(10);
    EXPECT_EQ(w.hero->CurrentHP(), hp - 6) << "no drain outside a running game";
}

// The block spans x = 1.5 to 2.5. At x = 1.1 the hero's trigger reaches to 1.9 and touches it; at
// -2 it ends at -1.2. The button event is sent once per entry and once per exit, not on every
// frame, which is why whole vectors are compared.
TEST_F(PlayerTest, TheIgniteButtonFollowsTheTNTTrigger) {
    w.Start();
    BaseBlock* tnt = w.PlaceBlock(kTNT, {2, 0});
    w.Teleport({1.1f, -0.5f});
    // Contacts are reported by the physics step, so a short run is needed after every move.
    w.Run(0.1f);
    ASSERT_EQ(w.igniteButton, (std::vector<bool>{true}));
    EXPECT_EQ(w.hero->block_TNT, tnt);
    w.Teleport({-2, -0.5f});
    w.Run(0.1f);
    EXPECT_EQ(w.igniteButton, (std::vector<bool>{true, false}));
    w.bus.ExecutionEvent(eGlobalEvent::PlayerIgniteTNT);
    EXPECT_FALSE(static_cast<Block_TNT*>(tnt)->isIgnite) << "out of reach the event does nothing";

    w.Teleport({1.1f, -0.5f});
    w.Run(0.1f);
    w.bus.ExecutionEvent(eGlobalEvent::PlayerIgniteTNT);
    EXPECT_TRUE(static_cast<Block_TNT*>(tnt)->isIgnite);
}

TEST_F(PlayerTest, PickUpTakesGoldAndItemsButLeavesUnknownOnes) {
    w.Start();
    w.SpawnItem(kGold, {0.3f, 0});
    BaseItem* apple = w.SpawnItem(kApple, {-0.3f, 0});
    BaseItem* unknown = w.SpawnItem(kEarth, {0.1f, 0.2f});
    // Without a config and with an id no table entry stands for, the hero can't tell what he would
    // pick up, so the item must stay in the world.
    unknown->itemConfig = nullptr;
    unknown->itemID = 999;
    // Taken before the pick-up because the item is gone later. The pointer is only compared below
    // and must not be dereferenced.
    fg::GameObject* appleObject = apple->gameObject();
    w.Run(0.2f);
    // Gold goes to the account and the apple into the bag.
    EXPECT_EQ(w.users.GetGold(), 1);
    EXPECT_EQ(w.Count(kApple), 1);
    EXPECT_EQ(w.scene.Root()->FindDeep("BaseItem") != nullptr, true) << "the unknown item stays";
    int left = 0;
    for (BaseItem* i : w.mapManager->mapRoot->GetComponentsInChildren<BaseItem>()) {
        ++left;
        EXPECT_EQ(i, unknown);
        EXPECT_NE(i->gameObject(), appleObject);
    }
    EXPECT_EQ(left, 1);
}

TEST_F(PlayerTest, PickingUpAWeaponShowsItInHand) {
    SkinServices skins;
    std::map<std::string, fg::Sprite> sprites;
    for (const char* n : {"wskin_0", "wskin_1", "wdef_0", "wdef_1", "wdef_2", "wdef_3"}) sprites[n].name = n;
    // A std::map does not move its elements, so the addresses handed out here stay valid for as
    // long as the map lives.
    skins.findSprite = [&](const std::string& n) { return &sprites[n]; };
    // The fourth list holds the weapon skins and the fifth the default weapon sprites. The other
    // lists can stay empty, since only the weapon is shown.
    skins.ReadSkinAssetConfigs(
        {{}, {}, {}, {"wskin_0", "wskin_1"}, {"wdef_0", "wdef_1", "wdef_2", "wdef_3"}});
    w.hero->skinServices = &skins;
    w.Start();
    fg::GameObject* sword = w.hero->playerWeaponSprite->gameObject();
    w.hero->CheckPlayerWeapon();
    EXPECT_FALSE(sword->activeSelf()) << "an empty hand";

    w.SpawnItem(kSword, {0.2f, 0});
    // The test sends no CheckPlayerWeapon event here: the pick-up itself must refresh the hand.
    w.Run(0.1f);
    EXPECT_TRUE(sword->activeSelf());
    EXPECT_EQ(w.hero->playerWeaponSprite->sprite()->name, "wdef_0") << "item 101 shows default sprite 0";

    w.Hold(kAxe);
    w.bus.ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
    EXPECT_EQ(w.hero->playerWeaponSprite->sprite()->name, "wdef_0") << "weapons beyond 104 use sprite 0";
    // A chosen skin goes before the default sprite, whatever weapon is held.
    w.users.userData.currentWeaponSkin = 1;
    w.bus.ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
    EXPECT_EQ(w.hero->playerWeaponSprite->sprite()->name, "wskin_1");
    w.Hold(kApple);
    w.bus.ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
    EXPECT_FALSE(sword->activeSelf());
}

TEST_F(PlayerTest, DeathEndsTheLevelAndResetsLevelHP) {
    // The saved HP is read when the hero is put at the start point, so the record has to be
    // written first.
    w.users.userData.levelHP = 12;
    w.manager->ReSetPlayerToStartPoint();
    EXPECT_EQ(w.hero->CurrentHP(), 12) << "level mode starts from the record's levelHP";
    w.Start();
    w.hero->OnDamage(30, {-1, 0}, 0);
    EXPECT_TRUE(w.hero->isDead);
    EXPECT_EQ(w.finishedCalls, 1);
    EXPECT_FALSE(w.lastWin);
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "die");
    EXPECT_TRUE(w.hero->body->IsKinematic());
    // Death writes the full 20 back to the record, so that the next try does not begin with 0 HP.
    EXPECT_EQ(w.users.userData.levelHP, 20);
    EXPECT_EQ(w.hpShown.back(), 0);
    // A hit on the dead hero must neither change his HP nor report the end of the level a second
    // time.
    w.hero->OnDamage(3, {0, 0}, 0);
    EXPECT_EQ(w.hero->CurrentHP(), 0);
    EXPECT_EQ(w.finishedCalls, 1);

    // Going back to state 0 revives the hero with the restored level HP and puts him at the
    // origin.
    w.SetState(0);
    EXPECT_FALSE(w.hero->isDead);
    EXPECT_EQ(w.hero->CurrentHP(), 20);
    EXPECT_EQ(w.hero->gameObject()->Position(), (fg::Vec2{0, 0}));
    w.sandBox = true;
    w.manager->ReSetPlayerToStartPoint();
    EXPECT_EQ(w.hero->CurrentHP(), 20) << "sandbox mode starts full";
}

// Falling out ends the level as lost but does not go through the death routine. There is no death
// animation, and the record keeps its 12 HP instead of being filled up to 20.
TEST_F(PlayerTest, FallingBelowTheDeadLineLosesWithoutDying) {
    w.users.userData.levelHP = 12;
    w.Start();
    w.Teleport({0, -16});
    w.Frame();
    EXPECT_EQ(w.finishedCalls, 1);
    EXPECT_FALSE(w.lastWin);
    EXPECT_FALSE(w.hero->isDead);
    EXPECT_NE(CreatureWorld::StateOf(*w.hero), "die");
    EXPECT_EQ(w.users.userData.levelHP, 12);
}

TEST_F(PlayerTest, MovementInputWalksClimbsAndStops) {
    w.Start();
    // Off a ladder the vertical part of the input is dropped, so (0.5, 0.7) becomes (0.5, 0).
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{0.5f, 0.7f});
    EXPECT_EQ(w.hero->inputDirction, (fg::Vec2{0.5f, 0}));
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "move");
    EXPECT_EQ(w.hero->roleAnimator->GetInteger("State"), 1);
    w.Run(0.5f);
    EXPECT_GT(w.hero->gameObject()->Position().x, 0.5f);
    // The flag is set by hand in place of touching something climbable. The input is filtered when
    // the event arrives, so the move has to be sent again to get its vertical part through.
    w.hero->desiredClimb = true;
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{0.5f, 0.7f});
    EXPECT_EQ(w.hero->inputDirction, (fg::Vec2{0.5f, 0.7f}));
    w.bus.ExecutionEvent(eGlobalEvent::PlayerStop);
    EXPECT_EQ(w.hero->inputDirction, (fg::Vec2{0, 0}));
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "idle");
    EXPECT_EQ(w.hero->roleAnimator->GetInteger("State"), 0);
}

TEST_F(PlayerTest, SleepingInABedAndWakingByMovingOrLeaving) {
    w.Start();
    BaseBlock* bed = w.PlaceBlock(kBed, {2, 0});
    // The bed is turned to the left, so its middle lies half a cell to that side of its own cell:
    // 2 - 0.5 = 1.5. The hero sleeps at this x, half a unit higher.
    bed->gameObject()->SetLocalScale({-1, 1});
    w.Teleport({1.4f, -0.5f});
    w.Run(0.1f);
    ASSERT_EQ(w.sleepButton, (std::vector<bool>{true}));
    EXPECT_EQ(w.hero->bedPosition, (fg::Vec2{1.5f, 0}));
    w.bus.ExecutionEvent(eGlobalEvent::PlayerSleep);
    EXPECT_TRUE(w.hero->sleeping);
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "sleep");
    EXPECT_EQ(w.hero->gameObject()->Position(), (fg::Vec2{1.5f, 0.5f}));
    EXPECT_GT(w.hero->root->localScale().x, 0) << "faces against the bed's scale";
    // Any move event wakes the hero, even one with a zero vector. Only leaving the bed, checked
    // further down, also puts the animation back to idle.
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{0, 0});
    EXPECT_FALSE(w.hero->sleeping);
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "sleep") << "moving wakes without changing the animation";

    // Waking did not take him away from the bed, so he can go back to sleep without touching it
    // anew.
    w.bus.ExecutionEvent(eGlobalEvent::PlayerSleep);
    EXPECT_TRUE(w.hero->sleeping);
    w.Teleport({-3, -0.5f});
    w.Run(0.1f);
    EXPECT_EQ(w.sleepButton, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w.hero->sleeping);
    EXPECT_EQ(CreatureWorld::StateOf(*w.hero), "idle");
}

TEST_F(PlayerTest, SignTextIsShownWrittenAndHidden) {
    w.Start();
    fg::GameObject* o = w.scene.CreateObject("Tips", w.mapManager->mapRoot);
    o->SetLayer(Layer("Tips"));
    // The sign spans x = 0.5 to 1.5 and the hero's trigger at x = 0 reaches to 0.8, so he touches
    // it without moving.
    o->SetPosition({1, 0});
    w.scene.CreateObject("Sprite", o)->AddComponent<fg::SpriteRenderer>();
    o->AddComponent<fg::BoxCollider>()->SetTrigger(true);
    auto* tips = o->AddComponent<Block_Tips>();
    tips->content = "hello";
    w.Run(0.1f);
    ASSERT_EQ(w.inputShown.size(), 1u);
    EXPECT_EQ(w.inputShown[0], (std::pair<bool, std::string>{true, "hello"}));
    // The text goes to the sign being touched. After he has left there is no such sign, and the
    // later text is dropped.
    w.bus.ExecutionEvent(eGlobalEvent::PlayerInputContent, std::string("written"));
    EXPECT_EQ(tips->content, "written");
    w.Teleport({-4, -0.5f});
    w.Run(0.1f);
    ASSERT_EQ(w.inputShown.size(), 2u);
    EXPECT_EQ(w.inputShown[1], (std::pair<bool, std::string>{false, ""}));
    w.bus.ExecutionEvent(eGlobalEvent::PlayerInputContent, std::string("lost"));
    EXPECT_EQ(tips->content, "written");
}

TEST_F(PlayerTest, TouchingTheFlagWinsTheLevelAndWorkbenchesAreTracked) {
    w.Start();
    fg::GameObject* bench = w.scene.CreateObject("Workbench", w.mapManager->mapRoot);
    bench->SetLayer(Layer("Workbench"));
    // The bench spans x = -1.5 to -0.5, and the hero's trigger at x = 0 begins at -0.8, so they
    // overlap from the start.
    bench->SetPosition({-1, 0});
    bench->AddComponent<fg::BoxCollider>()->SetTrigger(true);
    w.Run(0.1f);
    EXPECT_TRUE(w.manager->PlayerInWorkbench());
    w.Teleport({4, -0.5f});
    w.Run(0.1f);
    EXPECT_FALSE(w.manager->PlayerInWorkbench());
    // A bench with its reach round it: still at the bench after stepping off it, within reach.
    fg::GameObject* reach = w.scene.CreateObject("Reach", bench);
    reach->SetLayer(Layer("WorkbenchReach"));
    // Centred on the bench, the reach covers x = -3.3 to 1.3. At 0.8 the hero's trigger begins at
    // 0, clear of the bench but inside the reach. Leaving one of two overlapping triggers must
    // therefore not clear the state; at 4 he has left both.
    reach->AddComponent<fg::BoxCollider>()->SetSize({4.6f, 3});
    reach->GetComponent<fg::BoxCollider>()->SetTrigger(true);
    w.Teleport({-1, -0.5f});
    w.Run(0.1f);
    EXPECT_TRUE(w.manager->PlayerInWorkbench());
    w.Teleport({0.8f, -0.5f});
    w.Run(0.1f);
    EXPECT_TRUE(w.manager->PlayerInWorkbench()) << "off the bench, within reach of it";
    w.Teleport({4, -0.5f});
    w.Run(0.1f);
    EXPECT_FALSE(w.manager->PlayerInWorkbench());

    fg::GameObject* flag = w.scene.CreateObject("Flag", w.mapManager->mapRoot);
    flag->SetLayer(Layer("Flag"));
    // The flag's left edge is at 4.5 and the hero, still at 4, reaches to 4.8, so he wins without
    // another move.
    flag->SetPosition({5, 0});
    flag->AddComponent<fg::BoxCollider>()->SetTrigger(true);
    w.Run(0.1f);
    EXPECT_EQ(w.finishedCalls, 1);
    EXPECT_TRUE(w.lastWin);
}

TEST_F(PlayerTest, RebirthGoesToTheRebirthPointAndIsReported) {
    w.sandBox = true;
    w.Start(true);
    // 100 is far more than the full HP, so a single hit is sure to kill him.
    w.hero->OnDamage(100, {0, 0}, 0);
    ASSERT_TRUE(w.hero->isDead);
    w.manager->PlayerRebirth();
    EXPECT_FALSE(w.hero->isDead);
    EXPECT_EQ(w.hero->CurrentHP(), 20);
    // The one recorded event shows that the rebirth was reported exactly once.
    EXPECT_EQ(w.gaEvents, (std::vector<std::string>{"AD_SandBoxRevive"}));
}

}  // namespace
}  // namespace ferngrit::test

namespace ferngrit::test {
namespace {

TEST(PlayerLinks, TheWorldAndTheRecordSeeTheHeroThroughTheLinks) {
    HeroWorld w;
    w.Start(true);
    // The links are function objects that the manager fills in. An empty one would throw when
    // called, so it is tested first.
    ASSERT_TRUE(w.world->heroCentre);
    EXPECT_EQ(w.world->heroCentre(), w.hero->GetCentralPoint());
    EXPECT_EQ(w.world->heroPosition(), w.hero->gameObject()->Position());
    // A low HP makes the reset visible: placeHero does more than move the hero, it also fills him
    // up to 20.
    w.hero->currentHP = 3;
    w.world->placeHero({4, 2});
    EXPECT_EQ(w.hero->gameObject()->Position(), (fg::Vec2{4, 2}));
    EXPECT_EQ(w.hero->CurrentHP(), 20) << "placed as a fresh hero";
    ASSERT_TRUE(w.users.links.heroPosition);
    // The new position shows that the link asks the hero at each call and does not keep an old
    // value.
    EXPECT_EQ(w.users.links.heroPosition(), (fg::Vec2{4, 2}));
}

}  // namespace
}  // namespace ferngrit::test
