#pragma once
// Registers the shell's components: the launcher, the stand-in manager, the pool manager and localized text.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterShellComponents(fg::ComponentRegistry& registry);

}  // namespace ferngrit
