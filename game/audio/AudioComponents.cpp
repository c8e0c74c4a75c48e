/*
 * Makes both sound components known to the registry it is given, and keeps no state of its own.
 */
#include "game/audio/AudioComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundSwitch.h"

namespace ferngrit {

void RegisterAudioComponents(fg::ComponentRegistry& registry) {
    registry.Register<SoundDirector>();
    registry.Register<SoundSwitch>();
}

}  // namespace ferngrit
