/*
 * Moves the sky, sun and moon behind the world, tints the world's layers by the hour and keeps the
 * backdrop near the camera. Game state changes choose how the clock starts: a random hour outside
 * the sandbox, the saved day and time in a loaded sandbox, or a fresh clock in a new one. The Fix
 * methods first play a catch-up tween from the clock's current phase and then hand over to an
 * endless yoyo. Per frame, ClockStep advances the clock and light in the sandbox only, while
 * FollowStep runs on the fixed step. Read must come before Init, which looks up children by the
 * names read.
 */
#include "game/world/BackGroupManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/world/MapService.h"
#include "game/world/WorldLinks.h"
#include "game/world/WorldWiring.h"

namespace ferngrit {
namespace {

// False means either a missing field or an unknown name, and only the unknown name is reported; in
// both cases out keeps its default.
bool ReadEase(const fg::FieldReader& r, const char* name, fg::Ease& out) {
    std::string s;
    if (!r.Get(name, s)) return false;
    static const std::pair<const char*, fg::Ease> kNames[] = {
        {"Linear", fg::Ease::Linear},         {"InQuad", fg::Ease::InQuad},
        {"OutQuad", fg::Ease::OutQuad},       {"InOutQuad", fg::Ease::InOutQuad},
        {"InCubic", fg::Ease::InCubic},       {"OutCubic", fg::Ease::OutCubic},
        {"InOutCubic", fg::Ease::InOutCubic}, {"InSine", fg::Ease::InSine},
        {"OutSine", fg::Ease::OutSine},       {"InOutSine", fg::Ease::InOutSine}};
    for (const auto& [n, e] : kNames)
        if (s == n) {
            out = e;
            return true;
        }
    r.Fail(name, "unknown easing");
    return false;
}

}  // namespace

void BackGroupManager::Read(const fg::FieldReader& r) {
    r.Get("backGroupRoot", backGroupRootName);
    r.Get("planetRoot", planetRootName);
    r.Get("cloudRoot", cloudRootName);
    r.Get("dragon", dragonName);
    r.Get("oneDayTotalTime", oneDayTotalTime);
    r.Get("backGroupDown", backGroupDown);
    ReadEase(r, "planetMoveEase", planetMoveEase);
    ReadEase(r, "dayMoveEase", dayMoveEase);
    r.Get("followSmooth", followSmooth);
}

void BackGroupManager::OnDestroy() {
    stateSub_.Dispose();
    frameSub_.Dispose();
    stepSub_.Dispose();
    for (fg::TweenPtr* t :
         {&backGroupTweener, &planetTweener, &fixBackGroupTweener, &fixPlanetTweener, &dragonTweener})
        KillTween(*t);
}

// May return null. Callers then still place their objects but start no motion, so a backdrop
// without tweens stands still at the right height.
fg::Tweens* BackGroupManager::TweensOf() const {
    if (links && links->tweens) return links->tweens;
    if (auto* l = scene() ? scene()->Service<WorldLinks>() : nullptr) return l->tweens;
    return nullptr;
}

void BackGroupManager::KillTween(fg::TweenPtr& t) {
    if (t) t->Kill();
    t.reset();
}

void BackGroupManager::Init() {
    backGroupRoot = gameObject()->FindDeep(backGroupRootName);
    planetRoot = gameObject()->FindDeep(planetRootName);
    cloudRoot = gameObject()->FindDeep(cloudRootName);
    clock.oneDayTotalTime = oneDayTotalTime;
    // Child order matters here: the first child of planetRoot is taken as the sun, the second as
    // the moon.
    if (planetRoot && planetRoot->ChildCount() > 0)
        sun = planetRoot->Child(0)->GetComponentInChildren<fg::SpriteRenderer>(true);
    if (planetRoot && planetRoot->ChildCount() > 1)
        moon = planetRoot->Child(1)->GetComponentInChildren<fg::SpriteRenderer>(true);
    // A yoyo cycle is two legs, so the sky needs one day per cycle and the planets half a day.
    // With a day of 240 the legs last 120 and 60.
    planetMoveDuraction = 0.25f * oneDayTotalTime;
    backGroupMoveDuraction = 0.5f * oneDayTotalTime;
    planetDown = 0.25f * backGroupDown;
    if (planetRoot) {
        fg::Vec2 p = planetRoot->Position();
        // The height is set in world space but remembered in local space, because the later moves
        // are all local. A backGroupDown of -20 gives planetDown -5 and a world height of 5.
        planetRoot->SetPosition({p.x, -planetDown});
        planetStartPosition = planetRoot->localPosition();
    }
    if (backGroupRoot) backGroupStartPosition = backGroupRoot->localPosition();
}

void BackGroupManager::OnStart() {
    if (links == nullptr && scene()) links = scene()->Service<WorldLinks>();
    if (links == nullptr) return;
    stateSub_.Dispose();
    stateSub_ = links->gameStateChanged.Subscribe([this](const int& state) { OnGameState(state); });
    if (links->scheduler && links->loop) {
        fg::FrameLoop* loop = links->loop;
        // The clock runs only while the game is processing. The follow step below asks
        // isNotStarted when it is set, so it can go on in started states where the clock stands
        // still.
        frameSub_ = links->scheduler->EveryUpdate().Subscribe([this, loop](const uint64_t&) {
            if (links->Processing()) ClockStep(loop->Time().deltaTime);
        });
        stepSub_ = links->scheduler->EveryFixedUpdate().Subscribe([this, loop](const uint64_t&) {
            bool notStarted = links->isNotStarted ? links->isNotStarted() : !links->Processing();
            if (!notStarted && links->camera)
                FollowStep(links->camera->gameObject()->Position(), loop->FixedDeltaTime());
        });
    }
}

void BackGroupManager::OnGameState(int state) {
    int previous = lastState_;
    lastState_ = state;
    if (state == 0) {
        ResetBackdrop();
        return;
    }
    if (state != 1 || links == nullptr) return;
    // A revive continues the same sandbox world: its day and time go on.
    if (previous == 2 && links->SandBox()) return;
    if (!links->SandBox()) {
        fg::Random& random = links->random ? *links->random : fg::Random::Global();
        // Outside the sandbox ClockStep returns early, so this hour is never advanced; it only
        // picks the phase from which the backdrop starts moving.
        SetTime(static_cast<float>(random.Range(0, 24)));
    } else if (links->mapService && links->mapService->HasMapData()) {
        const MapData& saved = links->mapService->mapData;
        clock.Set(saved.sandBoxDay, saved.sandBoxTime);
        FixPlanetMove();
        FixDayMove();
    } else {
        StartNewWorldClock();
    }
}

void BackGroupManager::StartNewWorldClock() {
    // StartEndlessMoves ignores the clock and begins at the stored start heights. A new world that
    // started at another time would need the two Fix methods instead.
    clock.Set(1, 0.5f * oneDayTotalTime);
    StartEndlessMoves();
}

// At most one of the two is visible, chosen by the clock; passing false hides both.
void BackGroupManager::ShowSunAndMoon(bool active) {
    if (sun) sun->gameObject()->SetActive(active && clock.IsDay());
    if (moon) moon->gameObject()->SetActive(active && !clock.IsDay());
}

void BackGroupManager::ClockStep(float dt) {
    if (links == nullptr || !links->SandBox()) return;
    clock.Advance(dt);
    ShowSunAndMoon(true);
    LightTheWorld(true);
}

namespace {

// Daylight from 0 (night) to 1 (day): full from 7:00 to 17:00, none from 20:00 to 4:00, ramps between.
float Daylight(float hour) {
    if (hour >= 7 && hour <= 17) return 1;
    if (hour >= 20 || hour <= 4) return 0;
    // Noon separates the two ramps. At 5:30 the result is 1.5 / 3 = 0.5, and at 18:30 it is 0.5
    // again.
    return hour < 12 ? (hour - 4) / 3 : (20 - hour) / 3;
}

}  // namespace

void BackGroupManager::LightTheWorld(bool byHour) {
    fg::Engine* engine = scene() ? scene()->Service<fg::Engine>() : nullptr;
    fg::Renderer2D* world = engine ? engine->worldRenderer() : nullptr;
    if (world == nullptr) return;
    // Without byHour the light is 1, which makes every tint below white and so removes the night
    // colours. At 0.5 the Block tint is halfway to white: 0.69, 0.71, 0.81.
    float light = byHour ? Daylight(clock.Hour()) : 1.0f;
    // Blocks and items darken most; creatures less, so an enemy stands out from the rock at night, and
    // the hero least.
    struct Layer {
        const char* name;
        fg::Color night;
    };
    for (const Layer& l :
         {Layer{"Block", {0.38f, 0.42f, 0.62f, 1}}, Layer{"Item", {0.45f, 0.48f, 0.66f, 1}},
          Layer{"Default", {0.45f, 0.48f, 0.66f, 1}}, Layer{"Creature", {0.78f, 0.8f, 0.92f, 1}},
          Layer{"Player", {0.88f, 0.88f, 0.96f, 1}}})
        world->SetLayerTint(fg::SortingLayers::IndexOf(l.name),
                            fg::Color::Lerp(l.night, fg::Color::White(), light));
}

void BackGroupManager::FollowStep(fg::Vec2 cameraPosition, float dt) {
    fg::Vec2 p = gameObject()->Position();
    // Beyond 5 units, as after a jump of the camera, the backdrop is put straight onto it instead
    // of gliding across the view.
    if ((cameraPosition - p).Length() > 5.0f) {
        gameObject()->SetPosition(cameraPosition);
        return;
    }
    // Closes a share of the gap per step: followSmooth 2 and dt 0.02 give 0.04, so a gap of 1
    // shrinks to 0.96. The clamp keeps a long step from overshooting the camera.
    float t = std::clamp(followSmooth * dt, 0.0f, 1.0f);
    gameObject()->SetPosition(p + (cameraPosition - p) * t);
}

void BackGroupManager::ResetBackdrop() {
    LightTheWorld(false);
    // Tweens are killed before the positions are set, since a live one would move the root away
    // again. The catch-up tweens must go too, because their completion starts a new endless move.
    KillTween(backGroupTweener);
    KillTween(fixBackGroupTweener);
    if (backGroupRoot) backGroupRoot->SetLocalPosition({0, 0});
    KillTween(planetTweener);
    KillTween(fixPlanetTweener);
    if (planetRoot) planetRoot->SetLocalPosition({0, 0});
    if (sun) sun->gameObject()->SetActive(false);
    if (moon) moon->gameObject()->SetActive(false);
    gameObject()->SetPosition({0, 0});
}

void BackGroupManager::SetTime(float hour) {
    // The reset has to come first: it kills the catch-up tweens and zeroes both roots, which would
    // undo the Fix calls below.
    ResetBackdrop();
    clock.SetTime(hour);
    FixDayMove();
    FixPlanetMove();
}

fg::TweenPtr BackGroupManager::Endless(fg::GameObject* object, float to, float duration, fg::Ease ease) {
    fg::Tweens* tweens = TweensOf();
    if (tweens == nullptr || object == nullptr) return nullptr;
    fg::TweenPtr t = tweens->MoveLocalY(object, to, duration);
    // The yoyo swings between the object's height at this moment and to, so callers must place the
    // object first.
    t->SetEase(ease).SetLoops(-1, fg::LoopType::Yoyo);
    return t;
}

void BackGroupManager::StartEndlessMoves() {
    if (planetRoot) {
        planetRoot->SetLocalPosition(planetStartPosition);
        KillTween(planetTweener);
        planetTweener = Endless(planetRoot, planetDown, planetMoveDuraction, planetMoveEase);
    }
    if (backGroupRoot) {
        backGroupRoot->SetLocalPosition(backGroupStartPosition);
        KillTween(backGroupTweener);
        backGroupTweener = Endless(backGroupRoot, backGroupDown, backGroupMoveDuraction, dayMoveEase);
    }
}

void BackGroupManager::FixPlanetMove() {
    if (planetRoot == nullptr) return;
    PhaseCatchUp c = PlanetCatchUp(clock, planetStartPosition.y, planetDown);
    planetRoot->SetLocalPosition({planetStartPosition.x, c.startY});
    KillTween(fixPlanetTweener);
    fg::Tweens* tweens = TweensOf();
    if (tweens == nullptr) return;
    // The endless move starts where the catch-up ends and so must head for the other end of the
    // path: the start height after a fall, planetDown after a rise.
    float opposite = c.falling ? planetStartPosition.y : planetDown;
    fixPlanetTweener = tweens->MoveLocalY(planetRoot, c.targetY, c.duration);
    fixPlanetTweener->SetEase(planetMoveEase).OnComplete([this, opposite] {
        KillTween(planetTweener);
        planetTweener = Endless(planetRoot, opposite, planetMoveDuraction, planetMoveEase);
    });
}

void BackGroupManager::FixDayMove() {
    if (backGroupRoot == nullptr) return;
    PhaseCatchUp c = SkyCatchUp(clock, backGroupStartPosition.y, backGroupDown);
    backGroupRoot->SetLocalPosition({backGroupStartPosition.x, c.startY});
    KillTween(fixBackGroupTweener);
    fg::Tweens* tweens = TweensOf();
    if (tweens == nullptr) return;
    // Same handover as for the planets, but with the sky's own range and its longer leg.
    float opposite = c.falling ? backGroupStartPosition.y : backGroupDown;
    fixBackGroupTweener = tweens->MoveLocalY(backGroupRoot, c.targetY, c.duration);
    fixBackGroupTweener->SetEase(dayMoveEase).OnComplete([this, opposite] {
        KillTween(backGroupTweener);
        backGroupTweener = Endless(backGroupRoot, opposite, backGroupMoveDuraction, dayMoveEase);
    });
}

void BackGroupManager::PlayDragonAnimation() {
    if (dragonClosed_) return;
    if (dragon == nullptr) dragon = gameObject()->FindDeep(dragonName);
    if (dragon == nullptr) return;
    // Must precede SetActive(true), because stopping a running flight hides the dragon.
    StopDragonAnimation();
    dragon->SetActive(true);
    fg::Tweens* tweens = TweensOf();
    if (tweens == nullptr) return;
    dragonTweener = tweens->MoveLocalX(dragon, 15, 8);
    dragonTweener->SetEase(fg::Ease::Linear).OnComplete([this] {
        if (dragon) {
            dragon->SetLocalPosition({-15, dragon->localPosition().y});
            dragon->SetActive(false);
        }
    });
}

void BackGroupManager::StopDragonAnimation() {
    if (dragon == nullptr || !dragonTweener || !dragonTweener->IsActive()) return;
    dragonTweener->Kill();
    // Back to the left end, so that the next flight covers the full 30 units to x = 15 in 8 s. A
    // dragon with no active tween is left as it is.
    dragon->SetLocalPosition({-15, dragon->localPosition().y});
    dragon->SetActive(false);
}

void BackGroupManager::CloseDragon() {
    if (dragon) dragon->SetActive(false);
    if (dragonTweener && dragonTweener->IsActive()) dragonTweener->Kill(true);
    dragon = nullptr;
    // PlayDragonAnimation looks the dragon up by name whenever the pointer is null, so clearing
    // the pointer alone would let it fly again; this flag stops that.
    dragonClosed_ = true;
}

}  // namespace ferngrit
