/*
 * Stateless helpers shared by the physics sources: they lead from a Box2D fixture back to its
 * collider, reach into a collider's private live state as a friend, and convert vectors and
 * angles. Angles are degrees on the engine's side and radians for Box2D.
 */
#pragma once
// Internal to engine/physics: small conversions and access to the components' run-time state.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/core/Vec2.h"
#include "engine/physics/Collider.h"

namespace fg {

struct PhysicsDetail {
    // Undoes the cast made in Collider::Attach; a fixture without user data gives null.
    static Collider* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }
    static uint64_t Serial(const Collider* c) { return c->live_.serial; }
    static void AddPairCount(Collider* c, int n) { c->live_.pairCount += n; }

    static float Degrees(float radians) { return radians * (180.0f / std::numbers::pi_v<float>); }
    static float Radians(float degrees) { return degrees * (std::numbers::pi_v<float> / 180.0f); }
    // Counter-clockwise: (1, 0) by 90 gives (0, 1). Zero returns the input exactly, free of
    // rounding.
    static Vec2 Rotate(Vec2 v, float degrees) {
        if (degrees == 0.0f) return v;
        float r = Radians(degrees);
        float c = std::cos(r), s = std::sin(r);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    static b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
    static Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
};

}  // namespace fg
