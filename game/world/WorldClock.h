#pragma once
// The sandbox clock and the heights of the sky and the celestial carrier through the day.
namespace ferngrit {

class WorldClock {
  public:
    float oneDayTotalTime = 360.0f;
    int worldDay = 0;
    float worldTime = 0.0f;
    float hourclock_24 = 0.0f;

    // Runs the clock by `dt` seconds, rolling over into the next day.
    void Advance(float dt);
    // Starts a new day at `hour`.
    void SetTime(float hour);
    void Set(int day, float time);

    // worldTime / oneDayTotalTime * 24.
    float Hour() const { return worldTime / oneDayTotalTime * 24.0f; }
    bool IsDay() const { return 6.0f < hourclock_24 && hourclock_24 < 18.0f; }
    bool IsPlanetDown() const;
    bool IsSkyDown() const { return Hour() > 12.0f; }
};

// Where a phase move starts and ends after a jump in time: put the object at `startY`, then move it to
// `targetY` over `duration`; after that it swings between the two ends endlessly.
struct PhaseCatchUp {
    bool falling = false;
    float startY = 0.0f;
    float targetY = 0.0f;
    float duration = 0.0f;
};

// The carrier: up at 0:00 and 12:00, down at 6:00 and 18:00.
PhaseCatchUp PlanetCatchUp(const WorldClock& clock, float upY, float downY);
// The sky: highest at noon, lowest at midnight.
PhaseCatchUp SkyCatchUp(const WorldClock& clock, float upY, float downY);

}  // namespace ferngrit
