#pragma once
// Plain data the physics module hands out: body kinds, world boxes, ray hits.
#include <cstdint>

#include "engine/core/Vec2.h"

namespace fg {

class Collider;

enum class BodyType : uint8_t { Dynamic, Kinematic };

// An axis-aligned box in world units.
struct Aabb {
    Vec2 min;
    Vec2 max;

    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;          // where the ray meets the shape; the origin for a ray starting inside it
    Vec2 normal;         // surface normal facing the ray; the reversed ray direction when starting inside
    float fraction = 0;  // of the cast distance, 0..1
    float distance = 0;  // from the origin, in world units
};

}  // namespace fg
