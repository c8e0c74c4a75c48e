#pragma once
// Every sound of the game, made in code: short mono effects (16-bit WAV at 22050 Hz) and four music loops
// (MusicBook.h; mono IMA ADPCM WAV at 32 kHz, a quarter of the size of 16-bit), under assets/sounds/.
// Every sound leaves through a high-pass, so none carries a DC offset. `soundgen --out assets/sounds`
// writes them; the committed files are its output.
#include <string>
#include <vector>

#include "engine/audio/Wav.h"
#include "tools/content/MusicBook.h"

namespace ferngrit::content {

struct GeneratedSound {
    std::string name;  // file name without ".wav"
    bool music = false;
    fg::SoundData pcm;
};

constexpr int kSoundRate = 22050;
// ADPCM block of the music: 2041 samples, 64 ms at 32 kHz.
constexpr size_t kMusicBlockBytes = 1024;

std::vector<GeneratedSound> MakeAllSounds();
// The file's bytes: 16-bit PCM for an effect, IMA ADPCM for music.
std::string EncodeSound(const GeneratedSound& sound);
// Writes <name>.wav for each; false with an error line when a file cannot be written.
bool WriteSounds(const std::vector<GeneratedSound>& sounds, const std::string& dir);

}  // namespace ferngrit::content
