/*
 * Adds the render module's component types to the given registry, one call per type, and keeps no
 * state itself. Only the type is passed, so a new render component needs its own line here.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBoundaries.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"

namespace fg {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<CameraFollow>();
    registry.Register<CameraBoundaries>();
    registry.Register<SpriteRenderer>();
    registry.Register<Animator>();
    registry.Register<SpriteAnimation>();
    registry.Register<ParticleBurst>();
}

}  // namespace fg
