#pragma once
// Registers the screen widgets for templates.
namespace fg {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace fg
