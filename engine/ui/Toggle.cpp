/*
 * Flips an on/off state on a click or from code, shows the checkmark to match and has the group
 * switch its other toggles off before this one's listeners run.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

namespace fg {

void Toggle::Read(const FieldReader& r) {
    r.Get("isOn", isOn_);
    r.Get("interactable", interactable_);
    r.Get("checkmark", checkmark_);
    r.Get("grouped", grouped_);
}

void Toggle::Awake() {
    group_ = nullptr;
    if (grouped_) {
        // The search starts at the parent, so a ToggleGroup on the toggle's own object is not
        // joined.
        for (GameObject* o = gameObject()->parent(); o != nullptr && group_ == nullptr; o = o->parent())
            group_ = o->GetComponent<ToggleGroup>();
    }
    ShowCheckmark();
    // Of two toggles that start on in one group, the one that wakes last stays on, since the first
    // has joined by then.
    if (isOn_ && group_ != nullptr) group_->NotifyToggleOn(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    group_ = group;
    if (isOn_ && group_ != nullptr) group_->NotifyToggleOn(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    if (on && group_ != nullptr) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowCheckmark() {
    if (checkmark_.empty() || gameObject() == nullptr) return;
    if (GameObject* mark = gameObject()->FindDeep(checkmark_)) mark->SetActive(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    if (isOn_ && group_ != nullptr && !group_->allowSwitchOff()) return;
    SetIsOn(!isOn_);
}

}  // namespace fg
