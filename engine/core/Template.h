#pragma once
// A template ("editor data"): a parsed object tree that copies are cloned from.
//
// JSON shape of one object (every member optional):
//   { "name": "Block_0", "active": true, "layer": "Block" | 3,
//     "position": [x, y], "scale": [sx, sy], "rotation": degrees,
//     "components": [ { "type": "SpriteRenderer", "enabled": true, ...fields } ],
//     "children": [ { ...object... } ] }
// An object may instead start as a copy of another template: { "template": "Player", "position": [0, 0] };
// its own members then override or add to the copy (a listed component the copy already has takes the
// listed fields; others are added).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace fg {

class ComponentRegistry;

class Template {
  public:
    // Finds another template's prototype by name for { "template": name } objects; null when missing.
    using Resolver = std::function<const GameObject*(const std::string& name)>;

    // Builds the prototype from JSON. Wrong types and unknown components log one line naming `file` and
    // the field; the object is built without them.
    static std::unique_ptr<Template> FromJson(const nlohmann::json& j, const std::string& file,
                                              const ComponentRegistry& registry,
                                              const Resolver& resolve = {});
    // Parses text first; text that is not JSON logs and gives null.
    static std::unique_ptr<Template> FromText(const std::string& text, const std::string& file,
                                              const ComponentRegistry& registry,
                                              const Resolver& resolve = {});

    const GameObject& Prototype() const { return *prototype_; }
    GameObject& MutablePrototype() { return *prototype_; }
    const std::string& File() const { return file_; }

  private:
    std::unique_ptr<GameObject> prototype_;
    std::string file_;
};

}  // namespace fg
