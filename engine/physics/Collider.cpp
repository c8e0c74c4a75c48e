/*
 * Keeps a component's Box2D fixtures in step with its object, its fields and the rigid body above
 * it. Changes to activity, placement, shape or trigger flag lead to Sync, which compares the
 * wanted state with live_ and then does nothing, detaches, or detaches and attaches again. While
 * the world is busy, Sync queues the collider instead, and the flags in live_ keep the request
 * until it runs again. Friction and restitution skip this path and are written straight to the
 * fixtures.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

// A missing field or a bad value leaves `out` as it was; only the bad value is reported.
void ReadNonNegative(const FieldReader& r, const char* name, float& out) {
    float v = out;
    if (!r.Get(name, v)) return;
    if (v >= 0 && std::isfinite(v)) {
        out = v;
    } else {
        r.Fail(name, "expected a number >= 0");
    }
}

}  // namespace

void Collider::Read(const FieldReader& r) {
    r.Get("offset", offset_);
    r.Get("isTrigger", isTrigger_);
    ReadNonNegative(r, "friction", friction_);
    ReadNonNegative(r, "restitution", restitution_);
    ReadNonNegative(r, "density", density_);
}

// Registration comes first because Sync does nothing while live_.world is null. Without a scene or
// a physics world the collider simply stays out of the simulation.
void Collider::Awake() {
    Scene* s = scene();
    PhysicsWorld* w = s != nullptr ? s->Service<PhysicsWorld>() : nullptr;
    if (w == nullptr) return;
    w->Register(this);
    Sync();
}

void Collider::OnDestroy() {
    PhysicsWorld* w = live_.world;
    if (w == nullptr) return;
    // Set before detaching, so a Sync reached from the calls below returns at once. Clear leaves
    // the flag set and runs last, since Detach still needs live_.world.
    live_.gone = true;
    Detach(true);
    w->Unregister(this);
    live_.Clear();
}

void Collider::OnActiveChanged(bool) {
    Sync();
}

void Collider::OnTransformChanged() {
    if (live_.world == nullptr || live_.gone || !IsActiveAndEnabled()) return;
    // A body writing its pose back moves its colliders with it: only a move relative to the body counts.
    bool waiting = false;
    RigidBody* rb = FindBody(waiting);
    if (live_.attached && !waiting && rb == live_.rigidBody &&
        SamePlacement(PlacementFor(rb), live_.placement))
        return;
    Sync();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A detached collider needs nothing more, as Attach reads the flag when it builds. An attached
    // one is rebuilt, and forgetPairs makes Sync drop the contact pairs tracked under the old
    // trigger state.
    if (live_.attached) {
        live_.dirty = true;
        live_.forgetPairs = true;
        Sync();
    }
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    friction_ = std::max(0.0f, friction);
    for (b2Fixture* f : live_.fixtures) f->SetFriction(friction_);
}

void Collider::SetRestitution(float restitution) {
    restitution_ = std::max(0.0f, restitution);
    for (b2Fixture* f : live_.fixtures) f->SetRestitution(restitution_);
}

void Collider::SetDensity(float density) {
    density_ = std::max(0.0f, density);
    // The fixtures are left alone while the world is busy; marking the shape dirty has the
    // deferred Sync rebuild them with the new density.
    if (live_.world != nullptr && live_.world->Busy()) {
        ShapeChanged();
        return;
    }
    // Box2D does not recompute a body's mass when a fixture's density changes, hence ApplyMass. A
    // static collider has no mass to update.
    for (b2Fixture* f : live_.fixtures) f->SetDensity(density_);
    if (live_.rigidBody != nullptr) live_.rigidBody->ApplyMass();
}

// The dirty flag is needed because the placement is unchanged and Sync would otherwise see nothing
// to do. A detached collider picks the fields up at its next Attach.
void Collider::ShapeChanged() {
    if (!live_.attached) return;
    live_.dirty = true;
    Sync();
}

void Collider::Refilter() {
    for (b2Fixture* f : live_.fixtures) f->Refilter();
}

// Works from the fields and the transform, not from fixtures, so it also answers for a collider
// outside the world. Without an object or pieces it returns an empty box at the object's position,
// or at the origin.
Aabb Collider::Bounds() const {
    std::vector<Piece> pieces;
    BuildPieces(pieces);
    const GameObject* o = gameObject();
    Vec2 at = o != nullptr ? o->Position() : Vec2{};
    if (o == nullptr || pieces.empty()) return {at, at};
    Vec2 s = o->LossyScale();
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) gives 0.5 * 3 = 1.5.
    // The edge radius of polygons is not scaled.
    float circleScale = std::max(std::abs(s.x), std::abs(s.y));
    // Starts inside out, so the first point sets both corners.
    Aabb box{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    auto grow = [&](Vec2 p, float r) {
        box.min = {std::min(box.min.x, p.x - r), std::min(box.min.y, p.y - r)};
        box.max = {std::max(box.max.x, p.x + r), std::max(box.max.y, p.y + r)};
    };
    for (const Piece& piece : pieces) {
        if (piece.points.empty()) {
            grow(o->TransformPoint(piece.center), piece.radius * circleScale);
        } else {
            for (Vec2 p : piece.points) grow(o->TransformPoint(p), EdgeRadius());
        }
    }
    return box;
}

// The nearest body that is not gone ends the walk up the parents. Null has two meanings, so
// callers must look at `waiting`: true is a body not ready yet, false is a static collider.
RigidBody* Collider::FindBody(bool& waiting) const {
    waiting = false;
    for (const GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* rb = dynamic_cast<RigidBody*>(o->ComponentAt(i));
            if (rb == nullptr || rb->live_.gone) continue;
            // A body not yet in the world adopts its colliders once it is.
            if (rb->live_.body == nullptr) waiting = true;
            return waiting ? nullptr : rb;
        }
    }
    return nullptr;
}

// The pose in the body's frame, which stays the same when both move together. With the body at (2,
// 0) turned 90 degrees and the collider at (2, 1), the offset (0, 1) turned back by 90 gives (1,
// 0). On the body's own object only the scale can differ.
Collider::Placement Collider::PlacementFor(const RigidBody* rb) const {
    const GameObject* o = gameObject();
    if (rb == nullptr) return {o->Position(), o->Rotation(), o->LossyScale()};
    const GameObject* bo = rb->gameObject();
    if (bo == o) return {{}, 0, o->LossyScale()};
    float rot = bo->Rotation();
    return {PhysicsDetail::Rotate(o->Position() - bo->Position(), -rot), o->Rotation() - rot,
            o->LossyScale()};
}

// The tolerance absorbs the rounding of recomputing a relative pose. Callers compare with the
// placement stored by the last Attach, so tiny moves add up until they count.
bool Collider::SamePlacement(const Placement& a, const Placement& b) const {
    constexpr float kTolerance = 1e-4f;
    auto near = [](Vec2 p, Vec2 q) {
        return std::abs(p.x - q.x) <= kTolerance && std::abs(p.y - q.y) <= kTolerance;
    };
    return near(a.position, b.position) && near(a.scale, b.scale) &&
           std::abs(a.rotation - b.rotation) <= 1e-3f;
}

void Collider::Sync() {
    PhysicsWorld* w = live_.world;
    if (w == nullptr || live_.gone) return;
    if (w->Busy()) {
        w->Defer(this);
        return;
    }
    bool waiting = false;
    RigidBody* rb = nullptr;
    bool want = IsActiveAndEnabled();
    if (want) rb = FindBody(waiting);
    // A disabled collider, or one whose body is not in the world yet, leaves the world and loses
    // its contact pairs.
    if (!want || waiting) {
        Detach(true);
        return;
    }
    Placement p = PlacementFor(rb);
    if (live_.attached && !live_.dirty && rb == live_.rigidBody && SamePlacement(p, live_.placement)) return;
    // Read before it is reset. A rebuild for a move or a new shape passes false, so the pairs
    // tracked by the world are kept across it.
    bool forget = live_.forgetPairs;
    live_.dirty = false;
    live_.forgetPairs = false;
    Detach(forget);
    Attach(rb, p);
}

// Expects a collider that is detached, with a world that is not busy; Sync ensures both.
void Collider::Attach(RigidBody* rb, const Placement& placement) {
    PhysicsWorld* w = live_.world;
    GameObject* o = gameObject();
    std::vector<Piece> pieces;
    BuildPieces(pieces);

    b2Body* body;
    Vec2 framePos;
    float frameRot = 0;
    if (rb != nullptr) {
        body = rb->live_.body;
        framePos = rb->gameObject()->Position();
        frameRot = rb->gameObject()->Rotation();
    } else {
        body = w->AcquireChunk(o->Position());
        framePos = PhysicsDetail::FromB2(body->GetPosition());
    }
    // Goes through world space, so scale and rotation of the object are included, then into the
    // frame of the body. A chunk's frame has no rotation: with the chunk at (16, 0), world point
    // (18, 1) becomes (2, 1).
    auto toBody = [&](Vec2 local) {
        return PhysicsDetail::Rotate(o->TransformPoint(local) - framePos, -frameRot);
    };
    Vec2 s = o->LossyScale();
    const float circleScale = std::max(std::abs(s.x), std::abs(s.y));

    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = restitution_;
    def.density = density_;
    def.isSensor = isTrigger_;
    // PhysicsDetail::ColliderOf reads this back, so the fixtures must be gone before the collider
    // is.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    bool unusable = false;  // no pieces at all (a polygon without points yet) is quiet
    for (const Piece& piece : pieces) {
        if (piece.points.empty()) {
            float r = piece.radius * circleScale;
            // Written as a negation so that NaN is refused too. Radius 0.5 at scale 0.001 gives
            // 0.0005 and is skipped.
            if (!(r > 0.001f) || !std::isfinite(r)) {
                unusable = true;
                continue;
            }
            b2CircleShape circle;
            circle.m_p = PhysicsDetail::ToB2(toBody(piece.center));
            circle.m_radius = r;
            // CreateFixture clones the shape, so a local is enough.
            def.shape = &circle;
            live_.fixtures.push_back(body->CreateFixture(&def));
            continue;
        }
        std::vector<Vec2> pts;
        pts.reserve(piece.points.size());
        for (Vec2 p : piece.points) pts.push_back(toBody(p));
        std::vector<Vec2> hull = ConvexHull(pts);
        // The upper bound also protects the fixed array `v` below.
        if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
            unusable = true;
            continue;
        }
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < hull.size(); ++i) v[i] = PhysicsDetail::ToB2(hull[i]);
        b2PolygonShape poly;
        poly.Set(v, static_cast<int32>(hull.size()));
        // Replaces Box2D's default skin, which stays when the edge radius is 0.
        if (EdgeRadius() > 0) poly.m_radius = EdgeRadius();
        def.shape = &poly;
        live_.fixtures.push_back(body->CreateFixture(&def));
    }
    // Clear does not reset `warned`, so a collider logs this once, however often it is rebuilt.
    if (unusable && !live_.warned) {
        live_.warned = true;
        log::Error("{} on '{}': shape too small or degenerate; {} of its pieces are in the world", TypeName(),
                   o->name(), live_.fixtures.size());
    }

    // Set even when no fixture was made, because the chunk or body must still be given back by
    // Detach.
    live_.attached = true;
    live_.body = body;
    live_.rigidBody = rb;
    live_.placement = placement;
    if (rb != nullptr) {
        rb->Attach(this);
    } else if (!live_.fixtures.empty()) {
        // A new static shape must be noticed by bodies asleep where it appears.
        b2AABB box;
        box.lowerBound.Set(INFINITY, INFINITY);
        box.upperBound.Set(-INFINITY, -INFINITY);
        for (b2Fixture* f : live_.fixtures) box.Combine(f->GetAABB(0));
        w->WakeOverlapping(box);
    }
}

// Also valid on a detached collider, where it only drops pairs. live_ is emptied before the body
// or chunk is told, so neither finds stale pointers, and a chunk is released only after its
// fixtures are destroyed.
void Collider::Detach(bool forgetPairs) {
    PhysicsWorld* w = live_.world;
    if (live_.attached) {
        b2Body* body = live_.body;
        // Box2D wakes whatever touched a fixture it destroys.
        for (b2Fixture* f : live_.fixtures) body->DestroyFixture(f);
        live_.fixtures.clear();
        live_.attached = false;
        RigidBody* rb = live_.rigidBody;
        live_.body = nullptr;
        live_.rigidBody = nullptr;
        if (rb != nullptr) {
            rb->Detach(this);
        } else {
            w->ReleaseChunk(body);
        }
    }
    if (forgetPairs && w != nullptr) w->ForgetPairs(this);
}

// Drops the pointers without destroying fixtures. With live_.world null, later calls to Sync and
// OnDestroy return early.
void Collider::Forget() {
    live_.Clear();
}

}  // namespace fg
