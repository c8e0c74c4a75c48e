// PhysicsWorld's ray casts and overlap queries.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

// Shapes closer than this only touch: a box exactly filling a grid cell does not overlap its neighbours.
constexpr float kTouchSlop = b2_linearSlop;
// An infinite distance is allowed by the ray casts; cutting it to this keeps the ray's end point
// finite.
constexpr float kMaxRayDistance = 1e5f;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The rounding a fixture's shape adds beyond its core (circles: the radius; polygons: an edge radius set
// on the collider, not Box2D's default skin).
float ShapeRadius(const b2Shape* s) {
    if (s->GetType() == b2Shape::e_circle) return s->m_radius;
    // The 1% margin keeps the default skin itself from counting as rounding. An edge radius of 0.2
    // is returned as it is.
    return s->m_radius > b2_polygonRadius * 1.01f ? s->m_radius : 0.0f;
}

// Exact test of a query shape (core plus `queryRadius`) against a fixture.
bool Overlaps(const b2Shape& query, const b2Transform& xf, float queryRadius, const b2Fixture* f) {
    // Measures the gap between the two cores and compares it with the sum of the roundings. A
    // query radius of 0.495 against a circle of radius 0.5 overlaps while the centres are less
    // than about 0.995 apart.
    b2DistanceInput in;
    in.proxyA.Set(&query, 0);
    in.proxyB.Set(f->GetShape(), 0);
    in.transformA = xf;
    in.transformB = f->GetBody()->GetTransform();
    // The radii are added by hand below, since Box2D would include the default skin of polygons.
    in.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; the struct does not initialise itself.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // The small slack matters when both radii are 0: overlapping cores have distance 0, and 0 < 0
    // would miss them.
    return out.distance < queryRadius + ShapeRadius(f->GetShape()) + 10.0f * b2_epsilon;
}

// A collider made of several fixtures is reported once, at the place where it was first found.
void AddUnique(std::vector<Collider*>& out, Collider* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

}  // namespace

// The one filter behind every ray cast and overlap query here. The enabled and active checks are
// needed although such colliders get detached: while the world is busy Collider::Sync is deferred,
// and the fixtures are still there.
bool PhysicsWorld::Accepts(const b2Fixture* f, LayerMask mask, bool includeTriggers) const {
    if (!includeTriggers && f->IsSensor()) return false;
    const Collider* c = PhysicsDetail::ColliderOf(f);
    if (c == nullptr || !c->IsEnabled()) return false;
    const GameObject* o = c->gameObject();
    if (o == nullptr || !o->activeInHierarchy() || o->IsDestroyPending()) return false;
    // A layer passes when its bit is set in the mask, so an empty mask accepts nothing.
    return (mask & Layers::Bit(o->layer())) != 0;
}

namespace {

// Runs `onHit(collider)` for every accepted fixture overlapping the query shape; `onHit` returns false
// to stop.
template <typename Accept, typename OnHit>
void QueryShape(const b2World& world, const b2Shape& query, const b2Transform& xf, float queryRadius,
                Accept&& accept, OnHit&& onHit) {
    // The callback holds plain pointers to the arguments, which is enough because QueryAABB
    // finishes before this function returns.
    struct Callback : b2QueryCallback {
        const b2Shape* query;
        const b2Transform* xf;
        float radius;
        Accept* accept;
        OnHit* onHit;
        bool ReportFixture(b2Fixture* f) override {
            // Box2D offers every fixture whose stored box meets the query's box, so the exact test
            // decides. The cheap filter runs first, and true means carry on with the next fixture.
            if (!(*accept)(f) || !Overlaps(*query, *xf, radius, f)) return true;
            return (*onHit)(PhysicsDetail::ColliderOf(f));
        }
    } cb;
    cb.query = &query;
    cb.xf = &xf;
    cb.radius = queryRadius;
    cb.accept = &accept;
    cb.onHit = &onHit;
    b2AABB box;
    // The box is that of the core alone, so it is widened by the query radius; otherwise fixtures
    // within reach of the rounding would not be offered.
    query.ComputeAABB(&box, xf, 0);
    box.lowerBound -= b2Vec2(queryRadius, queryRadius);
    box.upperBound += b2Vec2(queryRadius, queryRadius);
    world.QueryAABB(&cb, box);
}

// The same scheme as QueryShape for a single point, with the fixture's own TestPoint as the exact
// test.
template <typename Accept, typename OnHit>
void QueryPoint(const b2World& world, Vec2 p, Accept&& accept, OnHit&& onHit) {
    struct Callback : b2QueryCallback {
        b2Vec2 p;
        Accept* accept;
        OnHit* onHit;
        bool ReportFixture(b2Fixture* f) override {
            if (!(*accept)(f) || !f->TestPoint(p)) return true;
            return (*onHit)(PhysicsDetail::ColliderOf(f));
        }
    } cb;
    cb.p = PhysicsDetail::ToB2(p);
    cb.accept = &accept;
    cb.onHit = &onHit;
    b2AABB box;
    // A tiny box around the point only gathers candidates; its size does not widen the result.
    box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
    world.QueryAABB(&cb, box);
}

// Builds the box with centre and angle already in its vertices, so callers pass an identity
// transform.
b2PolygonShape QueryBox(Vec2 center, Vec2 size, float angleDegrees) {
    // Each side is pulled in by the touch slop: with Box2D's usual 0.005, size 1 gives a half
    // width of 0.495. The absolute value accepts negative sizes, and the floor keeps a zero size
    // from making a degenerate polygon.
    float hx = std::max(std::abs(size.x) * 0.5f - kTouchSlop, 1e-4f);
    float hy = std::max(std::abs(size.y) * 0.5f - kTouchSlop, 1e-4f);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, PhysicsDetail::ToB2(center), PhysicsDetail::Radians(angleDegrees));
    // Removes the default skin, which would widen the box used to gather candidates.
    box.m_radius = 0;
    return box;
}

}  // namespace

// Returns the nearest accepted hit. The start point is tested separately because Box2D's ray test
// does not report a shape that already contains the start.
std::optional<RaycastHit> PhysicsWorld::RayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                bool includeTriggers) const {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        log::Error("RayCast: origin, direction and distance must be finite numbers");
        return std::nullopt;
    }
    float len = direction.Length();
    // A direction of almost no length, or a distance that is not positive, leaves only the test at
    // the origin. `dir` is then zero, which avoids dividing by a tiny length and makes the
    // reported normal zero too.
    bool point = len < 1e-6f || !(distance > 0);
    Vec2 dir = point ? Vec2{} : direction / len;
    // A ray starting inside a collider hits it at once.
    if (Collider* inside = OverlapPoint(origin, mask, includeTriggers))
        return RaycastHit{inside, origin, -dir, 0, 0};
    if (point) return std::nullopt;

    distance = std::min(distance, kMaxRayDistance);
    struct Callback : b2RayCastCallback {
        const PhysicsWorld* w;
        LayerMask mask;
        bool triggers;
        std::optional<RaycastHit> hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            // -1 tells Box2D to ignore this fixture and go on with the ray at its present length.
            if (!w->Accepts(f, mask, triggers)) return -1;
            hit = RaycastHit{PhysicsDetail::ColliderOf(f), PhysicsDetail::FromB2(p), PhysicsDetail::FromB2(n),
                             fraction, 0};
            // Returning the fraction cuts the ray there, so a later report can only be as near or
            // nearer and the last one stored is the answer.
            return fraction;  // keep looking for a nearer one
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = includeTriggers;
    Box2D().RayCast(&cb, PhysicsDetail::ToB2(origin), PhysicsDetail::ToB2(origin + dir * distance));
    // Uses the distance after the cut to the maximum, which is the length the fraction refers to:
    // 0.25 of a ray of 8 is 2.
    if (cb.hit) cb.hit->distance = cb.hit->fraction * distance;
    return cb.hit;
}

// Gives one hit per collider, nearest first. Colliders containing the origin come in front with
// fraction 0, and a ray without direction or length returns just those.
std::vector<RaycastHit> PhysicsWorld::RayCastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                 bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        log::Error("RayCastAll: origin, direction and distance must be finite numbers");
        return hits;
    }
    float len = direction.Length();
    bool point = len < 1e-6f || !(distance > 0);
    Vec2 dir = point ? Vec2{} : direction / len;
    for (Collider* c : OverlapPointAll(origin, mask, includeTriggers))
        hits.push_back({c, origin, -dir, 0, 0});
    if (point) return hits;

    distance = std::min(distance, kMaxRayDistance);
    struct Callback : b2RayCastCallback {
        const PhysicsWorld* w;
        LayerMask mask;
        bool triggers;
        std::vector<RaycastHit>* hits;
        // How many entries at the front came from the origin test. A fixture of such a collider
        // met further along must not replace its entry.
        size_t inside;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            if (!w->Accepts(f, mask, triggers)) return -1;
            Collider* c = PhysicsDetail::ColliderOf(f);
            RaycastHit hit{c, PhysicsDetail::FromB2(p), PhysicsDetail::FromB2(n), fraction, 0};
            auto it = std::find_if(hits->begin(), hits->end(),
                                   [&](const RaycastHit& h) { return h.collider == c; });
            if (it == hits->end()) {
                hits->push_back(hit);
            } else if (static_cast<size_t>(it - hits->begin()) >= inside && fraction < it->fraction) {
                *it = hit;  // a nearer piece of the same collider
            }
            // 1 keeps the ray at full length, so farther fixtures are reported as well. They
            // arrive in no particular order, hence the sort below.
            return 1;
        }
    } cb;
    cb.w = this;
    cb.mask = mask;
    cb.triggers = includeTriggers;
    cb.hits = &hits;
    cb.inside = hits.size();
    Box2D().RayCast(&cb, PhysicsDetail::ToB2(origin), PhysicsDetail::ToB2(origin + dir * distance));
    // Being stable, the sort keeps equal fractions in the order they were found, with the origin's
    // entries first.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.fraction < b.fraction; });
    for (auto& h : hits) h.distance = h.fraction * distance;
    return hits;
}

// Returns whichever accepted collider the search meets first, not the nearest one. Input that is
// not finite finds nothing.
Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool includeTriggers) const {
    if (!Finite(center) || !std::isfinite(radius)) return nullptr;
    b2CircleShape q;
    q.m_p = PhysicsDetail::ToB2(center);
    // The query is a point here, with the radius passed on its own to QueryShape. Setting it in
    // both places would widen the candidate box twice.
    q.m_radius = 0;
    Collider* found = nullptr;
    QueryShape(
        Box2D(), q, b2Transform(b2Vec2_zero, b2Rot(0)), std::max(std::abs(radius) - kTouchSlop, 0.0f),
        [&](const b2Fixture* f) { return Accepts(f, mask, includeTriggers); },
        [&](Collider* c) {
            found = c;
            // One hit is enough, so false ends the search.
            return false;
        });
    return found;
}

// Like OverlapCircle, but true keeps the search going and AddUnique merges the fixtures of one
// collider. The order is that of Box2D's search, not of distance.
std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                                      bool includeTriggers) const {
    std::vector<Collider*> out;
    if (!Finite(center) || !std::isfinite(radius)) return out;
    b2CircleShape q;
    q.m_p = PhysicsDetail::ToB2(center);
    q.m_radius = 0;
    QueryShape(
        Box2D(), q, b2Transform(b2Vec2_zero, b2Rot(0)), std::max(std::abs(radius) - kTouchSlop, 0.0f),
        [&](const b2Fixture* f) { return Accepts(f, mask, includeTriggers); },
        [&](Collider* c) {
            AddUnique(out, c);
            return true;
        });
    return out;
}

// The query radius is 0 because QueryBox has already taken the touch slop off the sides. A box of
// size 1 on a grid cell therefore misses the boxes filling the cells beside it.
Collider* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                   bool includeTriggers) const {
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) return nullptr;
    b2PolygonShape q = QueryBox(center, size, angleDegrees);
    Collider* found = nullptr;
    QueryShape(
        Box2D(), q, b2Transform(b2Vec2_zero, b2Rot(0)), 0.0f,
        [&](const b2Fixture* f) { return Accepts(f, mask, includeTriggers); },
        [&](Collider* c) {
            found = c;
            return false;
        });
    return found;
}

// Collects every collider the box overlaps; with invalid input the list is empty, without a log
// entry.
std::vector<Collider*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                                   bool includeTriggers) const {
    std::vector<Collider*> out;
    if (!Finite(center) || !Finite(size) || !std::isfinite(angleDegrees)) return out;
    b2PolygonShape q = QueryBox(center, size, angleDegrees);
    QueryShape(
        Box2D(), q, b2Transform(b2Vec2_zero, b2Rot(0)), 0.0f,
        [&](const b2Fixture* f) { return Accepts(f, mask, includeTriggers); },
        [&](Collider* c) {
            AddUnique(out, c);
            return true;
        });
    return out;
}

// Stops at the first accepted collider containing the point, which is all RayCast needs to know
// about its origin. Where colliders overlap, which one is returned depends on the search order.
Collider* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers) const {
    if (!Finite(point)) return nullptr;
    Collider* found = nullptr;
    QueryPoint(
        Box2D(), point, [&](const b2Fixture* f) { return Accepts(f, mask, includeTriggers); },
        [&](Collider* c) {
            found = c;
            return false;
        });
    return found;
}

// RayCastAll starts from this list, so AddUnique here is also what keeps its origin entries to one
// per collider.
std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask, bool includeTriggers) const {
    std::vector<Collider*> out;
    if (!Finite(point)) return out;
    QueryPoint(
        Box2D(), point, [&](const b2Fixture* f) { return Accepts(f, mask, includeTriggers); },
        [&](Collider* c) {
            AddUnique(out, c);
            return true;
        });
    return out;
}

}  // namespace fg
