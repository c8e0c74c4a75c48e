/*
 * Keeps sounds and voices in lists that only grow, so an index serves as handle or voice number
 * for good. Unload, Stop and Finish clear flags and remove nothing, which lets the counting
 * methods look back over the whole run. No time passes here: a voice, looping or not, plays until
 * it is ended by a call.
 */
#include "engine/audio/RecordingSink.h"

namespace fg {

int RecordingSink::Load(const std::string& name, const SoundData& sound) {
    sounds_.push_back({name, sound.Seconds()});
    return int(sounds_.size()) - 1;
}

void RecordingSink::Unload(int handle) {
    if (handle < 0 || handle >= int(sounds_.size())) return;
    Sound& s = sounds_[size_t(handle)];
    if (!s.loaded) return;
    // The entry remains, so Loads() still counts it and a second Unload does nothing.
    s.loaded = false;
    for (size_t v = 0; v < voices_.size(); ++v)
        if (handles_[v] == handle) voices_[v].playing = false;
}

int RecordingSink::Resident(const std::string& name) const {
    int n = 0;
    for (const Sound& s : sounds_) n += s.name == name && s.loaded;
    return n;
}

int RecordingSink::Play(int handle, float volume, bool loop) {
    if (handle < 0 || handle >= int(sounds_.size()) || !sounds_[size_t(handle)].loaded) return -1;
    // handles_ and voices_ must grow together, as Unload uses one index for both to find the
    // voices of a sound.
    handles_.push_back(handle);
    voices_.push_back({sounds_[size_t(handle)].name, volume, loop, true, sounds_[size_t(handle)].seconds});
    return int(voices_.size()) - 1;
}

void RecordingSink::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < int(voices_.size())) voices_[size_t(voice)].volume = volume;
}

void RecordingSink::Stop(int voice) {
    Finish(voice);
}

void RecordingSink::Finish(int voice) {
    if (voice >= 0 && voice < int(voices_.size())) voices_[size_t(voice)].playing = false;
}

bool RecordingSink::Playing(int voice) const {
    const Voice* v = VoiceAt(voice);
    return v != nullptr && v->playing;
}

const RecordingSink::Voice* RecordingSink::VoiceAt(int voice) const {
    return voice >= 0 && voice < int(voices_.size()) ? &voices_[size_t(voice)] : nullptr;
}

int RecordingSink::Started(const std::string& name) const {
    int n = 0;
    for (const Voice& v : voices_) n += v.name == name;
    return n;
}

int RecordingSink::PlayingCount(const std::string& name) const {
    int n = 0;
    for (const Voice& v : voices_) n += v.name == name && v.playing;
    return n;
}

}  // namespace fg
