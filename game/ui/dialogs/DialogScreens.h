#pragma once
// Registers the small dialogs: help, gifts, treasures, the gold notice, ownership and the debug menu.
namespace fg {
class ComponentRegistry;
}

namespace ferngrit {

void RegisterDialogScreens(fg::ComponentRegistry& registry);

}  // namespace ferngrit
