/*
 * A single function hands both wheel component classes to the registry it is given and keeps no
 * state.
 */
#include "game/ui/wheel/WheelScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/wheel/UI_Turntable.h"
#include "game/ui/wheel/UI_TurntableReward.h"

namespace ferngrit {

void RegisterWheelScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_Turntable>();
    registry.Register<UI_TurntableReward>();
}

}  // namespace ferngrit
