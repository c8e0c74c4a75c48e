#pragma once
// Registers the play screen, the backpack and their widgets.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterHudScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
