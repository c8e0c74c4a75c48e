/*
 * Hands an object to the recycle link when one is set, otherwise destroys it in its scene.
 */
#include "game/world/WorldLinks.h"

#include "engine/core/Scene.h"

namespace ferngrit {

void WorldLinks::Recycle(fg::GameObject* object) const {
    if (object == nullptr) return;
    if (recycle) {
        recycle(object);
    } else if (object->scene()) {
        object->scene()->Destroy(object);
    }
}

}  // namespace ferngrit
