#pragma once
// Sounds by name: "step_soil" is assets/sounds/step_soil.wav, read through the asset store, decoded once
// and handed to the sink. A sound played at another pitch is resampled once per pitch step and kept.
// A missing or unreadable sound logs one line and is never tried again (unless released).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Wav.h"

namespace fg {

class AssetStore;
class AudioSink;

class SoundStore {
  public:
    // Pitches are rounded to steps of this size, so that an effect has only a few resampled copies.
    static constexpr double kPitchStep = 1.0 / 32.0;

    SoundStore(const AssetStore* assets, AudioSink* sink) : assets_(assets), sink_(sink) {}

    // The sink's handle of `name` at `pitch`, -1 when there is no such sound.
    int Handle(const std::string& name, double pitch = 1.0);
    bool Has(const std::string& name);
    // Reads a sound ahead of its first play.
    void Preload(const std::string& name) { Handle(name); }
    // Frees a sound's samples here and in the sink (its voices stop); the next Handle() reads it again.
    void Release(const std::string& name);

    static std::string PathOf(const std::string& name) { return "sounds/" + name + ".wav"; }

  private:
    struct Entry {
        std::optional<SoundData> data;  // none: missing, already reported
        std::map<int, int> handles;     // pitch step -> sink handle
    };
    Entry& Find(const std::string& name);

    const AssetStore* assets_;
    AudioSink* sink_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace fg
