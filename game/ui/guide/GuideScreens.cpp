/*
 * Adds the guide overlay's component type, UI_GuideMenu, to the given registry.
 */
#include "game/ui/guide/GuideScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "game/ui/guide/UI_GuideMenu.h"

namespace ferngrit {

void RegisterGuideScreens(fg::ComponentRegistry& registry) {
    registry.Register<UI_GuideMenu>();
}

}  // namespace ferngrit
