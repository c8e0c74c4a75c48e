/*
 * Copies the layer table into fg::Layers, index by index.
 */
#include "game/config/GameLayers.h"

#include "engine/core/Layers.h"

namespace ferngrit {

void NameGameLayers() {
    for (const auto& [index, name] : kGameLayers) fg::Layers::SetName(index, name);
}

}  // namespace ferngrit
