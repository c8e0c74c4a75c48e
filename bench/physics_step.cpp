// The physics step and queries in a scene shaped like the sandbox: a terrain of one-unit blocks (a hilly
// surface, filled 50 deep), 50 bevelled walkers going left and right (turning or hopping when blocked),
// and 200 small items resting or falling (a few thrown up again every half second).
//
// BM_Step/<columns>: one 0.02 s step through PhysicsWorld, reports to components included.
// BM_Box2DStep/<columns>: the same bodies in a bare Box2D world (blocks as fixtures on 16 x 16 chunk bodies).
// BM_StepRatio/<columns>: both stepped alternately in one run; counter "ratio" = ours / bare Box2D.
// BM_WideOverNarrow: narrow (100 columns) and wide (1,000) stepped alternately; counter "ratio".
// BM_RayCast30, BM_OverlapCircle2, BM_OverlapPoint: queries against the surface.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Shapes.h"

namespace {

using fg::Vec2;

// Both sandboxes advance by this amount, so 25 steps make half a second and the 150 settling steps
// make 3 s.
constexpr float kStep = 0.02f;
constexpr int kDepth = 50;
constexpr int kWalkers = 50;
constexpr int kItems = 200;
// Scenes must be at least this wide, or walkers and items would start beyond the terrain. With the
// area fixed, a wider scene adds static blocks but no moving bodies.
constexpr int kPopulatedColumns = 100;  // walkers and items stay here in every scene
constexpr float kWalkSpeed = 2.5f;
constexpr float kBevel = 0.1f;

// Row of the topmost block in column x. The two sines keep it between -5 and 5, and lround picks a
// whole row: x = 0 gives 2 sin(1) = 1.68, so row 2. A block in row y spans y to y + 1, which puts
// the ground at Surface(x) + 1. Both sandboxes and the queries take their heights from here, so
// they agree on the terrain.
int Surface(int x) {
    return static_cast<int>(std::lround(3.0 * std::sin(x * 0.13) + 2.0 * std::sin(x * 0.047 + 1.0)));
}

// Simple deterministic numbers for placement.
float Hash01(int i) {
    // The mixing relies on wraparound, which is defined for unsigned values but not for signed
    // ones.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // 24 bits fit a float exactly, and dividing by their largest value gives 0 to 1 with both ends
    // possible. Index 0 hashes to 0.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Steering state kept beside the physics body. Walk reads onGround and then clears it, so whoever
// steps the world has to set it again before the next call.
struct Walker {
    float dir;
    bool onGround = false;
};

// One step of walking: keep the speed, turn or hop when blocked, turn at the edges of the populated area.
void Walk(Walker& w, float x, Vec2& v) {
    // The velocity is what the last step left over: a walker sent off at 2.5 that now moves slower
    // than 0.75 has run into something.
    if (std::abs(v.x) < kWalkSpeed * 0.3f) {
        if (w.onGround) {
            // Under a gravity of 9.81 this rises about 36 / 19.62 = 1.8 units, enough to clear a
            // one-unit ledge.
            v.y = 6.0f;
        } else {
            w.dir = -w.dir;
        }
    }
    // The edge checks come after the turn above, so at the border they have the last word on
    // direction.
    if (x < 2 && w.dir < 0) w.dir = 1;
    if (x > kPopulatedColumns - 2 && w.dir > 0) w.dir = -1;
    v.x = w.dir * kWalkSpeed;
    // Without this reset, a walker that has left the ground would still count as standing and
    // could hop in mid-air.
    w.onGround = false;
}

// The walker's ground test, fed from the contact reports as a creature's would be.
struct GroundSense : fg::Component {
    // The pointer is used without a null check, so it must be set before the first step that can
    // report a contact.
    FG_COMPONENT(GroundSense)
    Walker* walker = nullptr;
    void Check(const fg::Collision& c) {
        // 0.9 is the cosine of about 26 degrees: nearly level ground counts, while a block's side,
        // with a normal close to horizontal, does not.
        if (c.normal.y >= 0.9f) walker->onGround = true;
    }
    void OnCollisionEnter(const fg::Collision& c) override { Check(c); }
    // Enter alone would not do: Walk clears the flag on each step, and a walker resting on the
    // same block needs Stay to raise it again.
    void OnCollisionStay(const fg::Collision& c) override { Check(c); }
};

// The scene built from engine objects. World and components hold pointers into its members, so an
// instance must stay where it was built; Engine() keeps it on the heap.
class EngineSandbox {
  public:
    explicit EngineSandbox(int columns) {
        for (int x = 0; x < columns; ++x) {
            int top = Surface(x);
            for (int y = top - kDepth + 1; y <= top; ++y) {
                fg::GameObject* b = scene_.CreateObject("Block", terrain_);
                b->SetPosition({x + 0.5f, y + 0.5f});
                b->AddComponent<fg::BoxCollider>();
            }
        }
        // Sized once, before the loop, because each GroundSense keeps the address of an element.
        // Growing the vector later would leave those pointers dangling.
        walkers_.resize(kWalkers);
        for (int i = 0; i < kWalkers; ++i) {
            // Spreads the walkers 96 / 50 = 1.92 units apart, from x = 2 to about 96.1, inside the
            // turning points at 2 and 98.
            float x = 2.0f + static_cast<float>(i) * (kPopulatedColumns - 4) / kWalkers;
            fg::GameObject* o = scene_.CreateObject("Creature");
            o->SetPosition({x, Surface(static_cast<int>(x)) + 2.0f});
            auto* rb = o->AddComponent<fg::RigidBody>();
            rb->SetFixedRotation(true);
            auto* box = o->AddComponent<fg::BoxCollider>();
            box->SetSize({0.6f, 0.9f});
            box->SetBevel(kBevel);
            o->AddComponent<GroundSense>()->walker = &walkers_[i];
            walkers_[i].dir = i % 2 == 0 ? 1.0f : -1.0f;
            bodies_.push_back(rb);
        }
        for (int i = 0; i < kItems; ++i) {
            // x runs from 1 to 99. The height below uses the hash at i + 1000, so it does not
            // follow from x.
            float x = 1.0f + Hash01(i) * (kPopulatedColumns - 2);
            fg::GameObject* o = scene_.CreateObject("Item");
            o->SetPosition({x, Surface(static_cast<int>(x)) + 1.5f + Hash01(i + 1000) * 4});
            auto* rb = o->AddComponent<fg::RigidBody>();
            if (i % 2 == 0) {
                o->AddComponent<fg::BoxCollider>()->SetSize({0.3f, 0.3f});
            } else {
                o->AddComponent<fg::CircleCollider>()->SetRadius(0.15f);
            }
            items_.push_back(rb);
        }
        // Lets the bodies drop and settle before anything is measured. These steps also pass the
        // throw count six times, so timing starts with steps_ at 150 and next_ at 30.
        for (int i = 0; i < 150; ++i) Step();
    }

    // Steers the walkers first and steps the world last, so contacts reported in this step decide
    // who may hop in the next.
    void Step() {
        for (int i = 0; i < kWalkers; ++i) {
            // The velocity is read, changed and written back whole, so a falling walker keeps its
            // vertical speed unless Walk makes it hop.
            Vec2 v = bodies_[i]->Velocity();
            Walk(walkers_[i], bodies_[i]->gameObject()->Position().x, v);
            bodies_[i]->SetVelocity(v);
        }
        // Five items every 25 steps go round all 200 in 1,000 steps, or 20 s of simulated time.
        // This keeps some bodies falling instead of letting the pile come to rest.
        if (++steps_ % 25 == 0) {
            for (int k = 0; k < 5; ++k) {
                fg::RigidBody* rb = items_[next_++ % kItems];
                Vec2 p = rb->gameObject()->Position();
                // Stays in the same column, 5 units above its ground.
                rb->gameObject()->SetPosition({p.x, Surface(static_cast<int>(p.x)) + 6.0f});
            }
        }
        world_.Step(kStep);
    }

    fg::PhysicsWorld& world() { return world_; }

  private:
    // Declaration order matters: world_ is given the address of scene_, and terrain_ is created in
    // it, so scene_ has to come first. Destruction then runs backwards, world before scene.
    fg::Scene scene_;
    fg::PhysicsWorld world_{nullptr, &scene_};
    fg::GameObject* terrain_ = scene_.CreateObject("Map");
    std::vector<Walker> walkers_;
    std::vector<fg::RigidBody*> bodies_;
    std::vector<fg::RigidBody*> items_;
    int steps_ = 0;
    int next_ = 0;
};

// The yardstick for EngineSandbox: same terrain, start positions, shape sizes, settling steps and
// throws. A change to one class has to be made in the other, or the ratio compares different
// scenes.
class BareSandbox {
  public:
    explicit BareSandbox(int columns) : world_(b2Vec2(0, -9.81f)) {
        std::map<std::pair<int, int>, b2Body*> chunks;
        b2PolygonShape block;
        for (int x = 0; x < columns; ++x) {
            int top = Surface(x);
            for (int y = top - kDepth + 1; y <= top; ++y) {
                float cx = x + 0.5f, cy = y + 0.5f;
                // floor, not a plain cast, keeps chunks even below zero. The lowest block of
                // column 0 has cy = -46.5, and -46.5 / 16 = -2.9 goes to chunk -3, whose body sits
                // at -48; a cast would give -2.
                auto key = std::make_pair(static_cast<int>(std::floor(cx / 16)),
                                          static_cast<int>(std::floor(cy / 16)));
                // A new key starts as a null pointer, and the reference lets the body made below
                // be stored in the map.
                b2Body*& chunk = chunks[key];
                if (chunk == nullptr) {
                    b2BodyDef def;
                    def.position.Set(key.first * 16.0f, key.second * 16.0f);
                    chunk = world_.CreateBody(&def);
                }
                // Fixture shapes are relative to their body, hence the subtraction: the block at
                // cy = -46.5 sits at 1.5 in its chunk. CreateFixture clones the shape, so one
                // block object serves for the whole terrain.
                block.SetAsBox(0.5f, 0.5f, b2Vec2(cx, cy) - chunk->GetPosition(), 0);
                chunk->CreateFixture(&block, 0);
            }
        }
        walkers_.resize(kWalkers);
        // Takes the outline from the engine's own helper, so both sides collide with the same
        // bevelled shape.
        std::vector<Vec2> pts = fg::BevelledBoxPoints({0.6f, 0.9f}, kBevel);
        std::vector<b2Vec2> verts;
        for (Vec2 p : pts) verts.emplace_back(p.x, p.y);
        b2PolygonShape creature;
        creature.Set(verts.data(), static_cast<int32>(verts.size()));
        for (int i = 0; i < kWalkers; ++i) {
            float x = 2.0f + static_cast<float>(i) * (kPopulatedColumns - 4) / kWalkers;
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position.Set(x, Surface(static_cast<int>(x)) + 2.0f);
            b2Body* b = world_.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &creature;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            walkers_[i].dir = i % 2 == 0 ? 1.0f : -1.0f;
            bodies_.push_back(b);
        }
        b2PolygonShape itemBox;
        itemBox.SetAsBox(0.15f, 0.15f);
        b2CircleShape itemCircle;
        itemCircle.m_radius = 0.15f;
        for (int i = 0; i < kItems; ++i) {
            float x = 1.0f + Hash01(i) * (kPopulatedColumns - 2);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.angularDamping = 0.05f;
            def.position.Set(x, Surface(static_cast<int>(x)) + 1.5f + Hash01(i + 1000) * 4);
            b2Body* b = world_.CreateBody(&def);
            b2FixtureDef fd;
            // The cast gives both branches a common base pointer type; without it the conditional
            // would not compile.
            fd.shape = i % 2 == 0 ? static_cast<const b2Shape*>(&itemBox) : &itemCircle;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            items_.push_back(b);
        }
        for (int i = 0; i < 150; ++i) Step();
    }

    void Step() {
        for (int i = 0; i < kWalkers; ++i) {
            b2Vec2 bv = bodies_[i]->GetLinearVelocity();
            Vec2 v{bv.x, bv.y};
            // Without reports: standing still vertically counts as ground.
            walkers_[i].onGround = std::abs(bv.y) < 0.05f;
            // The flag has to be set just before this call, as Walk reads it and then clears it.
            Walk(walkers_[i], bodies_[i]->GetPosition().x, v);
            bodies_[i]->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
        if (++steps_ % 25 == 0) {
            for (int k = 0; k < 5; ++k) {
                b2Body* b = items_[next_++ % kItems];
                b2Vec2 p = b->GetPosition();
                b->SetTransform(b2Vec2(p.x, Surface(static_cast<int>(p.x)) + 6.0f), b->GetAngle());
                // SetTransform does not wake a sleeping body, which would otherwise hang in the
                // air where it was put.
                b->SetAwake(true);
            }
        }
        // 8 velocity and 3 position iterations per step. They weigh directly on the time measured
        // here, so changing them shifts the ratio.
        world_.Step(kStep, 8, 3);
    }

  private:
    b2World world_;
    std::vector<Walker> walkers_;
    std::vector<b2Body*> bodies_;
    std::vector<b2Body*> items_;
    int steps_ = 0;
    int next_ = 0;
};

// Builds a scene on first request and keeps it until the program ends. The library may call a
// benchmark function several times, and other benchmarks ask for the same width, so they share one
// scene and find it as the previous steps left it.
EngineSandbox& Engine(int columns) {
    static std::map<int, std::unique_ptr<EngineSandbox>> scenes;
    auto& s = scenes[columns];
    if (!s) s = std::make_unique<EngineSandbox>(columns);
    return *s;
}

BareSandbox& Bare(int columns) {
    static std::map<int, std::unique_ptr<BareSandbox>> scenes;
    auto& s = scenes[columns];
    if (!s) s = std::make_unique<BareSandbox>(columns);
    return *s;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_Step(benchmark::State& state) {
    EngineSandbox& s = Engine(static_cast<int>(state.range(0)));
    for (auto _ : state) s.Step();
    state.counters["blocks"] = static_cast<double>(state.range(0) * kDepth);
    // Read after the loop, so these describe the last step and cost no measured time.
    state.counters["touching"] = s.world().TouchingPairCount();
    state.counters["bodies"] = s.world().BodyCount();
}
BENCHMARK(BM_Step)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Box2DStep(benchmark::State& state) {
    BareSandbox& s = Bare(static_cast<int>(state.range(0)));
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_Box2DStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Alternating within one loop exposes both sides to the same changes in machine speed, which two
// separate runs would not. The library's own time covers the pair together; the counters split it.
void BM_StepRatio(benchmark::State& state) {
    EngineSandbox& ours = Engine(static_cast<int>(state.range(0)));
    BareSandbox& bare = Bare(static_cast<int>(state.range(0)));
    double oursTime = 0, bareTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ours.Step();
        auto t1 = std::chrono::steady_clock::now();
        bare.Step();
        auto t2 = std::chrono::steady_clock::now();
        oursTime += Seconds(t0, t1);
        bareTime += Seconds(t1, t2);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursTime / n * 1e6;
    state.counters["box2d_us"] = bareTime / n * 1e6;
    state.counters["ratio"] = bareTime > 0 ? oursTime / bareTime : 0;
}
BENCHMARK(BM_StepRatio)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Both scenes have the same 250 moving bodies but 5,000 against 50,000 blocks, so the ratio shows
// what static terrain alone costs. Near 1 means that width hardly matters.
void BM_WideOverNarrow(benchmark::State& state) {
    EngineSandbox& narrow = Engine(100);
    EngineSandbox& wide = Engine(1000);
    double narrowTime = 0, wideTime = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        narrow.Step();
        auto t1 = std::chrono::steady_clock::now();
        wide.Step();
        auto t2 = std::chrono::steady_clock::now();
        narrowTime += Seconds(t0, t1);
        wideTime += Seconds(t1, t2);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["narrow_us"] = narrowTime / n * 1e6;
    state.counters["wide_us"] = wideTime / n * 1e6;
    state.counters["ratio"] = narrowTime > 0 ? wideTime / narrowTime : 0;
}
BENCHMARK(BM_WideOverNarrow)->Unit(benchmark::kMicrosecond);

// Query positions along the populated surface, cycled.
float QueryX(int i) {
    // The offset of 5000 keeps these apart from the hash indices used to place items (0 to 199 and
    // 1000 to 1199).
    return 1.0f + Hash01(i + 5000) * (kPopulatedColumns - 2);
}

void BM_RayCast30(benchmark::State& state) {
    fg::PhysicsWorld& w = Engine(static_cast<int>(state.range(0))).world();
    int i = 0, hits = 0;
    for (auto _ : state) {
        // The mask repeats the same 1,024 positions. Working out x and the surface height is part
        // of the measured time.
        float x = QueryX(i++ & 1023);
        // Starts 19 units above the ground and reaches 10 below the surface row, so the terrain is
        // well within its length.
        auto hit = w.RayCast({x, Surface(static_cast<int>(x)) + 20.0f}, {0, -1}, 30);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayCast30)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle2(benchmark::State& state) {
    fg::PhysicsWorld& w = Engine(static_cast<int>(state.range(0))).world();
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        float x = QueryX(i++ & 1023);
        // Centred at mid-height of the surface row, so the circle takes in blocks below as well as
        // whatever stands above.
        auto all = w.OverlapCircleAll({x, Surface(static_cast<int>(x)) + 0.5f}, 2.0f);
        found += all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircle2)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint(benchmark::State& state) {
    fg::PhysicsWorld& w = Engine(static_cast<int>(state.range(0))).world();
    int i = 0;
    for (auto _ : state) {
        float x = QueryX(i++ & 1023);
        // 0.3 under the surface row lies in the second row of blocks, so the point is inside solid
        // terrain.
        benchmark::DoNotOptimize(w.OverlapPoint({x, Surface(static_cast<int>(x)) - 0.3f}));
    }
}
BENCHMARK(BM_OverlapPoint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
