#pragma once
// Registers the prize wheel and its reward pop-up.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterWheelScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
