/*
 * Ties a component's settings to a Box2D body that lives from Awake to OnDestroy. Sync is the
 * central step: it creates the body or brings its enabled state and type up to date, and it puts
 * itself off through the world's Defer while the world is busy. The setters store their value
 * first and pass it on only if a body exists, so CreateBody can pick up whatever was set earlier.
 * Colliders join and leave through Attach and Detach, and each change to them leads to ApplyMass,
 * which works out mass and inertia anew.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/PhysicsWorld.h"

namespace fg {
namespace {

// `out` keeps its value when the field is missing or rejected, so the member defaults survive a
// bad template. Infinity and NaN are refused in both modes.
void ReadFloat(const FieldReader& r, const char* name, float& out, bool nonNegative) {
    float v = out;
    if (!r.Get(name, v)) return;
    if (std::isfinite(v) && (!nonNegative || v >= 0)) {
        out = v;
    } else {
        r.Fail(name, nonNegative ? "expected a number >= 0" : "expected a finite number");
    }
}

b2BodyType ToB2(BodyType t) {
    return t == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

}  // namespace

void RigidBody::Read(const FieldReader& r) {
    std::string type;
    if (r.Get("bodyType", type)) {
        if (type == "Dynamic") {
            type_ = BodyType::Dynamic;
        } else if (type == "Kinematic") {
            type_ = BodyType::Kinematic;
        } else {
            r.Fail("bodyType", "expected \"Dynamic\" or \"Kinematic\"");
        }
    }
    ReadFloat(r, "mass", mass_, true);
    ReadFloat(r, "gravityScale", gravityScale_, false);
    ReadFloat(r, "linearDamping", linearDamping_, true);
    ReadFloat(r, "angularDamping", angularDamping_, true);
    r.Get("fixedRotation", fixedRotation_);
    r.Get("bullet", bullet_);
}

void RigidBody::Awake() {
    Scene* s = scene();
    PhysicsWorld* w = s != nullptr ? s->Service<PhysicsWorld>() : nullptr;
    if (w == nullptr) return;
    // Registering comes first, because Sync does nothing while live_.world is null. Without a
    // world the component just holds its settings.
    w->Register(this);
    Sync();
}

void RigidBody::OnDestroy() {
    PhysicsWorld* w = live_.world;
    if (w == nullptr) return;
    // Set before the colliders detach: from here on Detach no longer recomputes the mass and Sync
    // cannot create a new body.
    live_.gone = true;
    // The colliders leave with the body; one that stays (on an object not being destroyed) moves on to
    // the next body up or becomes static.
    std::vector<Collider*> attached = live_.colliders;
    // The loop runs over a copy because RigidBody::Detach erases from live_.colliders.
    for (Collider* c : attached) c->Detach(true);
    if (live_.body != nullptr) w->Box2D().DestroyBody(live_.body);
    live_.body = nullptr;
    w->Unregister(this);
    for (Collider* c : attached)
        if (!c->gameObject()->IsDestroyPending()) c->Sync();
    live_.Clear();
}

void RigidBody::OnActiveChanged(bool) {
    Sync();
}

void RigidBody::OnTransformChanged() {
    b2Body* b = live_.body;
    if (b == nullptr) return;
    // Teleport; the velocity is kept.
    const GameObject* o = gameObject();
    b->SetTransform(PhysicsDetail::ToB2(o->Position()), PhysicsDetail::Radians(o->Rotation()));
    // A sleeping body is not simulated, so it is woken to react to its new surroundings.
    b->SetAwake(true);
}

// Can be called at any time and repeatedly: it compares the body with the component and changes
// only what differs. Before registration and after OnDestroy it does nothing.
void RigidBody::Sync() {
    PhysicsWorld* w = live_.world;
    if (w == nullptr || live_.gone) return;
    if (w->Busy()) {
        w->Defer(this);
        return;
    }
    if (live_.body == nullptr) {
        // The body has to exist before the colliders sync, since Attach uses live_.body without a
        // null check.
        CreateBody();
        Adopt();
        return;
    }
    b2Body* b = live_.body;
    bool want = IsActiveAndEnabled();
    if (b->IsEnabled() != want) {
        // The pose is set before enabling, because SetEnabled enters the fixtures into the
        // broad-phase where the body stands at that moment.
        if (want) {
            const GameObject* o = gameObject();
            b->SetTransform(PhysicsDetail::ToB2(o->Position()), PhysicsDetail::Radians(o->Rotation()));
        }
        b->SetEnabled(want);
    }
    if (b->GetType() != ToB2(type_)) {
        b->SetType(ToB2(type_));
        // SetType makes Box2D recompute the mass from the densities, which would lose a mass set
        // by hand.
        ApplyMass();
    }
}

void RigidBody::CreateBody() {
    const GameObject* o = gameObject();
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position = PhysicsDetail::ToB2(o->Position());
    def.angle = PhysicsDetail::Radians(o->Rotation());
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.linearDamping = linearDamping_;
    def.angularDamping = angularDamping_;
    def.bullet = bullet_;
    def.enabled = IsActiveAndEnabled();
    // Leads from a Box2D body back to its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // A velocity set before the body existed is used once, as its starting velocity.
    if (live_.hasPendingVelocity) {
        def.linearVelocity = PhysicsDetail::ToB2(live_.pendingVelocity);
        live_.hasPendingVelocity = false;
    }
    live_.body = live_.world->Box2D().CreateBody(&def);
}

void RigidBody::Adopt() {
    // Colliders that have no world yet are passed over.
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->live_.world != nullptr) c->Sync();
}

void RigidBody::Attach(Collider* c) {
    live_.colliders.push_back(c);
    ApplyMass();
    live_.body->SetAwake(true);
}

void RigidBody::Detach(Collider* c) {
    std::erase(live_.colliders, c);
    // Skipped during OnDestroy, where the body is about to be destroyed anyway.
    if (live_.body != nullptr && !live_.gone) {
        ApplyMass();
        live_.body->SetAwake(true);
    }
}

// Starts from the colliders' densities every time, so repeated calls do not add up. With mass_ at
// 0 that result stands; otherwise mass and inertia are scaled to mass_ and the centre of mass
// stays where it is.
void RigidBody::ApplyMass() {
    b2Body* b = live_.body;
    if (b == nullptr) return;
    b->ResetMassData();
    if (mass_ <= 0 || b->GetType() != b2_dynamicBody) return;
    b2MassData md;
    b->GetMassData(&md);
    // Keep the shape's inertia per unit mass; md.I is about the body origin.
    float c2 = b2Dot(md.center, md.center);
    float centroidI = md.I - md.mass * c2;
    // Colliders without mass give k = 0, which avoids a division by zero.
    float k = md.mass > 0 ? mass_ / md.mass : 0;
    md.I = centroidI * k + mass_ * c2;
    md.mass = mass_;
    b->SetMassData(&md);
}

void RigidBody::Forget() {
    // Only drops the pointers and the collider list; nothing is destroyed or detached here.
    live_.Clear();
}

void RigidBody::SetBodyType(BodyType type) {
    type_ = type;
    Sync();
}

Vec2 RigidBody::Velocity() const {
    // Before the body exists the waiting velocity is reported, so a value just set can be read
    // back.
    if (live_.body == nullptr) return live_.hasPendingVelocity ? live_.pendingVelocity : Vec2{};
    return PhysicsDetail::FromB2(live_.body->GetLinearVelocity());
}

void RigidBody::SetVelocity(Vec2 v) {
    // NaN or infinity is ignored and the current velocity stays.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    if (live_.body == nullptr) {
        live_.pendingVelocity = v;
        live_.hasPendingVelocity = true;
        return;
    }
    live_.body->SetLinearVelocity(PhysicsDetail::ToB2(v));
}

float RigidBody::AngularVelocity() const {
    return live_.body != nullptr ? PhysicsDetail::Degrees(live_.body->GetAngularVelocity()) : 0.0f;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    // Unlike the linear velocity, this is not kept for a body still to be created.
    if (live_.body != nullptr && std::isfinite(degreesPerSecond))
        live_.body->SetAngularVelocity(PhysicsDetail::Radians(degreesPerSecond));
}

void RigidBody::AddForce(Vec2 force) {
    // The last argument wakes a sleeping body. Without a body the force is dropped.
    if (live_.body != nullptr && std::isfinite(force.x) && std::isfinite(force.y))
        live_.body->ApplyForceToCenter(PhysicsDetail::ToB2(force), true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    if (live_.body != nullptr && std::isfinite(impulse.x) && std::isfinite(impulse.y))
        live_.body->ApplyLinearImpulseToCenter(PhysicsDetail::ToB2(impulse), true);
}

float RigidBody::Mass() const {
    // A set mass is returned even for a kinematic body, to which ApplyMass does not apply it.
    if (mass_ > 0) return mass_;
    return live_.body != nullptr ? live_.body->GetMass() : 0.0f;
}

void RigidBody::SetMass(float mass) {
    // Negative and non-finite values become 0, meaning the colliders' densities. While Box2D is
    // locked only the value is stored, and the body takes it at a later ApplyMass.
    mass_ = std::isfinite(mass) ? std::max(0.0f, mass) : 0.0f;
    if (live_.world != nullptr && !live_.world->Box2D().IsLocked()) ApplyMass();
}

void RigidBody::SetGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (live_.body != nullptr) {
        live_.body->SetGravityScale(scale);
        // A sleeping body would otherwise not feel the new gravity.
        live_.body->SetAwake(true);
    }
}

void RigidBody::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (live_.body != nullptr && !live_.world->Box2D().IsLocked()) {
        live_.body->SetFixedRotation(fixed);
        // SetFixedRotation also resets the mass data in Box2D, so a set mass has to be put back.
        ApplyMass();
    }
}

void RigidBody::SetLinearDamping(float damping) {
    // NaN becomes 0 as well as negative values: std::max returns its first argument when the
    // comparison is false, so the order of the arguments matters.
    linearDamping_ = std::max(0.0f, damping);
    if (live_.body != nullptr) live_.body->SetLinearDamping(linearDamping_);
}

void RigidBody::SetAngularDamping(float damping) {
    angularDamping_ = std::max(0.0f, damping);
    if (live_.body != nullptr) live_.body->SetAngularDamping(angularDamping_);
}

void RigidBody::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (live_.body != nullptr) live_.body->SetBullet(bullet);
}

bool RigidBody::IsAwakeInWorld() const {
    // The enabled state is checked too, since a switched-off body can still carry its awake flag.
    return live_.body != nullptr && live_.body->IsEnabled() && live_.body->IsAwake();
}

void RigidBody::WakeUp() {
    if (live_.body != nullptr) live_.body->SetAwake(true);
}

}  // namespace fg
