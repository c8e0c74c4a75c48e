#pragma once
// A sink with no device: it keeps what was asked of it. Voices play until Finish() or Stop().
#include <map>
#include <vector>

#include "engine/audio/AudioSink.h"

namespace fg {

class RecordingSink : public AudioSink {
  public:
    struct Voice {
        std::string name;
        float volume = 0;
        bool loop = false;
        bool playing = true;
        double seconds = 0;  // length of the samples played
    };

    int Load(const std::string& name, const SoundData& sound) override;
    void Unload(int handle) override;
    int Play(int handle, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool Playing(int voice) const override;
    void SetPaused(bool paused) override { paused_ = paused; }

    // Ends a voice as if its sound had run out.
    void Finish(int voice);
    bool Paused() const { return paused_; }
    // Every voice started, in order; the index is the voice.
    const std::vector<Voice>& Voices() const { return voices_; }
    const Voice* VoiceAt(int voice) const;
    // Voices started for `name` / of them still playing.
    int Started(const std::string& name) const;
    int PlayingCount(const std::string& name) const;
    int Loads() const { return int(sounds_.size()); }
    // Loads of `name` not unloaded since.
    int Resident(const std::string& name) const;

  private:
    struct Sound {
        std::string name;
        double seconds = 0;
        bool loaded = true;
    };
    std::vector<Sound> sounds_;
    std::vector<Voice> voices_;
    std::vector<int> handles_;  // per voice: the sound it plays
    bool paused_ = false;
};

}  // namespace fg
