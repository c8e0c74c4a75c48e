#pragma once
// Finds a screen's widgets by the names of the fields that hold them (a screen's objects bear those
// names). A missing widget logs one line naming the screen and the field and gives null.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace ferngrit::screens {

inline fg::GameObject* Child(fg::GameObject* screen, const std::string& field) {
    fg::GameObject* o = screen ? screen->FindDeep(field) : nullptr;
    if (!o) fg::log::Error("{}: no object named {}", screen ? screen->name() : "screen", field);
    return o;
}

template <typename W>
W* Widget(fg::GameObject* screen, const std::string& field) {
    fg::GameObject* o = Child(screen, field);
    W* w = o ? o->GetComponent<W>() : nullptr;
    if (o && !w) fg::log::Error("{}: {} has no {}", screen->name(), field, W::kTypeName);
    return w;
}

}  // namespace ferngrit::screens
