/*
 * Wraps the backend's DoRead and DoWrite with two protections. A key whose read failed is barred
 * from writing, so that a default cannot replace a value that may still be there. A write that
 * failed stays in pending_ and goes out together with the next one, or through RetryPending.
 */
#include "engine/storage/KeyValueStore.h"

#include "engine/platform/Log.h"

namespace fg {

// A later read that succeeds does not lift the guard.
StoreRead KeyValueStore::Read(const std::string& key) {
    StoreRead read = DoRead(key);
    if (read.status == ReadStatus::Failed && guarded_.insert(key).second)
        log::Error("storage: '{}' could not be read; it will not be written during this run", key);
    return read;
}

std::optional<std::string> KeyValueStore::Get(const std::string& key) {
    StoreRead read = Read(key);
    if (!read.Found()) return std::nullopt;
    return std::move(read.value);
}

bool KeyValueStore::Set(const std::string& key, const std::string& value) {
    return Write(StoreBatch{}.Set(key, value));
}

bool KeyValueStore::Delete(const std::string& key) {
    return Write(StoreBatch{}.Delete(key));
}

// False means either refused, when the batch is dropped whole, or failed, when it is kept for
// another try.
bool KeyValueStore::Write(const StoreBatch& batch) {
    if (batch.entries.empty()) return true;
    if (Refused(batch)) return false;
    const bool retrying = !pending_.entries.empty();
    StoreBatch all = retrying ? WithPending(batch) : batch;
    if (DoWrite(all)) {
        if (retrying) log::Info("storage: writing works again; the writes that failed are stored");
        pending_.entries.clear();
        return true;
    }
    if (!retrying) log::Error("storage: a write failed; it is kept and tried again with the next one");
    pending_ = std::move(all);
    return false;
}

// Unlike Write, a failure here logs nothing and leaves the pending entries as they were.
bool KeyValueStore::RetryPending() {
    if (pending_.entries.empty()) return true;
    if (readOnly_) return false;
    if (!DoWrite(pending_)) return false;
    log::Info("storage: writing works again; the writes that failed are stored");
    pending_.entries.clear();
    return true;
}

// Newer values win: pending a=1, b=2 with a batch of b=3, c=4 gives a=1, b=3, c=4. Older entries
// go first, and the batch keeps its own order.
StoreBatch KeyValueStore::WithPending(const StoreBatch& batch) const {
    std::set<std::string> replaced;
    for (const auto& entry : batch.entries) replaced.insert(entry.first);
    StoreBatch all;
    for (const auto& entry : pending_.entries)
        if (!replaced.contains(entry.first)) all.entries.push_back(entry);
    all.entries.insert(all.entries.end(), batch.entries.begin(), batch.entries.end());
    return all;
}

bool KeyValueStore::Refused(const StoreBatch& batch) {
    if (readOnly_) {
        if (!readOnlyLogged_) log::Error("storage: the store is read-only; nothing is saved during this run");
        readOnlyLogged_ = true;
        return true;
    }
    for (const auto& [key, value] : batch.entries) {
        if (!guarded_.contains(key)) continue;
        if (refusedLogged_.insert(key).second)
            log::Error("storage: not writing '{}': its stored value could not be read", key);
        // One guarded key refuses the whole batch, so related keys are not stored in part.
        return true;
    }
    return false;
}

}  // namespace fg
