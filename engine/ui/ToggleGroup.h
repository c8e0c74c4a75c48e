#pragma once
// Keeps at most one of its toggles on: switching one on switches the others off.
//   "allowSwitchOff" (default false): whether clicking the toggle that is on may switch it off.
#include <vector>

#include "engine/core/Component.h"

namespace fg {

class Toggle;

class ToggleGroup : public Component {
    FG_COMPONENT(ToggleGroup)
  public:
    void Read(const FieldReader& r) override;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    // The toggles below this object that belong to the group, in tree order (inactive ones included).
    std::vector<Toggle*> Toggles() const;
    bool AnyTogglesOn() const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff();

    // Called by a toggle that was switched on.
    void NotifyToggleOn(Toggle* toggle);

  private:
    bool allowSwitchOff_ = false;
};

}  // namespace fg
