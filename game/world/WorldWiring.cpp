#include "game/world/WorldWiring.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/shell/GameContext.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void FillEngineLinks(WorldLinks& links, fg::Scene* scene, GameContext* context) {
    if (context == nullptr && scene) context = scene->Service<GameContext>();
    if (context) {
        if (!links.scene) links.scene = context->scene;
        if (!links.loop) links.loop = context->loop;
        if (!links.scheduler) links.scheduler = context->scheduler;
        if (!links.tweens) links.tweens = context->tweens;
        if (!links.assets) links.assets = context->assets;
        if (!links.random) links.random = context->random;
        if (!links.store) links.store = context->store;
        if (!links.input) links.input = context->input;
        if (!links.settings) links.settings = context->settings;
    }
    if (!links.scene) links.scene = scene;
    // The physics world registers itself with its scene.
    if (!links.physics && scene) links.physics = scene->Service<fg::PhysicsWorld>();
}

}  // namespace ferngrit
