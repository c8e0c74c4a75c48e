#pragma once
// Finds a screen's widgets by the names of the fields that hold them (a screen's objects bear those
// names). A missing widget logs one line naming the screen and the field (unless it is optional) and gives
// null.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace ferngrit::screens {

inline fg::GameObject* Child(fg::GameObject* screen, const std::string& field, bool optional = false) {
    fg::GameObject* o = screen ? screen->FindDeep(field) : nullptr;
    if (!o && !optional) fg::log::Error("{}: no object named {}", screen ? screen->name() : "screen", field);
    return o;
}

template <typename W>
W* Widget(fg::GameObject* screen, const std::string& field) {
    fg::GameObject* o = Child(screen, field);
    W* w = o ? o->GetComponent<W>() : nullptr;
    if (o && !w) fg::log::Error("{}: {} has no {}", screen->name(), field, W::kTypeName);
    return w;
}

// Shows or hides the widget's object.
inline void SetShown(fg::Component* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

}  // namespace ferngrit::screens
