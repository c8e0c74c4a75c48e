#pragma once
// Fills the world's links with the engine pieces (at the map manager's Init); the boot's wiring fills the
// rest of the game's.
namespace fg {
class Scene;
}

namespace ferngrit {

struct GameContext;
struct WorldLinks;

// Engine pieces from the context (or the scene's fg::Engine), and the world's own services.
void FillEngineLinks(WorldLinks& links, fg::Scene* scene, GameContext* context);

}  // namespace ferngrit
