// The one blast as both bursting things use it: TNT and the bursting enemy treat their reach alike.
#include <functional>
#include <map>

#include "PlayerFixture.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Enemy_Burst.h"
#include "game/world/Block_TNT.h"

namespace ferngrit::test {
namespace {

// Runs one scene twice, with a TNT block and then an Enemy_Burst at {3, 1} as the source, both set
// to damage 3, push 1 and radius 1.4, and holds both to the same expectations. Each case builds
// its own world, so nothing carries over from one blast to the next.
TEST(Blast, TntAndTheBurstingEnemyTreatTheirReachAlike) {
    struct Case {
        const char* what;
        bool enemy;
    };
    for (const Case& c : {Case{"TNT", false}, Case{"bursting enemy", true}}) {
        SCOPED_TRACE(c.what);
        HeroWorld w({-6, -0.5f});
        w.Start();
        auto victim = [&](const char* name, fg::Vec2 at) {
            Enemy* e = w.MakeCreature<Enemy>(name, "Neutral", at, w.scene.Root());
            e->maxHP = 10;
            // Without walking speed and with a kinematic body, the victim stays where it was put
            // until the blast.
            e->maxWalkSpped = 0;
            e->Init();
            e->body->SetKinematic(true);
            return e;
        };
        // Two colliders in reach: the body's and a child's.
        Enemy* twice = victim("Twice", {3.5f, -0.5f});
        // The arm belongs to the same creature, so a blast that hurt once per collider would leave
        // 10 - 3 - 3 = 4 HP instead of 7.
        fg::GameObject* arm = w.scene.CreateObject("Arm", twice->gameObject());
        arm->SetLayer(Layer("Neutral"));
        arm->AddComponent<fg::BoxCollider>()->SetSize({0.3f, 0.3f});
        Enemy* going = victim("Going", {2.5f, -0.5f});
        auto* litTnt = static_cast<Block_TNT*>(w.PlaceBlock(kTNT, {4, 1}));
        auto* goingTnt = static_cast<Block_TNT*>(w.PlaceBlock(kTNT, {2, 1}));
        // A dropped item with two colliders: the first one's hit destroys it, the second must not.
        BaseItem* item = w.SpawnItem(kApple, {3, 0.3f});
        item->rg2D->SetKinematic(true);
        item->gameObject()->AddComponent<fg::CircleCollider>()->SetRadius(0.3f);
        std::map<fg::GameObject*, int> recycled;
        // Counting before destroying makes a second hit show up as 2. An item that was never hit
        // reads as 0, so the later check for 1 catches both mistakes.
        w.world->recycle = [&](fg::GameObject* o) {
            ++recycled[o];
            w.scene.Destroy(o);
        };

        // Each lambda copies the raw pointer, so the call still works after the branch that made
        // the source has ended.
        std::function<void()> burst;
        if (c.enemy) {
            auto* e = w.MakeCreature<Enemy_Burst>("Enemy", "Enemy", {3, 1}, w.scene.Root());
            e->attackPower = 3;
            e->repelPower = 1;
            e->burstRadius = 1.4f;
            e->TNTLayer = Mask({"TNT"});
            e->burstLayer = Mask({"Block", "TNT", "Item", "Enemy", "Neutral", "Player"});
            e->Init();
            e->body->SetKinematic(true);
            burst = [e] { e->Burst(); };
        } else {
            auto* tnt = static_cast<Block_TNT*>(w.PlaceBlock(kTNT, {3, 1}));
            tnt->damagePower = 3;
            tnt->repelPower = 1;
            tnt->burstRadius = 1.4f;
            burst = [tnt] { tnt->TNTBurst(); };
        }
        w.Frame();
        // These two are destroyed right before the burst with no frame between. They are still
        // readable afterwards, which the checks on going and goingTnt depend on, so don't run a
        // frame before those checks.
        w.scene.Destroy(going->gameObject());
        w.scene.Destroy(goingTnt->gameObject());
        burst();

        EXPECT_EQ(twice->CurrentHP(), 7) << "hurt once, whatever number of its colliders are in reach";
        EXPECT_EQ(going->CurrentHP(), 10) << "a creature being destroyed is passed over";
        EXPECT_TRUE(litTnt->isIgnite);
        EXPECT_FALSE(goingTnt->isIgnite) << "a TNT being destroyed is not lit";
        EXPECT_EQ(recycled[item->gameObject()], 1) << "destroyed by the blast, then passed over";
    }
}

}  // namespace
}  // namespace ferngrit::test
