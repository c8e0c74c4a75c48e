#pragma once
// Key-value store of strings: the one place the game keeps data between runs.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fg {

// What a read found. `Failed` is not `Absent`: the key may well hold a value the store could not read
// (a damaged page, an I/O error), and writing over it would destroy it.
enum class ReadStatus { Found, Absent, Failed };

struct StoreRead {
    ReadStatus status = ReadStatus::Absent;
    std::string value;  // when Found
    bool Found() const { return status == ReadStatus::Found; }
};

// Several writes that land together or not at all: each entry sets a key, or deletes it when `value` is
// empty-optional.
struct StoreBatch {
    std::vector<std::pair<std::string, std::optional<std::string>>> entries;
    StoreBatch& Set(std::string key, std::string value) {
        entries.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    StoreBatch& Delete(std::string key) {
        entries.emplace_back(std::move(key), std::nullopt);
        return *this;
    }
};

// Keys and values are arbitrary byte strings (UTF-8 text in practice). A store never throws: a storage
// failure is logged and reported by the return value.
//
// A key whose read failed is guarded for the rest of the store's life: every write or delete of it is
// refused (logged once), so a damaged value is never replaced by a default built in its place. A store
// opened read-only refuses every write.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    // True when `key` holds a value (false too when the lookup fails).
    virtual bool Has(const std::string& key) = 0;
    // Whether `key` holds a value, and the value.
    StoreRead Read(const std::string& key);
    // The value of `key`, or nothing when it holds none or cannot be read.
    std::optional<std::string> Get(const std::string& key);
    // Stores `value` under `key`, replacing any earlier value. False when it was not stored.
    bool Set(const std::string& key, const std::string& value);
    // Removes `key`; removing a key that holds nothing succeeds. False when it was not removed.
    bool Delete(const std::string& key);
    // Every entry of `batch` in one transaction: after a crash either all of them are stored or none.
    // Refused whole when any key is guarded.
    bool Write(const StoreBatch& batch);

    // True when nothing can be written (a read-only data folder or file).
    bool ReadOnly() const { return readOnly_; }
    // True while writes fail (a full disk, an I/O error): the last write did not land. A failed write is
    // kept, and tried again, first, with the next write or RetryPending(); a later write of the same key
    // replaces it. Each attempt is one transaction, so nothing is ever half written.
    bool WritesFailing() const { return !pending_.entries.empty(); }
    // Tries the kept writes again; true when none is left.
    bool RetryPending();
    // Where an earlier file that was no store of ours was moved when this one was started in its place
    // (empty when none was).
    const std::string& KeptAside() const { return keptAside_; }
    void NoteKeptAside(std::string path) { keptAside_ = std::move(path); }
    // True for a store that lasts only this run (no file could be opened).
    bool Temporary() const { return temporary_; }
    void MarkTemporary() { temporary_ = true; }
    // True for a store opened read-only because another game holds the data folder.
    bool InUseElsewhere() const { return inUseElsewhere_; }
    void MarkInUseElsewhere() { inUseElsewhere_ = true; }
    // True when a read of `key` failed during this run.
    bool ReadFailed(const std::string& key) const { return guarded_.contains(key); }

  protected:
    virtual StoreRead DoRead(const std::string& key) = 0;
    virtual bool DoWrite(const StoreBatch& batch) = 0;
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

  private:
    bool Refused(const StoreBatch& batch);

    // The batch of `batch` with the kept failed writes before it (those not replaced by it).
    StoreBatch WithPending(const StoreBatch& batch) const;

    StoreBatch pending_;
    std::string keptAside_;
    bool readOnly_ = false;
    bool temporary_ = false;
    bool inUseElsewhere_ = false;
    bool readOnlyLogged_ = false;
    std::set<std::string> guarded_;
    std::set<std::string> refusedLogged_;
};

}  // namespace fg
