/*
 * Builds the sound choices in two layers: FromSettings gives the levels and the starting mute, and
 * Load lays the stored switches over them. Volumes turns the result into what the audio takes,
 * while Save writes back the three switches and leaves the levels to the settings.
 */
#include "game/audio/SoundSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/storage/KeyValueStore.h"

namespace ferngrit {

SoundSettings SoundSettings::FromSettings(const fg::Settings* settings) {
    SoundSettings s;
    if (settings == nullptr) return s;
    s.masterVolume = settings->GetFloat("master_volume");
    s.effectsVolume = settings->GetFloat("effects_volume");
    s.musicVolume = settings->GetFloat("music_volume");
    s.mute = settings->GetBool("mute");
    return s;
}

SoundSettings SoundSettings::Load(fg::KeyValueStore* store, SoundSettings base) {
    std::optional<std::string> text = store ? store->Get(kStoreKey) : std::nullopt;
    if (!text) return base;
    auto j = fg::ParseJson(*text, kStoreKey);
    if (j.is_discarded() || !j.is_object()) {
        fg::log::Error("SoundSettings: the stored \"{}\" cannot be read; the settings' sound is used",
                       kStoreKey);
        return base;
    }
    // Each switch is read by itself: {"mute": true, "music": 1} sets mute and leaves music as in
    // base, because 1 is not a boolean.
    auto flag = [&](const char* name, bool& field) {
        auto it = j.find(name);
        if (it != j.end() && it->is_boolean()) field = it->get<bool>();
    };
    flag("mute", base.mute);
    flag("effects", base.effects);
    flag("music", base.music);
    return base;
}

std::string SoundSettings::ToText() const {
    // The ordered type writes the keys in the order they are set here.
    nlohmann::ordered_json j;
    j["mute"] = mute;
    j["effects"] = effects;
    j["music"] = music;
    return j.dump();
}

bool SoundSettings::Save(fg::KeyValueStore* store) const {
    if (store == nullptr) return false;
    if (store->Set(kStoreKey, ToText())) return true;
    fg::log::Error("SoundSettings: \"{}\" could not be stored", kStoreKey);
    return false;
}

fg::AudioVolumes SoundSettings::Volumes() const {
    fg::AudioVolumes v;
    v.master = masterVolume;
    // Switching off sends 0 but keeps effectsVolume, so a level of 0.8 returns when effects are
    // switched on again.
    v.effects = effects ? effectsVolume : 0.0f;
    v.music = music ? musicVolume : 0.0f;
    v.mute = mute;
    return v;
}

}  // namespace ferngrit
