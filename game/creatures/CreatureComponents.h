#pragma once
// Registers the creature components for templates: Player, PlayerManager, NeutralOrganism, Enemy,
// Enemy_Burst.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterCreatureComponents(fg::ComponentRegistry& registry);

}  // namespace ferngrit
