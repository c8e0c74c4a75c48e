/*
 * Runs the Box2D world for the scene and turns its raw fixture contacts into one ordered report
 * per collider pair. While Box2D steps, the listener writes touching contacts into the pair map.
 * Afterwards Step copies poses back to the objects, CollectEvents compares each pair with what was
 * reported before to build events, and Deliver sends them to components. Colliders and bodies
 * queued meanwhile through Defer are synced once the outermost delivery has finished. Static
 * colliders share reference-counted chunk bodies, so AcquireChunk and ReleaseChunk calls must
 * balance.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/time/CpuClock.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/Collision.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"

namespace fg {
namespace {

// Lets the world learn that its scene is gone: the scene root frees this component last.
struct SceneLinkState {
    PhysicsWorld* world = nullptr;
    // Set to null by the link component's destructor and read by the world's destructor, so scene
    // and world can be destroyed in either order.
    Scene* scene = nullptr;
};

class PhysicsSceneLink : public Component {
    FG_COMPONENT(PhysicsSceneLink)
  public:
    explicit PhysicsSceneLink(std::shared_ptr<SceneLinkState> state) : state_(std::move(state)) {}
    // A copy leaves state_ empty, so destroying a cloned link does not tell the world that its own
    // scene is gone.
    PhysicsSceneLink(const PhysicsSceneLink& other) : Component(other) {}
    ~PhysicsSceneLink() override {
        if (state_) state_->scene = nullptr;
    }

  private:
    std::shared_ptr<SceneLinkState> state_;
};

// Contact pairs are keyed by the colliders' registration order, so reports come in the same order on
// every run.
struct PairKey {
    uint64_t a;
    uint64_t b;
    // Keys are ordered by a first and then b, which relies on KeyOf putting the smaller serial in
    // a.
    bool operator<(const PairKey& o) const { return a < o.a || (a == o.a && b < o.b); }
};

// One entry covers all fixture contacts between two colliders, so shapes made of several fixtures
// still yield a single enter and a single exit.
struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::vector<b2Contact*> contacts;  // touching fixture contacts
    bool sensor = false;
    bool reported = false;  // the begin report went out
    bool began = false;     // a contact began since the last reports
    Vec2 impact;            // a's velocity minus b's as the first contact began, before the solver
};

// A collider without a rigid body counts as standing still.
Vec2 BodyVelocity(const Collider* c) {
    const RigidBody* rb = c->attachedRigidBody();
    return rb != nullptr ? rb->Velocity() : Vec2{};
}

// The chunk index of a coordinate. Out-of-range and non-finite coordinates (a damaged save) land in the
// outermost chunks instead of overflowing the int.
int ChunkIndex(float v, float size) {
    // Floor rather than truncation keeps cells equally wide across zero: with size 16, -3 gives -1
    // and 3 gives 0.
    double c = std::floor(static_cast<double>(v) / size);
    // NaN is the one value that differs from itself. It goes to chunk 0 here because clamp would
    // hand it on to the int cast, which is undefined for it.
    if (!(c == c)) return 0;
    constexpr double kLimit = 1 << 30;
    return static_cast<int>(std::clamp(c, -kLimit, kLimit));
}

// Packs cx into the high 32 bits and cy into the low 32, giving each cell its own key. Going
// through uint32_t stops a negative cy from sign-extending into cx's half: (0, -1) becomes
// 0x00000000FFFFFFFF.
int64_t ChunkKey(int cx, int cy) {
    return (static_cast<int64_t>(cx) << 32) ^ static_cast<int64_t>(static_cast<uint32_t>(cy));
}

}  // namespace

// One report, sent to both sides by Deliver. The first and count fields index the point list
// passed along with the events, and Unregister nulls a and b if either collider leaves before its
// turn.
struct PhysicsWorld::Event {
    enum Kind : uint8_t { Enter, Stay, Exit };
    Collider* a = nullptr;
    Collider* b = nullptr;
    Kind kind = Enter;
    bool sensor = false;
    uint32_t first = 0;  // contact points in the point list
    uint32_t count = 0;
    Vec2 normal;    // from a towards b
    Vec2 relative;  // a's velocity minus b's
};

// The callbacks only update the pair map and call no component code, because Box2D does not allow
// its world to be changed during a step. EndContact can also arrive outside a step, when a
// touching fixture or body is destroyed.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
  public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    PhysicsWorld& w_;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& w, Vec2 gravity) : world(b2Vec2(gravity.x, gravity.y)), listener(w) {}

    b2World world;
    Listener listener;
    FrameLoop* loop = nullptr;
    int loopId = 0;
    std::shared_ptr<SceneLinkState> link;

    // Static chunk bodies with the number of colliders placed on each: a chunk goes only with its last
    // user, even when some users hold no fixture (a degenerate shape).
    struct Chunk {
        b2Body* body = nullptr;
        int users = 0;
    };
    std::unordered_map<int64_t, Chunk> chunks;
    // The reverse of chunks, so ReleaseChunk can find the cell from the body alone.
    std::unordered_map<b2Body*, int64_t> chunkKeys;
    // Each collider stores its own index in this list, so removal needs no search; the order here
    // carries no meaning.
    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    // Serials are handed out once and never reused, so a collider that registers again sorts after
    // those already present.
    uint64_t nextSerial = 1;

    // An ordered map, because its iteration order is the report order; hashing or pointer keys
    // would make that vary between runs.
    std::map<PairKey, Pair> pairs;
    std::vector<Event> events;  // this step's reports
    std::vector<Vec2> points;
    std::vector<std::vector<Event>*> reporting;  // report lists being delivered (nested when ends cascade)

    // One of the two pointers is set when queued. Unregister nulls it if its owner leaves first,
    // and the drain then skips the entry.
    struct Deferred {
        Collider* collider = nullptr;
        RigidBody* body = nullptr;
    };
    std::vector<Deferred> deferred;
    bool draining = false;
    bool stepping = false;
    // A counter rather than a flag, since a handler can start a nested delivery.
    int busy = 0;  // writing poses back or reporting
};

namespace {

// Sorts two colliders by serial, so both fixture orders find the same map entry: serials 7 and 3
// give key {3, 7}, with a being the collider numbered 3.
PairKey KeyOf(Collider* x, Collider* y, Collider*& a, Collider*& b) {
    uint64_t sx = PhysicsDetail::Serial(x), sy = PhysicsDetail::Serial(y);
    if (sx <= sy) {
        a = x;
        b = y;
        return {sx, sy};
    }
    a = y;
    b = x;
    return {sy, sx};
}

}  // namespace

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
    Collider* x = PhysicsDetail::ColliderOf(contact->GetFixtureA());
    Collider* y = PhysicsDetail::ColliderOf(contact->GetFixtureB());
    // Fixtures without a collider, and two fixtures of the same collider, make no pair.
    if (x == nullptr || y == nullptr || x == y) return;
    Collider *a, *b;
    PairKey key = KeyOf(x, y, a, b);
    auto [it, inserted] = w_.impl_->pairs.try_emplace(key);
    Pair& p = it->second;
    if (inserted) {
        p.a = a;
        p.b = b;
        // Counted once per map entry and lowered wherever an entry is erased, which lets
        // ForgetPairs skip its scan for a collider with no pairs.
        PhysicsDetail::AddPairCount(a, 1);
        PhysicsDetail::AddPairCount(b, 1);
    }
    // Later contacts of a pair that already touches leave the impact velocity alone.
    if (p.contacts.empty()) {
        b2Vec2 v = contact->GetFixtureA()->GetBody()->GetLinearVelocity() -
                   contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        // The difference was taken from fixture A to B, so it is negated when A belongs to b. If b
        // falls at -5 onto a resting a and is fixture A, v is -5 and the impact becomes +5, a's
        // velocity minus b's.
        p.impact = PhysicsDetail::ColliderOf(contact->GetFixtureA()) == a ? Vec2{v.x, v.y} : Vec2{-v.x, -v.y};
    }
    p.contacts.push_back(contact);
    p.began = true;
    p.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
}

// Removes the contact but keeps the entry even when none are left, because CollectEvents needs it
// to report the exit.
void PhysicsWorld::Listener::EndContact(b2Contact* contact) {
    Collider* x = PhysicsDetail::ColliderOf(contact->GetFixtureA());
    Collider* y = PhysicsDetail::ColliderOf(contact->GetFixtureB());
    if (x == nullptr || y == nullptr || x == y) return;
    Collider *a, *b;
    auto it = w_.impl_->pairs.find(KeyOf(x, y, a, b));
    if (it == w_.impl_->pairs.end()) return;
    std::erase(it->second.contacts, contact);
}

// Overriding this replaces Box2D's own category and group filtering with the layer matrix. A
// fixture that has no collider touches everything.
bool PhysicsWorld::Listener::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider* a = PhysicsDetail::ColliderOf(fa);
    const Collider* b = PhysicsDetail::ColliderOf(fb);
    if (a == nullptr || b == nullptr) return true;
    return w_.LayersCollide(a->gameObject()->layer(), b->gameObject()->layer());
}

PhysicsWorld::PhysicsWorld(FrameLoop* loop, Scene* scene, Vec2 gravity)
    : impl_(std::make_unique<Impl>(*this, gravity)) {
    matrix_.fill(Layers::kAll);
    impl_->world.SetContactListener(&impl_->listener);
    impl_->world.SetContactFilter(&impl_->listener);
    if (loop != nullptr) {
        impl_->loop = loop;
        // The callback captures this, so the destructor has to remove it from the loop.
        impl_->loopId = loop->Add(Phase::Physics, [this](const FrameTime& t) { Step(t.fixedDeltaTime); });
    }
    if (scene != nullptr) {
        impl_->link = std::make_shared<SceneLinkState>(SceneLinkState{this, scene});
        scene->SetService<PhysicsWorld>(this);
        scene->Root()->AddComponent<PhysicsSceneLink>(impl_->link);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (impl_->loop != nullptr) impl_->loop->Remove(impl_->loopId);
    if (impl_->link) {
        Scene* scene = impl_->link->scene;
        // Another world may have taken over the service since, and its registration must stay.
        if (scene != nullptr && scene->Service<PhysicsWorld>() == this)
            scene->SetService<PhysicsWorld>(nullptr);
        impl_->link->world = nullptr;
    }
    // The listener is declared after the Box2D world in Impl and is therefore destroyed before it,
    // so the world must let go of it first.
    impl_->world.SetContactListener(nullptr);
    impl_->world.SetContactFilter(nullptr);
    // Components outliving the world keep no pointers into it.
    for (Collider* c : impl_->colliders) c->Forget();
    for (RigidBody* b : impl_->bodies) b->Forget();
}

Vec2 PhysicsWorld::Gravity() const {
    b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    impl_->world.SetGravity(b2Vec2(gravity.x, gravity.y));
    // Sleeping bodies would not notice.
    for (RigidBody* b : impl_->bodies) b->WakeUp();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        log::Error("SetLayerCollision: layers {} and {} must be 0..31", a, b);
        return;
    }
    // Reading one half is enough because both halves are always written together. Leaving early
    // also avoids a needless refilter.
    if (LayersCollide(a, b) == collide) return;
    if (collide) {
        matrix_[a] |= Layers::Bit(b);
        matrix_[b] |= Layers::Bit(a);
    } else {
        // Both halves change to keep the matrix symmetric: turning off 2 and 5 clears bit 5 in row
        // 2 and bit 2 in row 5.
        matrix_[a] &= ~Layers::Bit(b);
        matrix_[b] &= ~Layers::Bit(a);
    }
    // Existing contacts are filtered again on the next step and new pairs looked for. Every contact has a
    // moving body, so the static chunks (most of the fixtures) need no refiltering.
    for (RigidBody* rb : impl_->bodies) {
        if (rb->live_.body == nullptr) continue;
        for (b2Fixture* f = rb->live_.body->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (matrix_[a] & Layers::Bit(b)) != 0;
}

void PhysicsWorld::Step(float seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times;
    // isfinite then catches infinity.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    if (Busy()) {
        log::Error("PhysicsWorld::Step called from inside a step; ignored");
        return;
    }
    impl_->stepping = true;
    double start = profiling_ ? ThreadCpuMilliseconds() : 0.0;
    impl_->world.Step(seconds, kVelocityIterations, kPositionIterations);
    if (profiling_) box2dMs_ += ThreadCpuMilliseconds() - start;
    impl_->stepping = false;

    // Raised while poses and events are handled so that Busy stays true. It must drop again before
    // Deliver, which raises it itself and drains the deferred queue only if nothing else holds it.
    ++impl_->busy;
    WriteBackPoses();
    CollectEvents();
    --impl_->busy;
    Deliver(impl_->events, impl_->points);
}

bool PhysicsWorld::Busy() const {
    return impl_->stepping || impl_->busy > 0;
}

b2World& PhysicsWorld::Box2D() {
    return impl_->world;
}

const b2World& PhysicsWorld::Box2D() const {
    return impl_->world;
}

void PhysicsWorld::WriteBackPoses() {
    auto& bodies = impl_->bodies;
    for (size_t i = 0; i < bodies.size(); ++i) {
        RigidBody* rb = bodies[i];
        b2Body* b = rb->live_.body;
        if (b == nullptr || !b->IsEnabled() || !b->IsAwake()) continue;
        const b2Vec2& p = b->GetPosition();
        // Box2D's position is the body's origin, not its centre of mass, so it can serve directly
        // as the object's position.
        rb->gameObject()->SetPositionAndRotationSilently({p.x, p.y}, PhysicsDetail::Degrees(b->GetAngle()),
                                                         rb);
    }
}

// Walks the pairs in key order. A touching pair yields an enter or a stay and is kept; a parted
// pair yields its exit and is erased.
void PhysicsWorld::CollectEvents() {
    auto& events = impl_->events;
    auto& points = impl_->points;
    events.clear();
    points.clear();
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        Pair& p = it->second;
        if (!p.contacts.empty()) {
            Event e;
            e.a = p.a;
            e.b = p.b;
            // A pair that parted and met again within one step still has reported set, so it
            // counts as a stay.
            e.kind = p.reported ? Event::Stay : Event::Enter;
            e.sensor = p.sensor;
            e.first = static_cast<uint32_t>(points.size());
            // Box2D computes no manifold for sensors, so trigger events keep a zero count and the
            // default normal.
            if (!p.sensor) {
                bool haveNormal = false;
                for (b2Contact* c : p.contacts) {
                    int n = c->GetManifold()->pointCount;
                    if (n == 0) continue;
                    b2WorldManifold wm;
                    c->GetWorldManifold(&wm);
                    // The manifold's normal points from the contact's fixture A to B.
                    bool flip = PhysicsDetail::ColliderOf(c->GetFixtureA()) != p.a;
                    // The first contact with points supplies the normal for the whole pair; the
                    // others only add their points.
                    if (!haveNormal) {
                        e.normal = flip ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
                        haveNormal = true;
                    }
                    for (int i = 0; i < n; ++i) points.push_back({wm.points[i].x, wm.points[i].y});
                }
            }
            e.count = static_cast<uint32_t>(points.size()) - e.first;
            // By now the solver has changed the velocities, so an enter uses the value saved when
            // the contact began.
            e.relative = e.kind == Event::Enter ? p.impact : BodyVelocity(p.a) - BodyVelocity(p.b);
            events.push_back(e);
            p.reported = true;
            p.began = false;
            ++it;
            continue;
        }
        // No longer touching: the end, or a begin and an end within the one step.
        Event e;
        e.a = p.a;
        e.b = p.b;
        e.sensor = p.sensor;
        e.first = static_cast<uint32_t>(points.size());
        // A touch shorter than one step still produces both reports, enter and then exit, so
        // handlers see them balanced.
        if (!p.reported && p.began) {
            e.kind = Event::Enter;
            e.relative = p.impact;
            events.push_back(e);
            e.relative = BodyVelocity(p.a) - BodyVelocity(p.b);
        }
        if (p.reported || p.began) {
            e.kind = Event::Exit;
            events.push_back(e);
        }
        PhysicsDetail::AddPairCount(p.a, -1);
        PhysicsDetail::AddPairCount(p.b, -1);
        it = impl_->pairs.erase(it);
    }
}

namespace {

// The kind is Event::Kind as a number: 0 enter, 1 stay, 2 exit. The component count and the
// pending destroy are checked again before each component, since a handler may change either.
void Send(GameObject* o, const Collision& c, uint8_t kind, bool sensor) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        if (o->IsDestroyPending()) return;
        Component* comp = o->ComponentAt(i);
        if (sensor) {
            if (kind == 0)
                comp->OnTriggerEnter(c);
            else if (kind == 1)
                comp->OnTriggerStay(c);
            else
                comp->OnTriggerExit(c);
        } else {
            if (kind == 0)
                comp->OnCollisionEnter(c);
            else if (kind == 1)
                comp->OnCollisionStay(c);
            else
                comp->OnCollisionExit(c);
        }
    }
}

}  // namespace

void PhysicsWorld::Deliver(std::vector<Event>& events, std::vector<Vec2>& points) {
    ++impl_->busy;
    // Makes the list visible to Unregister, which blanks events whose collider leaves while
    // handlers run.
    impl_->reporting.push_back(&events);
    Collision c;
    for (size_t i = 0; i < events.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            // Fetched again for each side, because the first side's handlers may have blanked the
            // event.
            const Event& e = events[i];
            if (e.a == nullptr || e.b == nullptr) break;  // a collider left during the reports
            Collider* self = side == 0 ? e.a : e.b;
            Collider* other = side == 0 ? e.b : e.a;
            GameObject* o = self->gameObject();
            // Skips this side only; the other object still gets its report.
            if (o->IsDestroyPending()) continue;
            c.other = other->gameObject();
            c.otherCollider = other;
            c.collider = self;
            c.points.assign(points.begin() + e.first, points.begin() + e.first + e.count);
            // Seen from the receiver: from the other object towards it.
            c.normal = side == 0 ? -e.normal : e.normal;
            // Each receiver gets its own velocity minus the other's. As e.relative is a minus b,
            // it is used unchanged for a and negated for b.
            c.relativeVelocity = side == 0 ? e.relative : -e.relative;
            Send(o, c, e.kind, e.sensor);
            RigidBody* rb = self->attachedRigidBody();
            // The comparison with o keeps an object that holds both collider and body from hearing
            // the same report twice.
            if (rb != nullptr && rb->gameObject() != o && !rb->gameObject()->IsDestroyPending())
                Send(rb->gameObject(), c, e.kind, e.sensor);
        }
    }
    impl_->reporting.pop_back();
    --impl_->busy;
    // A nested delivery still finds the world busy here, so only the outermost one applies the
    // queued changes.
    if (!Busy()) DrainDeferred();
}

void PhysicsWorld::DrainDeferred() {
    // A Sync may end up in Deliver and so back here; the nested call returns and the running loop
    // picks up whatever was added.
    if (impl_->draining) return;
    impl_->draining = true;
    auto& list = impl_->deferred;
    // Syncing may queue more; they join this loop.
    for (size_t i = 0; i < list.size(); ++i) {
        // Copied, because Sync may queue more and make the vector reallocate.
        Impl::Deferred d = list[i];
        if (d.body != nullptr) {
            // Cleared before Sync so that the body can be queued again from within it.
            d.body->live_.queued = false;
            d.body->Sync();
        } else if (d.collider != nullptr) {
            d.collider->live_.queued = false;
            d.collider->Sync();
        }
    }
    list.clear();
    impl_->draining = false;
}

void PhysicsWorld::Register(Collider* c) {
    c->live_.world = this;
    c->live_.index = impl_->colliders.size();
    c->live_.serial = impl_->nextSerial++;
    impl_->colliders.push_back(c);
}

// Swap-removal: the last collider moves into the freed slot and its index is updated. Removing
// slot 1 of A, B, C, D leaves A, D, C with D at index 1. Report order is unaffected since it rests
// on serials.
void PhysicsWorld::Unregister(Collider* c) {
    auto& list = impl_->colliders;
    size_t i = c->live_.index;
    if (i < list.size() && list[i] == c) {
        list[i] = list.back();
        list[i]->live_.index = i;
        list.pop_back();
    }
    // Nulled rather than erased, because DrainDeferred may be walking this list by index.
    for (auto& d : impl_->deferred)
        if (d.collider == c) d.collider = nullptr;
    for (auto* events : impl_->reporting)
        for (auto& e : *events)
            if (e.a == c || e.b == c) e.a = e.b = nullptr;
}

void PhysicsWorld::Register(RigidBody* b) {
    b->live_.world = this;
    b->live_.index = impl_->bodies.size();
    impl_->bodies.push_back(b);
}

void PhysicsWorld::Unregister(RigidBody* b) {
    auto& list = impl_->bodies;
    size_t i = b->live_.index;
    if (i < list.size() && list[i] == b) {
        list[i] = list.back();
        list[i]->live_.index = i;
        list.pop_back();
    }
    for (auto& d : impl_->deferred)
        if (d.body == b) d.body = nullptr;
}

// The queued flag keeps a single entry per collider, so several changes during one report lead to
// one Sync.
void PhysicsWorld::Defer(Collider* c) {
    if (c->live_.queued) return;
    c->live_.queued = true;
    impl_->deferred.push_back({c, nullptr});
}

void PhysicsWorld::Defer(RigidBody* b) {
    if (b->live_.queued) return;
    b->live_.queued = true;
    impl_->deferred.push_back({nullptr, b});
}

// Finds or creates the static body of the cell containing p and counts the caller as a user. With
// 16-unit cells, (-3, 20) falls in cell (-1, 1), whose corner is (-16, 16).
b2Body* PhysicsWorld::AcquireChunk(Vec2 p) {
    int cx = ChunkIndex(p.x, kChunkSize);
    int cy = ChunkIndex(p.y, kChunkSize);
    int64_t key = ChunkKey(cx, cy);
    auto it = impl_->chunks.find(key);
    if (it != impl_->chunks.end()) {
        ++it->second.users;
        return it->second.body;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    // The chunk's corner is its origin, so its fixtures keep small coordinates.
    def.position.Set(static_cast<float>(cx) * kChunkSize, static_cast<float>(cy) * kChunkSize);
    // Box2D refuses to create bodies while it is stepping, so this must not be reached from its
    // callbacks.
    b2Body* body = impl_->world.CreateBody(&def);
    impl_->chunks.emplace(key, Impl::Chunk{body, 1});
    impl_->chunkKeys.emplace(body, key);
    return body;
}

void PhysicsWorld::ReleaseChunk(b2Body* chunk) {
    auto key = impl_->chunkKeys.find(chunk);
    if (key == impl_->chunkKeys.end()) return;
    auto it = impl_->chunks.find(key->second);
    // The count drops inside the condition; while other users remain, the body and both map
    // entries stay.
    if (it == impl_->chunks.end() || --it->second.users > 0) return;
    impl_->chunks.erase(it);
    impl_->chunkKeys.erase(key);
    impl_->world.DestroyBody(chunk);
}

// Wakes non-static bodies near the box. Box2D's query tests its slightly enlarged broad-phase
// boxes, so a body just outside may wake too.
void PhysicsWorld::WakeOverlapping(const b2AABB& box) {
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    impl_->world.QueryAABB(&waker, box);
}

void PhysicsWorld::ForgetPairs(Collider* c) {
    if (c->live_.pairCount <= 0) return;
    // A separate list, because impl_->events may be in the middle of delivery when a handler
    // removes a collider.
    std::vector<Event> ends;
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        Pair& p = it->second;
        if (p.a != c && p.b != c) {
            ++it;
            continue;
        }
        // A pair whose enter never went out is dropped silently, so no object hears an exit
        // without an enter.
        if (p.reported) {
            Event e;
            e.a = p.a;
            e.b = p.b;
            e.kind = Event::Exit;
            e.sensor = p.sensor;
            e.relative = BodyVelocity(p.a) - BodyVelocity(p.b);
            ends.push_back(e);
        }
        PhysicsDetail::AddPairCount(p.a, -1);
        PhysicsDetail::AddPairCount(p.b, -1);
        it = impl_->pairs.erase(it);
    }
    if (ends.empty()) return;
    std::vector<Vec2> none;
    // Sent after the entries are erased, so a handler that removes another collider cannot report
    // the same pair twice. The events have no points, hence the empty list.
    Deliver(ends, none);
}

int PhysicsWorld::BodyCount() const {
    return impl_->world.GetBodyCount();
}

int PhysicsWorld::ChunkCount() const {
    return static_cast<int>(impl_->chunks.size());
}

// Pairs that have parted stay in the map until the next CollectEvents, so the map's size alone
// could be too high.
int PhysicsWorld::TouchingPairCount() const {
    int n = 0;
    for (const auto& [key, p] : impl_->pairs)
        if (!p.contacts.empty()) ++n;
    return n;
}

}  // namespace fg
