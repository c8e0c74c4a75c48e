#pragma once
// Where sounds go: the SDL_mixer device, or a recording of what would be played (tests, no device).
// Handles name loaded sounds, voices name sounds that play; both are small integers, -1 for none.
#include <string>

#include "engine/audio/Wav.h"

namespace fg {

class AudioSink {
  public:
    virtual ~AudioSink() = default;

    // A copy of the samples, ready to play; -1 when they cannot be taken.
    virtual int Load(const std::string& name, const SoundData& sound) = 0;
    // Frees a loaded sound; voices playing it stop. The handle is not given out again.
    virtual void Unload(int handle) = 0;
    // Starts a loaded sound at `volume` (0..1), once or looping; -1 when no voice is free.
    virtual int Play(int handle, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    // False once a voice has finished or was stopped.
    virtual bool Playing(int voice) const = 0;
    // Holds every voice where it is (and any started meanwhile) until resumed.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace fg
