/*
 * Finds its toggles afresh on each call by searching the objects below, so it holds no list to
 * update when toggles come or go.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace fg {

void ToggleGroup::Read(const FieldReader& r) {
    r.Get("allowSwitchOff", allowSwitchOff_);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    if (gameObject() == nullptr) return out;
    for (Toggle* t : gameObject()->GetComponentsInChildren<Toggle>(true))
        if (t->group() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (Toggle* t : Toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    // SetIsOn(false) raises onValueChanged on the toggles it switches off, but does not call back
    // here, since Set notifies the group only when switching on.
    for (Toggle* t : Toggles())
        if (t != toggle && t->isOn()) t->SetIsOn(false);
}

}  // namespace fg
