/*
 * Adds the shell's component types to the caller's registry as template arguments, so each class
 * must come from a header included above.
 */
#include "game/shell/ShellComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageText.h"
#include "game/shell/PoolManager.h"
#include "game/shell/ServiceBase.h"

namespace ferngrit {

void RegisterShellComponents(fg::ComponentRegistry& registry) {
    registry.Register<GameLanuncher>();
    registry.Register<PlaceholderManager>();
    registry.Register<PoolManager>();
    registry.Register<LanguageText>();
}

}  // namespace ferngrit
