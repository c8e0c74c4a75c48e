#pragma once
// The sound device through SDL_mixer: 16-bit stereo at 44.1 kHz, 32 voices of which two are kept for
// looping sounds (music), so that effects never take the music's voice.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSink.h"

struct Mix_Chunk;

namespace fg {

class MixerSink : public AudioSink {
  public:
    // Opens the device; `driver` names an SDL audio driver ("dummy" plays into nothing at the device's
    // pace), empty for SDL's own choice. Null with the reason in `why` when there is no device.
    static std::unique_ptr<MixerSink> Open(const std::string& driver, std::string* why);
    ~MixerSink() override;
    MixerSink(const MixerSink&) = delete;
    MixerSink& operator=(const MixerSink&) = delete;

    int Load(const std::string& name, const SoundData& sound) override;
    void Unload(int handle) override;
    int Play(int handle, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool Playing(int voice) const override;
    void SetPaused(bool paused) override;

    // The device's format, for log lines.
    std::string Describe() const;

  private:
    MixerSink() = default;
    // The channel a voice plays on while it is that channel's latest voice, else -1.
    int ChannelOf(int voice) const;

    std::vector<Mix_Chunk*> chunks_;
    std::vector<int> channelVoice_;  // per channel: the voice last started on it
    int nextVoice_ = 0;
    bool paused_ = false;
    bool ownsSubsystem_ = false;
};

}  // namespace fg
