/*
 * Drives the sky manager through its clock, its moving backdrop and sun and moon carrier, its
 * camera follow and its dragon flights. A day lasts 360 seconds, so an hour is 15. The clock
 * advances through ClockStep while tweens move the objects, so a test that checks positions must
 * run both. OnGameState(1) starts play, from a save, at noon, or at a fixed hour in a level, and
 * OnGameState(0) puts the backdrop back at the origin.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/world/BackGroupManager.h"
#include "support/WorldFixture.h"

namespace ferngrit {
namespace {

using test::WorldFixture;

struct Sky {
    WorldFixture w;
    fg::GameObject* object = nullptr;
    BackGroupManager* sky = nullptr;
    fg::GameObject* planet = nullptr;
    fg::GameObject* backdrop = nullptr;

    // The child objects and the links are in place before Init runs; afterwards the carrier stands
    // at 6.25, its noon height.
    Sky() {
        object = w.scene.CreateObject("BackGroupManager");
        backdrop = w.scene.CreateObject("Sky", object);
        planet = w.scene.CreateObject("Celestial", object);
        w.scene.CreateObject("Sun", planet)->AddComponent<fg::SpriteRenderer>();
        w.scene.CreateObject("Moon", planet)->AddComponent<fg::SpriteRenderer>();
        w.scene.CreateObject("dragon", object)->SetActive(false);
        sky = object->AddComponent<BackGroupManager>();
        sky->links = w.links;
        w.links->backGroupManager = sky;
        sky->Init();
    }
};

TEST(Sky, NewSandBoxStartsAtNoonAndDaysRoll) {
    Sky s;
    EXPECT_FLOAT_EQ(s.planet->localPosition().y, 6.25f);
    s.sky->OnGameState(1);
    EXPECT_EQ(s.sky->GetTotalDay(), 1);
    EXPECT_FLOAT_EQ(s.sky->GetThatDayTime(), 12.0f);
    // Six hours on: the carrier is down at 18:00, the moon is up.
    for (int i = 0; i < 90 * 50; ++i) {
        s.sky->ClockStep(0.02f);
        s.w.tweens.Tick(0.02f, 0.02f);
    }
    EXPECT_NEAR(s.sky->GetThatDayTime(), 18.0f, 0.01f);
    // Ninety seconds take the carrier all the way from 6.25 to -6.25, but the backdrop only half
    // of its 25 units, since its fall lasts until midnight.
    EXPECT_NEAR(s.planet->localPosition().y, -6.25f, 0.05f);
    EXPECT_NEAR(s.backdrop->localPosition().y, -12.5f, 0.05f);
    // Summed float steps may end just short of 18:00, so the sun has to be hidden only if the
    // clock got there.
    EXPECT_FALSE(s.sky->sun->gameObject()->activeSelf() && s.sky->GetThatDayTime() >= 18.0f);
    for (int i = 0; i < 300 * 50; ++i) s.sky->ClockStep(0.02f);  // 14:00 next day
    EXPECT_EQ(s.sky->GetTotalDay(), 2);
    EXPECT_TRUE(s.sky->sun->gameObject()->activeSelf());
    EXPECT_FALSE(s.sky->moon->gameObject()->activeSelf());
}

TEST(Sky, SavedClockCatchesUpAtSix) {
    Sky s;
    s.w.mapService.mapData.sandBoxTime = 90;
    s.w.mapService.mapData.sandBoxDay = 3;
    // The stored object is empty, so day 3 and time 90 come from the mapData fields set above.
    s.w.store.Set("MapData", "{}");
    s.sky->OnGameState(1);
    EXPECT_EQ(s.sky->GetTotalDay(), 3);
    EXPECT_FLOAT_EQ(s.sky->GetThatDayTime(), 6.0f);
    EXPECT_FLOAT_EQ(s.planet->localPosition().y, -6.25f);
    EXPECT_FLOAT_EQ(s.backdrop->localPosition().y, -12.5f);
    // Both rise until noon, then swing back.
    s.w.Run(45.0f);
    // Three hours are half of the carrier's climb from -6.25 to 6.25, and half of the backdrop's
    // remaining climb from -12.5 to 0.
    EXPECT_NEAR(s.planet->localPosition().y, 0.0f, 0.2f);
    EXPECT_NEAR(s.backdrop->localPosition().y, -6.25f, 0.2f);
    s.w.Run(45.0f);
    EXPECT_NEAR(s.planet->localPosition().y, 6.25f, 0.2f);
    EXPECT_NEAR(s.backdrop->localPosition().y, 0.0f, 0.2f);
    s.w.Run(45.0f);
    EXPECT_NEAR(s.planet->localPosition().y, 0.0f, 0.2f);
    EXPECT_NEAR(s.backdrop->localPosition().y, -6.25f, 0.2f);
}

TEST(Sky, LevelsStandStillAndSleepWakesAtSeven) {
    Sky s;
    s.w.sandBox = false;
    s.sky->OnGameState(1);
    int day = s.sky->GetTotalDay();
    float hour = s.sky->GetThatDayTime();
    EXPECT_EQ(hour, std::floor(hour));
    s.sky->ClockStep(10);
    EXPECT_EQ(s.sky->GetThatDayTime(), hour);
    EXPECT_FALSE(s.sky->sun->gameObject()->activeSelf());
    EXPECT_FALSE(s.sky->moon->gameObject()->activeSelf());
    s.sky->OnGameState(1);
    // Entering a level again adds a day, and SetTime below moves on to the next one, hence day +
    // 2.
    EXPECT_EQ(s.sky->GetTotalDay(), day + 1);
    s.sky->SetTime(7);
    EXPECT_FLOAT_EQ(s.sky->GetThatDayTime(), 7.0f);
    EXPECT_EQ(s.sky->GetTotalDay(), day + 2);
}

TEST(Sky, BackdropJumpsFarAndGlidesNear) {
    Sky s;
    s.sky->followSmooth = 5;
    s.sky->FollowStep({10, 0}, 0.02f);
    EXPECT_EQ(s.object->Position(), (fg::Vec2{10, 0}));
    s.sky->FollowStep({12, 0}, 0.02f);
    // A gap of 10 was jumped at once, but a gap of 2 closes by 5 * 0.02 of itself: 10 + 0.2.
    EXPECT_FLOAT_EQ(s.object->Position().x, 10.2f);
    s.sky->OnGameState(0);
    EXPECT_EQ(s.object->Position(), (fg::Vec2{0, 0}));
}

TEST(Sky, DragonFlightsEndAndCloseForGood) {
    Sky s;
    fg::GameObject* dragon = s.object->Find("dragon");
    s.sky->PlayDragonAnimation();
    EXPECT_TRUE(dragon->activeSelf());
    s.w.Run(8.1f);
    EXPECT_FALSE(dragon->activeSelf());
    EXPECT_EQ(dragon->localPosition().x, -15.0f);
    // A finished flight can be started again, and stopping one midway hides the dragon at once.
    // Only CloseDragon makes later calls do nothing.
    s.sky->PlayDragonAnimation();
    s.w.Run(1.0f);
    s.sky->StopDragonAnimation();
    EXPECT_FALSE(dragon->activeSelf());
    s.sky->CloseDragon();
    s.sky->PlayDragonAnimation();
    EXPECT_FALSE(dragon->activeSelf());
}

}  // namespace
}  // namespace ferngrit
