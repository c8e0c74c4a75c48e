#pragma once
// Registers the render module's components by their template names.
namespace fg {

class ComponentRegistry;

// Camera, CameraFollow, CameraBoundaries, SpriteRenderer, Animator, SpriteAnimation, ParticleBurst.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace fg
