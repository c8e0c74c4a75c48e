#pragma once
// Registers the screen manager, the pointer handler, the loading bar and the storage notice.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterScreenComponents(fg::ComponentRegistry& registry);

}  // namespace ferngrit
