#include "engine/storage/MemoryStore.h"

namespace fg {

bool MemoryStore::Has(const std::string& key) {
    return values_.contains(key);
}

std::optional<std::string> MemoryStore::Get(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::Set(const std::string& key, const std::string& value) {
    values_[key] = value;
    return true;
}

bool MemoryStore::Delete(const std::string& key) {
    values_.erase(key);
    return true;
}

}  // namespace fg
