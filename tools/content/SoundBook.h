#pragma once
// Every sound of the game, made in code: short mono effects (22050 Hz) and four music loops (16000 Hz,
// soft enough not to need more), 16-bit WAV under assets/sounds/. `soundgen --out assets/sounds` writes them;
// the committed files are its output.
#include <string>
#include <vector>

#include "engine/audio/Wav.h"

namespace ferngrit::content {

struct GeneratedSound {
    std::string name;  // file name without ".wav"
    bool music = false;
    fg::SoundData pcm;
};

constexpr int kSoundRate = 22050;
constexpr int kMusicRate = 16000;

std::vector<GeneratedSound> MakeAllSounds();
// Writes <name>.wav for each; false with an error line when a file cannot be written.
bool WriteSounds(const std::vector<GeneratedSound>& sounds, const std::string& dir);

}  // namespace ferngrit::content
