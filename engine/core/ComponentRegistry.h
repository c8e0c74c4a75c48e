#pragma once
// Maps a component's type name to its factory, so templates can name components in JSON.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

namespace fg {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T>
    void Register() {
        Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    // A new component of that type with default fields, or null for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;

    // The registry templates are read with, unless one is given.
    static ComponentRegistry& Default();

  private:
    std::unordered_map<std::string, Factory> factories_;
};

}  // namespace fg
