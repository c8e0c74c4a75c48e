#pragma once
// Key-value store in one SQLite file.
//
// One table `kv(key, value)`. The journal is WAL and synchronous is FULL: every write (one Set, one Delete
// or one batch of them) is its own transaction and is on disk when the call returns, so a crash, a kill or a
// power cut leaves either the old value or the new one, never a torn one. FULL costs about a millisecond more
// per write than NORMAL, which does not matter for writes at save points; NORMAL could lose the last writes
// on a power cut. Every statement is prepared once and gets keys and values only as bound parameters.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fg {

class SqliteStore final : public KeyValueStore {
  public:
    // Opens the database file at `path`, creating it when it does not exist. Returns nothing when it cannot
    // be opened or is not a usable database; the reason goes to `error` when given. A failure is not logged:
    // the caller decides what it means.
    // `notOurs` is set when the file exists but is no database, or a database without our table's shape:
    // nothing the game wrote, and nothing it can use.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error = nullptr,
                                             bool* notOurs = nullptr);
    // Opens an existing database file for reading only (a data folder that cannot be written): every
    // write is refused. Falls back to reading the file as immutable when SQLite cannot open its WAL
    // side files there.
    static std::unique_ptr<SqliteStore> OpenReadOnly(const std::string& path, std::string* error = nullptr);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool Has(const std::string& key) override;

    const std::string& Path() const { return path_; }
    // Keeps `fd` (a lock on the data folder) open for the store's life.
    void HoldLock(int fd) { lockFd_ = fd; }
    // Fault hook: the file may grow to `pages` pages and no further, so writes past it fail as on a full
    // disk (SQLITE_FULL). False when SQLite refused the limit.
    bool LimitPages(int pages);

  protected:
    StoreRead DoRead(const std::string& key) override;
    // Every entry inside one BEGIN IMMEDIATE ... COMMIT; rolls back on any failure.
    bool DoWrite(const StoreBatch& batch) override;

  private:
    SqliteStore(sqlite3* db, std::string path);
    bool Prepare(std::string* error);
    bool Step(const std::pair<std::string, std::optional<std::string>>& entry);
    void LogFailure(const char* what, const std::string& key) const;

    sqlite3* db_ = nullptr;
    std::string path_;
    int lockFd_ = -1;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace fg
