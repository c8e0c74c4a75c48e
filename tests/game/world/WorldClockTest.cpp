#include <gtest/gtest.h>

#include "game/world/WorldClock.h"

namespace ferngrit {
namespace {

TEST(WorldClock, HoursDaysAndTheSun) {
    WorldClock c;
    c.Set(1, 0);
    for (int i = 0; i < 270 * 50; ++i) c.Advance(0.02f);
    EXPECT_NEAR(c.hourclock_24, 18.0f, 0.01f);
    c.Set(1, 180);
    EXPECT_TRUE(c.IsDay());
    struct Case {
        float time;
        bool day, planetDown, skyDown;
    } cases[] = {{90, false, false, false},   // 6:00 exactly: moon
                 {270, false, false, true},   // 18:00 exactly: moon
                 {100, true, false, false},   // 6:40
                 {200, true, true, true},     // 13:20
                 {30, false, true, false},    // 2:00
                 {300, false, false, true}};  // 20:00
    for (const auto& k : cases) {
        c.Set(1, k.time);
        EXPECT_EQ(c.IsDay(), k.day) << k.time;
        EXPECT_EQ(c.IsPlanetDown(), k.planetDown) << k.time;
        EXPECT_EQ(c.IsSkyDown(), k.skyDown) << k.time;
    }
    // A full day rolls into the next.
    c.Set(2, 359.9f);
    c.Advance(0.2f);
    EXPECT_EQ(c.worldDay, 3);
    EXPECT_NEAR(c.worldTime, 0.1f, 1e-3f);
}

TEST(WorldClock, SleepingWakesAtSevenNextDay) {
    WorldClock c;
    c.Set(3, 360.0f / 24.0f * 22.0f);
    c.SetTime(7);
    EXPECT_EQ(c.worldDay, 4);
    EXPECT_NEAR(c.Hour(), 7.0f, 1e-4f);
}

TEST(WorldClock, CatchUpAtSixFromASaveAtNinetySeconds) {
    WorldClock c;
    c.Set(2, 90);
    // Carrier: up 6.25, down -6.25; at 6:00 it is down and rising for six hours.
    PhaseCatchUp planet = PlanetCatchUp(c, 6.25f, -6.25f);
    EXPECT_FALSE(planet.falling);
    EXPECT_FLOAT_EQ(planet.startY, -6.25f);
    EXPECT_FLOAT_EQ(planet.targetY, 6.25f);
    EXPECT_FLOAT_EQ(planet.duration, 90.0f);
    // Sky: half-way between midnight (-25) and noon (0), rising for the six hours left to noon.
    PhaseCatchUp sky = SkyCatchUp(c, 0.0f, -25.0f);
    EXPECT_FALSE(sky.falling);
    EXPECT_FLOAT_EQ(sky.startY, -12.5f);
    EXPECT_FLOAT_EQ(sky.targetY, 0.0f);
    EXPECT_FLOAT_EQ(sky.duration, 90.0f);
    // At 15:00 the sky falls from a quarter of the way down.
    c.Set(2, 225);
    PhaseCatchUp falling = SkyCatchUp(c, 0.0f, -25.0f);
    EXPECT_TRUE(falling.falling);
    EXPECT_FLOAT_EQ(falling.startY, -6.25f);
    EXPECT_FLOAT_EQ(falling.duration, 135.0f);
}

}  // namespace
}  // namespace ferngrit
