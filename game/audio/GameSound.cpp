/*
 * Looks up the table row for a cue and variant and hands its sound name and play parameters to the
 * scene's audio service.
 */
#include "game/audio/GameSound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "game/audio/SoundTable.h"

namespace ferngrit {

void PlaySound(const fg::Scene* scene, eSoundCue cue, int variant) {
    fg::Audio* audio = scene ? scene->Service<fg::Audio>() : nullptr;
    if (audio == nullptr) return;
    if (const SoundRow* row = FindSound(cue, variant)) audio->PlayEffect(row->sound, row->play);
}

}  // namespace ferngrit
