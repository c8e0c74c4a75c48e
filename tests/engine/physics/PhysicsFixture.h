/*
 * Wires a frame loop, a scene and a physics world together for tests, with helpers that place
 * boxes and a component that logs collision and trigger reports. A test creates objects, adds a
 * Recorder to those it watches, advances time with Frames and then searches the log by report
 * name. Destroyed objects are flushed in the loop's end-of-frame phase, so a frame must run before
 * they are gone.
 */
#pragma once
// A scene with a physics world stepped by a frame loop, and helpers to build blocks and bodies.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Collision.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/FrameLoop.h"

namespace physics_test {

using fg::Collision;
using fg::GameObject;
using fg::Vec2;

// Records every report its object hears.
struct Recorder : fg::Component {
    FG_COMPONENT(Recorder)
    struct Entry {
        std::string what;
        // Borrowed pointer; Count compares only its address, so do not follow it once that object
        // is destroyed.
        GameObject* other;
        Vec2 normal;
        std::vector<Vec2> points;
        Vec2 relativeVelocity;
    };
    std::vector<Entry> log;
    // Runs after recording, with the report's name.
    std::function<void(const std::string&, const Collision&)> then;

    void Add(const char* what, const Collision& c) {
        log.push_back({what, c.other, c.normal, c.points, c.relativeVelocity});
        // The entry is already in the log here, so the callback may look it up. Calling an empty
        // std::function would throw, hence the test.
        if (then) then(what, c);
    }
    void OnCollisionEnter(const Collision& c) override { Add("collision enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("collision stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("collision exit", c); }
    void OnTriggerEnter(const Collision& c) override { Add("trigger enter", c); }
    void OnTriggerStay(const Collision& c) override { Add("trigger stay", c); }
    void OnTriggerExit(const Collision& c) override { Add("trigger exit", c); }

    // A null other counts the reports about all objects.
    int Count(const std::string& what, const GameObject* other = nullptr) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Entry& e) {
            return e.what == what && (other == nullptr || e.other == other);
        }));
    }
    // Searches from the newest entry back. The pointer goes into the vector, so a later report may
    // invalidate it.
    const Entry* Last(const std::string& what) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }
};

struct PhysicsScene {
    fg::FrameLoop loop;
    fg::Scene scene;
    // Takes the addresses of loop and scene, so it must be declared after them; it is then also
    // destroyed before them.
    fg::PhysicsWorld world{&loop, &scene};

    PhysicsScene() {
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) { scene.FlushDestroyed(); });
    }

    // A static one-unit block.
    GameObject* Block(Vec2 at, const std::string& name = "block", int layer = 0,
                      GameObject* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->SetLayer(layer);
        o->SetPosition(at);
        o->AddComponent<fg::BoxCollider>();
        return o;
    }

    // A dynamic box body with fixed rotation.
    GameObject* BoxBody(Vec2 at, Vec2 size, float bevel = 0, const std::string& name = "body",
                        int layer = 0) {
        GameObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        o->SetPosition(at);
        auto* rb = o->AddComponent<fg::RigidBody>();
        rb->SetFixedRotation(true);
        auto* box = o->AddComponent<fg::BoxCollider>();
        box->SetSize(size);
        box->SetBevel(bevel);
        return o;
    }

    void Frames(int n) {
        // Fifty frames of 0.02 make one simulated second.
        for (int i = 0; i < n; ++i) loop.Frame(0.02f);
    }
};

// Sorted, so that a comparison does not depend on the order a query finds things in. Duplicates
// stay visible.
inline std::vector<std::string> Names(const std::vector<fg::Collider*>& colliders) {
    std::vector<std::string> out;
    for (auto* c : colliders) out.push_back(c->gameObject()->name());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace physics_test
