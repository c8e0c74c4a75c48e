#pragma once
// Registers the skin screen and its cells.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterSkinScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
