/*
 * Keeps the time of day in seconds and works out where the sky and the carrier belong at that
 * time. Each method that changes the time also refreshes hourclock_24, which IsDay reads, while
 * the phase functions work from worldTime. Code that writes worldTime directly must refresh the
 * hour too. The divisions need a positive oneDayTotalTime.
 */
#include "game/world/WorldClock.h"

#include <cmath>
#include <limits>

namespace ferngrit {

namespace {

// Days stop counting at the end of int rather than wrapping to negative.
int NextDay(int day) {
    return day < std::numeric_limits<int>::max() ? day + 1 : day;
}

}  // namespace

void WorldClock::Advance(float dt) {
    worldTime += dt;
    if (worldTime >= oneDayTotalTime) {
        // Subtracting keeps the overshoot: 359.5 s plus 1 s becomes 0.5 s of the next day.
        worldTime -= oneDayTotalTime;
        worldDay = NextDay(worldDay);
    }
    hourclock_24 = Hour();
}

void WorldClock::SetTime(float hour) {
    // The day advances even when `hour` is still ahead in the current one.
    worldDay = NextDay(worldDay);
    worldTime = oneDayTotalTime / 24.0f * hour;
    hourclock_24 = Hour();
}

void WorldClock::Set(int day, float time) {
    worldDay = day;
    // A time of day beyond one day (or not a number) would give an hour no clock shows.
    worldTime =
        std::isfinite(time) && time >= 0 && oneDayTotalTime > 0 ? std::fmod(time, oneDayTotalTime) : 0.0f;
    hourclock_24 = Hour();
}

bool WorldClock::IsPlanetDown() const {
    float h = Hour();
    // Tells the direction of travel, not a position.
    return (12.0f < h && h < 18.0f) || h < 6.0f;
}

PhaseCatchUp PlanetCatchUp(const WorldClock& clock, float upY, float downY) {
    float duration = clock.oneDayTotalTime * 0.25f;
    PhaseCatchUp c;
    c.falling = clock.IsPlanetDown();
    float d = std::fmod(clock.worldTime, duration);
    float f = d / duration;
    // Takes the two ends as mirrored around 0. At 45 s of 360 with ends 5 and -5, f is 0.5: start
    // at 0 and fall to -5 in the remaining 45 s.
    float span = 2.0f * std::fabs(downY);
    c.startY = c.falling ? upY - f * span : downY + f * span;
    c.targetY = c.falling ? downY : upY;
    c.duration = duration - d;
    return c;
}

PhaseCatchUp SkyCatchUp(const WorldClock& clock, float upY, float downY) {
    float duration = clock.oneDayTotalTime * 0.5f;
    PhaseCatchUp c;
    c.falling = clock.IsSkyDown();
    float b = std::fmod(clock.worldTime, duration);
    float f = b / duration;
    float depth = std::fabs(downY);
    // The part of the way still to go, with upY taken as 0. At 270 s of 360 with downY -10, delta
    // is 5: start at -5 and sink to -10 in 90 s.
    float delta = depth - f * depth;
    c.startY = c.falling ? downY + delta : upY - delta;
    c.targetY = c.falling ? downY : upY;
    c.duration = duration - b;
    return c;
}

}  // namespace ferngrit
