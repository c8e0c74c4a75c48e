#pragma once
// Key-value store held in memory: for unit tests, and the fallback when no file can be opened.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace fg {

class MemoryStore final : public KeyValueStore {
  public:
    bool Has(const std::string& key) override;

    // Test hooks: reads of `key` fail from now on, as on a damaged disk; a read-only store.
    void FailReadsOf(const std::string& key) { failing_.insert(key); }
    void MakeReadOnly() { SetReadOnly(true); }
    // The value as held, bypassing the guards (for tests that check what was written).
    std::optional<std::string> Peek(const std::string& key) const;
    std::vector<std::string> Keys() const;

  protected:
    StoreRead DoRead(const std::string& key) override;
    bool DoWrite(const StoreBatch& batch) override;

  private:
    std::map<std::string, std::string> values_;
    std::set<std::string> failing_;
};

}  // namespace fg
