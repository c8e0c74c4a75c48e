#pragma once
// Registers the guide's overlay screen.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterGuideScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
