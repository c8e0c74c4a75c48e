#pragma once
// Key-value store held in memory: for unit tests, and the fallback when no file can be opened.
#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace fg {

class MemoryStore final : public KeyValueStore {
  public:
    bool Has(const std::string& key) override;
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Delete(const std::string& key) override;

  private:
    std::map<std::string, std::string> values_;
};

}  // namespace fg
