#pragma once
// Fills the world's links: the engine pieces first (at the map manager's Init), then the rest of the game
// (at its OnStart, once every service and manager is registered).
namespace fg {
class Scene;
}

namespace ferngrit {

struct GameContext;
struct WorldLinks;

// Engine pieces from the context (or the scene's fg::Engine), and the world's own services.
void FillEngineLinks(WorldLinks& links, fg::Scene* scene, GameContext* context);
// The item, pool, game-state, user-data and camera links from the launcher's services and managers, and
// the links those services need from the world. Links already set are kept.
void WireWorldLinks(WorldLinks& links, fg::Scene* scene);

}  // namespace ferngrit
