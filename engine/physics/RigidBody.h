#pragma once
// A dynamic or kinematic Box2D body following its object. Colliders on the object and on its children
// (down to the next RigidBody) are its shapes.
//
// After each physics step the body's pose is written to the object's world position and rotation;
// setting the object's transform from code teleports the body there (velocity kept). The body exists
// from Awake to OnDestroy and is switched off while the object is inactive or the component disabled.
//
// Template fields: "bodyType": "Dynamic" | "Kinematic", "mass" (0: from the colliders' densities),
// "gravityScale", "fixedRotation", "linearDamping", "angularDamping", "bullet" (continuous collision
// for small fast bodies).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;

namespace fg {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
    FG_COMPONENT(RigidBody)
  public:
    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool active) override;
    void OnTransformChanged() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return type_ == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // A force for the next step (dynamic bodies only), and an instant change of momentum.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);

    // The body's mass: the set one, or the one its colliders give.
    float Mass() const;
    // A fixed mass; 0 goes back to the colliders' densities.
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    float LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);

    bool IsAwakeInWorld() const;  // simulated and not asleep
    void WakeUp();
    // True once the body exists in a world (it may still be switched off).
    bool InWorld() const { return live_.body != nullptr; }
    const std::vector<Collider*>& Colliders() const { return live_.colliders; }

  private:
    friend class Collider;
    friend class PhysicsWorld;

    void Sync();
    void CreateBody();
    void Adopt();
    void ApplyMass();
    void Attach(Collider* c);
    void Detach(Collider* c);
    void Forget();  // the world is going away

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 0;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool bullet_ = false;

    // Run-time state; a copy of the component starts without any.
    struct Live {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        std::vector<Collider*> colliders;
        Vec2 pendingVelocity;
        bool hasPendingVelocity = false;
        bool queued = false;
        bool gone = false;  // OnDestroy ran
        size_t index = 0;   // in the world's list
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        void Clear() {
            world = nullptr;
            body = nullptr;
            colliders.clear();
            queued = false;
        }
    } live_;
};

}  // namespace fg
