#pragma once
// The 2D physics world: owns the Box2D world, steps it, reports contacts to components and answers
// ray casts and overlap queries by layer mask.
//
// Wiring: `PhysicsWorld world(&loop, &scene);` steps itself once per fixed step in Phase::Physics and
// registers itself as the scene's PhysicsWorld service, which RigidBody and the colliders look up in Awake.
// Without a loop, call Step(seconds) yourself. The loop must outlive the world; the scene may die before
// or after it.
//
// One step: Box2D steps (8 velocity, 3 position iterations) while contacts are only recorded; then every
// body's pose is written back to its object, then begin/stay/end reports for collisions and triggers go
// to every component (enabled or not) of the objects involved, and of the body's object when the collider
// sits on a child. Stay is reported every step a pair touches, asleep or not. Reports come in the order
// the colliders entered the world, the same on every run. An object being destroyed hears nothing more,
// even from earlier in the same reports. A collision's normal points from the other object towards the
// receiver (up, for a body standing on the ground); its relative velocity on enter is the one just
// before the impact.
//
// Creating, removing, enabling or re-shaping bodies and colliders while the world steps or reports is
// queued and applied once the reports are out (queries inside a report see the world as the step left
// it). A collider that leaves the world (destroyed, deactivated, trigger flag changed) sends the end
// report at once to the objects still there.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;
class b2World;
struct b2AABB;

namespace fg {

class Collider;
class FrameLoop;
class RigidBody;
class Scene;

class PhysicsWorld {
  public:
    static constexpr float kDefaultGravity = -9.81f;
    // Static colliders become fixtures of one static body per square cell of this many units.
    static constexpr float kChunkSize = 16.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(FrameLoop* loop = nullptr, Scene* scene = nullptr,
                          Vec2 gravity = {0, kDefaultGravity});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    // The vertical gravity the jump rule reads; independent of the 2D gravity.
    float Gravity3D() const { return gravity3D_; }
    void SetGravity3D(float g) { gravity3D_ = g; }

    // Which layers' colliders touch each other (all pairs by default). Symmetric.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Advances the world by `seconds` and delivers the step's reports. Ignored while already stepping.
    void Step(float seconds);
    // With profiling on, the CPU time spent inside Box2D's own steps is summed (milliseconds).
    void SetProfiling(bool on) { profiling_ = on; }
    double Box2DMilliseconds() const { return box2dMs_; }

    // Queries. Only colliders on objects that are active and not being destroyed, whose layer is in
    // `mask`, are found; triggers only with `includeTriggers`. Shapes that merely touch (closer than
    // 0.005 units) do not overlap.
    //
    // A ray starting inside a collider hits it at fraction 0. A zero direction (or distance) makes the
    // ray a point test at `origin`.
    std::optional<RaycastHit> RayCast(Vec2 origin, Vec2 direction, float distance,
                                      LayerMask mask = Layers::kAll, bool includeTriggers = false) const;
    // Every collider on the ray, nearest first, each once.
    std::vector<RaycastHit> RayCastAll(Vec2 origin, Vec2 direction, float distance,
                                       LayerMask mask = Layers::kAll, bool includeTriggers = false) const;
    Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = Layers::kAll,
                            bool includeTriggers = false) const;
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = Layers::kAll,
                                            bool includeTriggers = false) const;
    // A box of `size` centred at `center`, turned `angleDegrees` counter-clockwise.
    Collider* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = Layers::kAll,
                         bool includeTriggers = false) const;
    std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                         LayerMask mask = Layers::kAll, bool includeTriggers = false) const;
    Collider* OverlapPoint(Vec2 point, LayerMask mask = Layers::kAll, bool includeTriggers = false) const;
    std::vector<Collider*> OverlapPointAll(Vec2 point, LayerMask mask = Layers::kAll,
                                           bool includeTriggers = false) const;

    // Counts for tests, tools and benchmarks.
    int BodyCount() const;          // Box2D bodies, static chunks included
    int ChunkCount() const;         // static chunk bodies
    int TouchingPairCount() const;  // collider pairs in contact

  private:
    friend class Collider;
    friend class RigidBody;
    struct Impl;
    class Listener;
    struct Event;

    // For the components.
    b2World& Box2D();
    const b2World& Box2D() const;
    bool Busy() const;  // stepping, writing poses back or reporting
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(RigidBody* b);
    void Unregister(RigidBody* b);
    void Defer(Collider* c);
    void Defer(RigidBody* b);
    b2Body* AcquireChunk(Vec2 worldPoint);
    void ReleaseChunk(b2Body* chunk);
    void WakeOverlapping(const b2AABB& box);
    // Forgets the collider's contact pairs, reporting the end of those already begun.
    void ForgetPairs(Collider* c);

    void DrainDeferred();
    void WriteBackPoses();
    void CollectEvents();
    void Deliver(std::vector<Event>& events, std::vector<Vec2>& points);
    bool Accepts(const b2Fixture* f, LayerMask mask, bool includeTriggers) const;

    std::unique_ptr<Impl> impl_;
    double box2dMs_ = 0.0;
    bool profiling_ = false;
    float gravity3D_ = kDefaultGravity;
    std::array<LayerMask, Layers::kCount> matrix_;
};

}  // namespace fg
