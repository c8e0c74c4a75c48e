/*
 * Keeps factories by name and runs the matching one on each Create, so every call hands the caller
 * a new component to own.
 */
#include "engine/core/ComponentRegistry.h"

namespace fg {

void ComponentRegistry::Register(std::string name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    factories_[std::move(name)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view name) const {
    return factories_.count(std::string(name)) != 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    if (it == factories_.end()) return nullptr;
    return it->second();
}

ComponentRegistry& ComponentRegistry::Default() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace fg
