#pragma once
// Registers the main menu, the mode select, the level end screens, the pause screen and the confirm dialog.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterMenuScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
