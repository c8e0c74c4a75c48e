#pragma once
// The four music loops, written for a phone's speaker: melody, chords and beat sit between 500 Hz and
// 5 kHz, and the bass speaks through its upper partials. Each is 30-60 s in sections (A, B and
// variations), at kMusicRate, and loops without a seam (note tails wrap round to the start).
#include "tools/content/Synth.h"

namespace ferngrit::content {

constexpr int kMusicRate = 32000;

Sound MenuMusic();   // C major, a music box over a pad: calm, inviting
Sound LevelMusic();  // A minor with a full beat: driving
Sound DayMusic();    // G major, a flute walking over a guitar: light
Sound NightMusic();  // A minor in three, no beat: slow and quiet

}  // namespace ferngrit::content
