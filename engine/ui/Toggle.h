#pragma once
// An on/off switch: a click flips it (in a group that allows no "all off", clicking the one that is on
// keeps it on). Its checkmark child is active exactly while it is on. It joins the nearest ToggleGroup
// above it unless told not to.
//   "isOn", "interactable", "checkmark" (child name, default "Checkmark"), "grouped" (default true).
#include <string>

#include "engine/ui/PointerTarget.h"

namespace fg {

class ToggleGroup;

class Toggle : public PointerTarget {
    FG_COMPONENT(Toggle)
  public:
    void Read(const FieldReader& r) override;
    void Awake() override;

    bool isOn() const { return isOn_; }
    // Calls onValueChanged when the value changes; switching on turns the group's others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }

    ToggleGroup* group() const { return group_; }
    // Joins `group` (null: none).
    void SetGroup(ToggleGroup* group);

    UiEvent<bool> onValueChanged;

    void OnPointerClick(const PointerEventData&) override;

  private:
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    bool interactable_ = true;
    bool grouped_ = true;
    std::string checkmark_ = "Checkmark";
    ToggleGroup* group_ = nullptr;
};

}  // namespace fg
