#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cctype>
#include <climits>

#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/storage/Durability.h"

namespace fg {
namespace {

// Resets a statement and clears its bindings when the scope ends, whatever the outcome.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* s_;
};

bool BindText(sqlite3_stmt* s, int index, const std::string& text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) ==
           SQLITE_OK;
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error, bool* notOurs) {
    sqlite3* db = nullptr;
    auto fail = [&](const std::string& why) -> std::unique_ptr<SqliteStore> {
        if (error) *error = why;
        if (notOurs) *notOurs = db && sqlite3_errcode(db) == SQLITE_NOTADB;
        return nullptr;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(db);
        bool notADatabase = sqlite3_errcode(db) == SQLITE_NOTADB;
        sqlite3_close_v2(db);
        db = nullptr;
        fail(why);
        if (notOurs) *notOurs = notADatabase;
        return nullptr;
    }
    // From here the store owns the handle and closes it on every path.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
    sqlite3_busy_timeout(db, 200);
    // SQLite quietly opens a write-protected file for reading only; that is OpenReadOnly's case.
    if (sqlite3_db_readonly(db, "main") == 1) return fail("the file is read-only");

    // The pragma answers with the journal mode it ended up in; reading it is also the first real read of
    // the file, which is where a file that is no database shows itself.
    sqlite3_stmt* mode = nullptr;
    const std::string wanted = StoreJournalMode();
    if (sqlite3_prepare_v2(db, ("PRAGMA journal_mode=" + wanted).c_str(), -1, &mode, nullptr) != SQLITE_OK)
        return fail(ErrorText(db));
    rc = sqlite3_step(mode);
    std::string journal;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(mode, 0);
        if (text) journal = reinterpret_cast<const char*>(text);
    }
    const std::string why = rc == SQLITE_ROW ? std::string() : ErrorText(db);
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) {
        const bool notADatabase = rc == SQLITE_NOTADB || sqlite3_errcode(db) == SQLITE_NOTADB;
        fail(why);
        if (notOurs) *notOurs = notADatabase;
        return nullptr;
    }
    std::string wantedLower = wanted;
    for (char& c : wantedLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (journal != wantedLower) {
        // Some file systems cannot share memory for WAL. Writes stay atomic with the rollback journal.
        log::Warn("storage: {} cannot use a {} journal, using '{}'", path, wanted, journal);
    }

    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(ErrorText(db));

    std::string prepareError;
    if (!store->Prepare(&prepareError)) {
        // A table `kv` of another shape: some other program's database.
        fail(prepareError);
        if (notOurs) *notOurs = true;
        return nullptr;
    }
    return store;
}

bool SqliteStore::LimitPages(int pages) {
    const std::string sql = fmt::format("PRAGMA max_page_count={}", pages);
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

namespace {

// `file:` URI of a path, with the characters URIs give a meaning escaped.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f)
            uri += fmt::format("%{:02X}", c);
        else
            uri += static_cast<char>(c);
    }
    return uri;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const std::string& path, std::string* error) {
    std::string why;
    for (bool immutable : {false, true}) {
        sqlite3* db = nullptr;
        std::string name = immutable ? FileUri(path) + "?immutable=1" : path;
        int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            why = ErrorText(db);
            sqlite3_close_v2(db);
            continue;
        }
        std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
        sqlite3_busy_timeout(db, 200);
        // The first real read: a file that is no database, or WAL files that cannot be opened, fail here.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            why = ErrorText(db);
            continue;
        }
        if (!store->Prepare(&why)) continue;
        store->SetReadOnly(true);
        return store;
    }
    if (error) *error = why;
    return nullptr;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {has_, get_, set_, delete_, begin_, commit_, rollback_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
    if (lockFd_ >= 0) close(lockFd_);
}

bool SqliteStore::Prepare(std::string* error) {
    struct Item {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Item items[] = {
        {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
        {&get_, "SELECT value FROM kv WHERE key = ?1"},
        {&set_,
         "INSERT INTO kv (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Item& item : items) {
        if (sqlite3_prepare_v3(db_, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr) !=
            SQLITE_OK) {
            *error = ErrorText(db_);
            return false;
        }
    }
    return true;
}

void SqliteStore::LogFailure(const char* what, const std::string& key) const {
    log::Error("storage: {} of '{}' in {} failed: {}", what, key, path_, ErrorText(db_));
}

bool SqliteStore::Has(const std::string& key) {
    StatementUse use(has_);
    if (!BindText(has_, 1, key)) {
        LogFailure("lookup", key);
        return false;
    }
    int rc = sqlite3_step(has_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogFailure("lookup", key);
    return false;
}

StoreRead SqliteStore::DoRead(const std::string& key) {
    StatementUse use(get_);
    if (!BindText(get_, 1, key)) {
        LogFailure("read", key);
        return {ReadStatus::Failed, {}};
    }
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
        int size = sqlite3_column_bytes(get_, 0);
        // A value that cannot be fetched (out of memory, a damaged overflow page) shows as a null text
        // with an error code set; an empty value is a null text with SQLITE_OK.
        if (text == nullptr) {
            if (sqlite3_errcode(db_) != SQLITE_OK && sqlite3_errcode(db_) != SQLITE_ROW) {
                LogFailure("read", key);
                return {ReadStatus::Failed, {}};
            }
            return {ReadStatus::Found, {}};
        }
        StoreRead read{ReadStatus::Found, std::string(text, static_cast<size_t>(size))};
        // The step after the only row is where a damaged page of the rest of the lookup shows.
        rc = sqlite3_step(get_);
        if (rc != SQLITE_DONE) {
            LogFailure("read", key);
            return {ReadStatus::Failed, {}};
        }
        return read;
    }
    if (rc == SQLITE_DONE) return {ReadStatus::Absent, {}};
    LogFailure("read", key);
    return {ReadStatus::Failed, {}};
}

bool SqliteStore::Step(const std::pair<std::string, std::optional<std::string>>& entry) {
    const auto& [key, value] = entry;
    sqlite3_stmt* write = value ? set_ : delete_;
    StatementUse use(write);
    if (!BindText(write, 1, key) || (value && !BindText(write, 2, *value))) return false;
    return sqlite3_step(write) == SQLITE_DONE;
}

bool SqliteStore::DoWrite(const StoreBatch& batch) {
    const std::string& first = batch.entries.front().first;
    const char* what = batch.entries.size() > 1       ? "batch write"
                       : batch.entries.front().second ? "write"
                                                      : "delete";
    {
        StatementUse use(begin_);
        if (sqlite3_step(begin_) != SQLITE_DONE) {
            LogFailure(what, first);
            return false;
        }
    }
    bool done = true;
    std::string failedKey = first;
    for (const auto& entry : batch.entries) {
        if (!Step(entry)) {
            done = false;
            failedKey = entry.first;
            break;
        }
    }
    if (done) {
        StatementUse use(commit_);
        done = sqlite3_step(commit_) == SQLITE_DONE;
        if (done) FlushSavesToDevice();
    }
    if (!done) {
        LogFailure(what, failedKey);
        if (!sqlite3_get_autocommit(db_)) {
            StatementUse use(rollback_);
            sqlite3_step(rollback_);
        }
    }
    return done;
}

}  // namespace fg
