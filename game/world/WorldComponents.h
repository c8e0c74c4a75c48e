#pragma once
// Registers the world's components by their template names.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

// BaseBlock, Block_Harm, Block_Random, Block_TNT, Block_Tips, BlockObject, BaseItem, MapManager,
// BackGroupManager.
void RegisterWorldComponents(fg::ComponentRegistry& registry);

}  // namespace ferngrit
