// The hero clears a small level driven only by bus events and taps on the screen: walks, jumps a step,
// breaks a wall and picks up what drops, places a block, strikes an enemy until it drops its loot, and
// touches the flag.
#include "PlayerFixture.h"
#include "game/creatures/Enemy.h"

namespace ferngrit::test {
namespace {

TEST(LevelRun, TheHeroClearsASmallLevelByEventsAndTaps) {
    HeroWorld w;
    w.Floor(9, 20);
    w.PlaceBlock(kStone, {3, 0});  // a step
    w.PlaceBlock(kStone, {7, 0});  // a wall of two
    w.PlaceBlock(kStone, {7, 1});
    Enemy* enemy = w.MakeCreature<Enemy>("Enemy", "Enemy", {12, -0.5f});
    enemy->maxHP = 10;
    enemy->attackPower = 1;
    enemy->vigilanceRadius = 3;
    enemy->attackLayer = Mask({"Player"});
    enemy->dropItems = {{kApple, 1000, 1}};
    fg::GameObject* flag = w.scene.CreateObject("Flag", w.mapManager->mapRoot);
    flag->SetLayer(Layer("Flag"));
    flag->SetPosition({17, 0});
    flag->AddComponent<fg::BoxCollider>()->SetTrigger(true);

    w.Start();
    enemy->Init();
    Player* hero = w.hero;
    auto x = [hero] { return hero->gameObject()->Position().x; };
    auto y = [hero] { return hero->gameObject()->Position().y; };
    auto tap = [&](fg::Vec2 at) {
        w.camera->gameObject()->SetPosition(hero->gameObject()->Position());
        w.TapWorld(at);
        w.Frame();
        w.ReleaseMouse();
        w.Frame();
    };
    auto walkTo = [&](float target, float seconds) {
        w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{target > x() ? 1.0f : -1.0f, 0});
        for (int i = 0; i < static_cast<int>(seconds / 0.02f) && std::abs(x() - target) > 0.1f; ++i)
            w.Frame();
        w.bus.ExecutionEvent(eGlobalEvent::PlayerStop);
        w.Run(0.2f);
    };

    // Walk and jump the step.
    w.bus.ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, 0});
    for (int i = 0; i < 300 && x() < 1.6f; ++i) w.Frame();
    ASSERT_GE(x(), 1.6f) << "the hero walks";
    w.bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    w.Run(0.6f);
    EXPECT_GT(x(), 3.0f) << "over the step";
    walkTo(6.5f, 3);
    EXPECT_LT(x(), 6.8f) << "the wall stops the hero";

    // Break the wall; each block drops a stone that the hero picks up.
    tap({7, 1.2f});
    tap({7, 0.1f});
    w.Run(0.5f);
    EXPECT_EQ(w.BlockAt({7, 0}), nullptr);
    EXPECT_EQ(w.BlockAt({7, 1}), nullptr);
    EXPECT_EQ(w.Count(kStone), 2);

    // Place one of them behind.
    w.users.SetCurrentSelectItemID(0);
    ASSERT_EQ(w.users.GetCurrentSelectItemData().id, kStone);
    tap({5.2f, 0.3f});
    EXPECT_NE(w.BlockAt({5, 0}), nullptr);
    EXPECT_EQ(w.Count(kStone), 1);

    // Meet the enemy and strike it until it drops its loot.
    w.users.SetCurrentSelectItemID(1);  // an empty hand
    walkTo(11.0f, 4);
    // A strike knocks the enemy back: step up to it again before each strike.
    for (int i = 0; i < 10 && w.scene.Root()->Find("Enemy") != nullptr; ++i) {
        float ex = w.scene.Root()->Find("Enemy")->Position().x;
        if (std::abs(ex - x()) > 0.9f) walkTo(ex - 0.8f, 1);
        w.bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
        w.Run(1.0f);
    }
    w.Run(1.5f);
    EXPECT_EQ(w.scene.Root()->Find("Enemy"), nullptr) << "the enemy died and was recycled";
    walkTo(12.5f, 2);
    EXPECT_EQ(w.Count(kApple), 1) << "its loot was picked up";
    EXPECT_GT(hero->CurrentHP(), 0);

    // Touch the flag.
    EXPECT_EQ(w.finishedCalls, 0);
    walkTo(17.0f, 3);
    EXPECT_EQ(w.finishedCalls, 1);
    EXPECT_TRUE(w.lastWin);
    EXPECT_NEAR(y(), -0.5f, 0.1f);
}

}  // namespace
}  // namespace ferngrit::test
