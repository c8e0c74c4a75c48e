/*
 * Steps particle bursts by hand: Play throws the particles, Advance moves them on by a number of
 * seconds, and AliveCount, Bounds or a drawn frame shows the result. No real time is involved, and
 * chance is either seeded or removed by giving a range equal ends, so the numbers repeat from run
 * to run.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderComponents.h"

namespace {

fg::ParticleBurst* Burst(rt::World& w, fg::Vec2 at) {
    auto* o = w.scene.CreateObject("burst");
    o->SetPosition(at);
    return o->AddComponent<fg::ParticleBurst>();
}

TEST(ParticleBurst, ThrowsParticlesInTheConeUnderGravityForTheirLifetime) {
    rt::World w;
    fg::Random rng(7);
    auto* b = Burst(w, {1, 2});
    b->SetRandom(&rng);
    b->count = 30;
    b->direction = 90;
    b->spread = 0;  // straight up
    // Equal ends leave no range: all particles share one path and just their lifetimes differ.
    b->speedMin = b->speedMax = 10;
    b->gravity = {0, -10};
    b->lifetimeMin = 0.5f;
    b->lifetimeMax = 1.0f;
    b->Play();
    EXPECT_EQ(b->AliveCount(), 30u);
    b->Advance(0.1f);
    fg::WorldRect r;
    ASSERT_TRUE(b->Bounds(r));
    // Every particle rose the same 0.9 units (speed 10 less 1 after 0.1 s of gravity) on x = 1.
    float half = std::max(b->startSize, b->endSize) / 2;
    EXPECT_NEAR(r.xMin, 1 - half, 1e-4f);
    EXPECT_NEAR(r.xMax, 1 + half, 1e-4f);
    // Gravity acts on the speed before the move: 10 - 10 * 0.1 = 9, then 9 * 0.1 = 0.9. The exact
    // parabola would give 0.95, which this tolerance rejects.
    EXPECT_NEAR(r.Centre().y, 2 + 0.9f, 1e-3f);

    // Lifetimes run out between 0.5 and 1 s; a second burst adds to the first.
    b->Advance(0.39f);
    // The age is now 0.49 s, just under the shortest lifetime.
    EXPECT_EQ(b->AliveCount(), 30u);
    b->Play();
    EXPECT_EQ(b->AliveCount(), 60u);
    // The first burst reaches 1.01 s, so all of it is gone; the second is at 0.52 s and has lost
    // few, if any.
    b->Advance(0.52f);
    EXPECT_LT(b->AliveCount(), 60u);
    EXPECT_GT(b->AliveCount(), 0u);
    b->Advance(1.0f);
    EXPECT_EQ(b->AliveCount(), 0u);
    EXPECT_FALSE(b->Bounds(r));
}

TEST(ParticleBurst, TheSameSeedGivesTheSameBurst) {
    auto run = [](uint64_t seed) {
        rt::World w;
        fg::Random rng(seed);
        auto* b = Burst(w, {0, 0});
        b->SetRandom(&rng);
        b->Play();
        b->Advance(0.2f);
        fg::WorldRect r;
        b->Bounds(r);
        return r;
    };
    // Equal seeds must match to the last bit, hence the exact comparisons below.
    fg::WorldRect a = run(3), b = run(3), c = run(4);
    EXPECT_EQ(a.xMin, b.xMin);
    EXPECT_EQ(a.yMax, b.yMax);
    EXPECT_NE(a.xMin, c.xMin);
}

TEST(ParticleBurst, IsDrawnAsColouredSquaresOnTheEffectLayer) {
    rt::World w;
    fg::ComponentRegistry registry;
    // The template names its component by text, so the type must be registered before the text is
    // parsed.
    fg::RegisterRenderComponents(registry);
    auto t = fg::Template::FromText(R"({"name": "Boom", "components": [{"type": "ParticleBurst", "count": 40,
        "speed": [0, 0], "gravity": [0, 0], "lifetime": [1, 1], "startColor": [1, 0, 0, 1],
        "endColor": [1, 0, 0, 1], "startSize": 1, "endSize": 1, "playOnAwake": true}]})",
                                    "Boom.json", registry);
    ASSERT_NE(t, nullptr);
    w.Sprite("blue", {0, 0})->SetSortingLayer("Creature");
    auto* boom = w.scene.Instantiate(t->Prototype());
    auto* b = boom->GetComponent<fg::ParticleBurst>();
    EXPECT_EQ(b->sortingLayerName(), "Effect");
    // Nothing here calls Play: playOnAwake has thrown the particles during Instantiate.
    EXPECT_EQ(b->AliveCount(), 40u);
    w.renderer.Draw();
    // The burst counts as one drawn item, not 40; the creature is the other.
    EXPECT_EQ(w.renderer.LastFrame().drawn, 2);
    EXPECT_TRUE(rt::Near(w.At({0, 0}), rt::kRed));  // over the creature
    b->Advance(1.1f);
    w.renderer.Draw();
    EXPECT_EQ(w.renderer.LastFrame().drawn, 1);
    EXPECT_TRUE(rt::Near(w.At({0, 0}), rt::kBlue));
}

}  // namespace
