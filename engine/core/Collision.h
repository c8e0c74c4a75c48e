#pragma once
// What a component hears of a contact: seen from its own object.
#include <vector>

#include "engine/core/Vec2.h"

namespace fg {

class GameObject;
class Component;

struct Collision {
    GameObject* other = nullptr;  // the other object
    Component* otherCollider = nullptr;
    Component* collider = nullptr;  // the receiving object's own collider
    std::vector<Vec2> points;       // world contact points (none for triggers)
    Vec2 normal;                    // points from the other object towards the receiver
    Vec2 relativeVelocity;          // receiver's velocity minus the other's
};

}  // namespace fg
