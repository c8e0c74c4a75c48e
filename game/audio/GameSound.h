#pragma once
// Asks for the sound of a cue, through the sound table, on the scene's audio. Nothing happens without
// audio (unit tests) or when the cue has no row.
#include "game/audio/SoundCue.h"

namespace fg {
class Scene;
}

namespace ferngrit {

void PlaySound(const fg::Scene* scene, eSoundCue cue, int variant = 0);

template <typename Variant>
void PlaySound(const fg::Scene* scene, eSoundCue cue, Variant variant) {
    PlaySound(scene, cue, static_cast<int>(variant));
}

}  // namespace ferngrit
