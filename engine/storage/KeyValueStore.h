#pragma once
// Key-value store of strings: the one place the game keeps data between runs.
#include <optional>
#include <string>

namespace fg {

// Keys and values are arbitrary byte strings (UTF-8 text in practice). A store never throws: a storage
// failure is logged and reported by the return value.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    // True when `key` holds a value.
    virtual bool Has(const std::string& key) = 0;
    // The value of `key`, or nothing when it holds none (or the store cannot be read).
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // Stores `value` under `key`, replacing any earlier value. False when it could not be stored.
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    // Removes `key`; removing a key that holds nothing succeeds. False only on a storage failure.
    virtual bool Delete(const std::string& key) = 0;
};

}  // namespace fg
