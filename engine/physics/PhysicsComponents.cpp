/*
 * Hands the rigid body and the three collider types to a component registry, one call per type;
 * templates can name only what is registered.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/RigidBody.h"

namespace fg {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<RigidBody>();
    registry.Register<BoxCollider>();
    registry.Register<CircleCollider>();
    registry.Register<PolygonCollider>();
}

}  // namespace fg
