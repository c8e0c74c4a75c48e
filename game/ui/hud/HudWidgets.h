#pragma once
// Finding a screen's widgets by the names of the fields that hold them.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace ferngrit::hud {

// The named object below `root` (or null, logged under `owner` unless `optional`).
inline fg::GameObject* FindNode(fg::GameObject* root, const char* name, const char* owner,
                                bool optional = false) {
    fg::GameObject* o = root ? root->FindDeep(name) : nullptr;
    if (!o && !optional) fg::log::Error("{}: the template has no {}", owner, name);
    return o;
}

// The component T on the named object below `root`.
template <typename T>
T* FindWidget(fg::GameObject* root, const char* name, const char* owner, bool optional = false) {
    fg::GameObject* o = FindNode(root, name, owner, optional);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (o && !c) fg::log::Error("{}: {} has no widget of the kind it needs", owner, name);
    return c;
}

inline void SetShown(fg::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace ferngrit::hud
