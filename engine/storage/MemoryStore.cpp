/*
 * Keeps entries in a sorted map, with a separate set of keys whose reads are made to fail.
 */
#include "engine/storage/MemoryStore.h"

namespace fg {

bool MemoryStore::Has(const std::string& key) {
    return values_.contains(key);
}

StoreRead MemoryStore::DoRead(const std::string& key) {
    // Checked before the map, so even an absent key reports Failed; Has and Peek ignore this set.
    if (failing_.contains(key)) return {ReadStatus::Failed, {}};
    auto it = values_.find(key);
    if (it == values_.end()) return {ReadStatus::Absent, {}};
    return {ReadStatus::Found, it->second};
}

bool MemoryStore::DoWrite(const StoreBatch& batch) {
    for (const auto& [key, value] : batch.entries) {
        // Tests for presence, not content: an empty string is stored, and only nullopt erases.
        if (value)
            values_[key] = *value;
        else
            values_.erase(key);
    }
    return true;
}

std::optional<std::string> MemoryStore::Peek(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace fg
