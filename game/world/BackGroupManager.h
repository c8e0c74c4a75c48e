#pragma once
// The sky behind the world and the world clock: a day of `oneDayTotalTime` seconds in the sandbox, the sun
// from 6:00 to 18:00 and the moon otherwise, the sky and the celestial carrier moving with the hour, the
// backdrop following the camera, and a dragon flying across now and then.
//
// Template fields: "backGroupRoot", "planetRoot", "cloudRoot", "dragon" (child names), "oneDayTotalTime"
// (360), "backGroupDown" (-25), "planetMoveEase", "dayMoveEase" ("Linear"), "followSmooth" (50).
#include <string>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/shell/ServiceBase.h"
#include "game/world/WorldClock.h"

namespace fg {
class GameObject;
class SpriteRenderer;
}  // namespace fg

namespace ferngrit {

struct WorldLinks;

class BackGroupManager : public ManagerBase {
    FG_COMPONENT(BackGroupManager)
  public:
    fg::GameObject* backGroupRoot = nullptr;
    fg::GameObject* planetRoot = nullptr;
    fg::GameObject* cloudRoot = nullptr;
    std::string backGroupRootName = "Sky";
    std::string planetRootName = "Celestial";
    std::string cloudRootName = "Clouds";
    std::string dragonName = "dragon";
    float oneDayTotalTime = 360.0f;
    float backGroupDown = -25.0f;
    fg::Ease planetMoveEase = fg::Ease::Linear;
    fg::Ease dayMoveEase = fg::Ease::Linear;
    float followSmooth = 50.0f;

    WorldClock clock;
    fg::SpriteRenderer* sun = nullptr;
    fg::SpriteRenderer* moon = nullptr;
    float planetDown = 0.0f;
    float planetMoveDuraction = 0.0f;
    float backGroupMoveDuraction = 0.0f;
    fg::Vec2 planetStartPosition;
    fg::Vec2 backGroupStartPosition;
    fg::TweenPtr backGroupTweener, planetTweener, fixBackGroupTweener, fixPlanetTweener;
    fg::GameObject* dragon = nullptr;
    fg::TweenPtr dragonTweener;
    // Set before OnStart in tests; the game finds it as a scene service.
    WorldLinks* links = nullptr;

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;
    void Init() override;
    void OnStart() override;

    void SetTime(float hour);
    // A newly generated sandbox world: day 1 at noon.
    void StartNewWorldClock();
    bool isDay() const { return clock.IsDay(); }
    float GetThatDayTime() const { return clock.Hour(); }
    float GetTotalTime() const { return clock.worldTime; }
    int GetTotalDay() const { return clock.worldDay; }
    bool IsPlanetDown() const { return clock.IsPlanetDown(); }
    bool IsSkyDown() const { return clock.IsSkyDown(); }
    void PlayDragonAnimation();
    void StopDragonAnimation();
    void CloseDragon();

    // What the game-state changes, the frame and the physics step do; public for tests.
    void OnGameState(int state);
    int lastState_ = 0;
    void ClockStep(float dt);
    void FollowStep(fg::Vec2 cameraPosition, float dt);
    void ResetBackdrop();
    void FixPlanetMove();
    void FixDayMove();
    void StartEndlessMoves();

  private:
    fg::Tweens* TweensOf() const;
    void KillTween(fg::TweenPtr& t);
    void ShowSunAndMoon(bool active);
    // Tints the world's blocks and creatures by the hour (white in levels and on the menu).
    void LightTheWorld(bool byHour);
    fg::TweenPtr Endless(fg::GameObject* object, float to, float duration, fg::Ease ease);

    fg::Subscription stateSub_, frameSub_, stepSub_;
    bool dragonClosed_ = false;
};

}  // namespace ferngrit
