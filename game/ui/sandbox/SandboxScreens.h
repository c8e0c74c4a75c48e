#pragma once
// Registers the sandbox screens (treasure offer, rebirth, loss) and the reward cell they use.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterSandboxScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
