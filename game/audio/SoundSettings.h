#pragma once
// The player's sound choices, kept in the key-value store under "SoundSettings" as JSON:
// {"mute": false, "effects": true, "music": true}. Loudness levels come from the settings
// (master_volume, effects_volume, music_volume); the player switches all sound, effects and music.
#include <string>

#include "engine/audio/Audio.h"

namespace fg {
class KeyValueStore;
class Settings;
}  // namespace fg

namespace ferngrit {

struct SoundSettings {
    static constexpr const char* kStoreKey = "SoundSettings";

    bool mute = false;
    bool effects = true;
    bool music = true;
    float masterVolume = 1.0f;
    float effectsVolume = 0.8f;
    float musicVolume = 0.5f;

    // Levels and the starting mute from the settings (null: the defaults above).
    static SoundSettings FromSettings(const fg::Settings* settings);
    // Reads the stored choices over `base`; a missing record keeps `base`, a bad one logs a line and
    // keeps `base` too.
    static SoundSettings Load(fg::KeyValueStore* store, SoundSettings base);
    bool Save(fg::KeyValueStore* store) const;

    std::string ToText() const;
    fg::AudioVolumes Volumes() const;
};

}  // namespace ferngrit
