#pragma once
// Registers RigidBody, BoxCollider, CircleCollider and PolygonCollider for templates.
namespace fg {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace fg
