/*
 * Reads sounds on first use and passes them to the sink, one handle per pitch step. Has, Handle
 * and Preload all go through Find, which caches failures as well as decoded samples.
 */
#include "engine/audio/SoundStore.h"

#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSink.h"
#include "engine/platform/Log.h"

namespace fg {

SoundStore::Entry& SoundStore::Find(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second;
    // Inserted before the read, so a failure leaves an empty entry that stops further tries.
    Entry& entry = entries_[name];
    std::optional<std::string> bytes = assets_ ? assets_->ReadFile(PathOf(name)) : std::nullopt;
    if (!bytes) {
        log::Error("sound {}: no file {}", name, PathOf(name));
        return entry;
    }
    std::string why;
    entry.data = DecodeWav(*bytes, &why);
    if (!entry.data) log::Error("sound {}: {} cannot be read: {}", name, PathOf(name), why);
    return entry;
}

bool SoundStore::Has(const std::string& name) {
    return Find(name).data.has_value();
}

void SoundStore::Release(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return;
    if (sink_)
        for (const auto& [step, handle] : it->second.handles) sink_->Unload(handle);
    entries_.erase(it);
}

int SoundStore::Handle(const std::string& name, double pitch) {
    Entry& entry = Find(name);
    if (!entry.data || sink_ == nullptr) return -1;
    // The key is a whole number of steps from normal pitch: 1.05 gives 1.6, rounded to 2, and so
    // plays at 1.0625.
    const int step = int(std::lround((pitch - 1.0) / kPitchStep));
    auto it = entry.handles.find(step);
    if (it != entry.handles.end()) return it->second;
    int handle = step == 0 ? sink_->Load(name, *entry.data)
                           : sink_->Load(name, Resample(*entry.data, 1.0 + step * kPitchStep));
    // A -1 from the sink is kept as well, so a refused load is not repeated until Release.
    entry.handles[step] = handle;
    return handle;
}

}  // namespace fg
