// A store that cannot be read or written must never pass for an empty one: a damaged value is "failed",
// not "absent", and is protected from being written over; a folder that cannot be written still shows
// the saves it holds; a batch lands whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/OpenStore.h"
#include "engine/storage/SqliteStore.h"

namespace fg {
namespace {

std::string ValueOf(size_t size, char seed) {
    std::string v(size, ' ');
    for (size_t i = 0; i < size; ++i)
        v[i] = static_cast<char>('a' + (i * 7 + static_cast<size_t>(seed)) % 26);
    return v;
}

// Overwrites `count` bytes at `offset` of the file with 0xFF.
void Scribble(const std::filesystem::path& file, std::streamoff offset, size_t count) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f);
    f.seekp(offset);
    std::string junk(count, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A database whose large value "record" has damaged overflow pages; "small" sits on the table's own page.
std::filesystem::path DamagedDatabase(const std::filesystem::path& dir) {
    const auto path = dir / "kv.db";
    {
        auto store = SqliteStore::Open(path.string());
        EXPECT_NE(store, nullptr);
        EXPECT_TRUE(store->Set("small", "ok"));
        EXPECT_TRUE(store->Set("record", ValueOf(120 * 1024, 1)));
    }  // closing checkpoints the journal into the file
    // Pages 1-3 are the schema, the table and its key index; the value's overflow chain follows.
    Scribble(path, 4096 * 8, 4096 * 4);
    return path;
}

TEST(StoreFailure, DamagedValueIsAFailedReadAndIsNeverWrittenOver) {
    const auto dir = test::FreshDir("storage");
    const auto path = DamagedDatabase(dir);
    const std::string before = FileBytes(path);

    log::SetConsole(false);
    log::Capture capture;
    {
        auto store = SqliteStore::Open(path.string());
        ASSERT_NE(store, nullptr);
        StoreRead read = store->Read("record");
        EXPECT_EQ(read.status, ReadStatus::Failed);
        EXPECT_TRUE(store->ReadFailed("record"));
        EXPECT_FALSE(store->Get("record"));
        // What a game would do next with a "missing" record: write a fresh one. Refused, and so is a
        // batch that includes it and a delete of it.
        EXPECT_FALSE(store->Set("record", "first start"));
        EXPECT_FALSE(store->Write(StoreBatch{}.Set("small", "changed").Set("record", "x")));
        EXPECT_FALSE(store->Delete("record"));
        // Other keys go on working.
        EXPECT_EQ(store->Read("small").status, ReadStatus::Found);
        EXPECT_EQ(store->Get("small"), "ok");
        EXPECT_EQ(store->Read("never-set").status, ReadStatus::Absent);
    }
    log::SetConsole(true);
    EXPECT_TRUE(capture.HasError("'record' could not be read"));
    EXPECT_TRUE(capture.HasError("not writing 'record'"));
    // The damaged value's pages are as they were: a repair tool can still try.
    EXPECT_EQ(FileBytes(path), before);
    auto reopened = SqliteStore::Open(path.string());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Read("record").status, ReadStatus::Failed);
    EXPECT_EQ(reopened->Get("small"), "ok");
}

TEST(StoreFailure, BatchLandsWholeAndOnlyWhole) {
    for (const char* kind : {"sqlite", "memory"}) {
        SCOPED_TRACE(kind);
        const auto dir = test::FreshDir("storage");
        std::unique_ptr<KeyValueStore> store;
        if (std::string(kind) == "sqlite")
            store = SqliteStore::Open((dir / "kv.db").string());
        else
            store = std::make_unique<MemoryStore>();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("gone", "soon"));
        ASSERT_TRUE(store->Write(StoreBatch{}.Set("world", "w1").Set("record", "r1").Delete("gone")));
        EXPECT_EQ(store->Get("world"), "w1");
        EXPECT_EQ(store->Get("record"), "r1");
        EXPECT_FALSE(store->Has("gone"));
        EXPECT_TRUE(store->Write(StoreBatch{}));  // nothing to do is no failure
    }
    // A refused key refuses the whole batch: the world is not written without its record.
    MemoryStore memory;
    ASSERT_TRUE(memory.Set("world", "w0"));
    memory.FailReadsOf("record");
    log::SetConsole(false);
    EXPECT_EQ(memory.Read("record").status, ReadStatus::Failed);
    EXPECT_FALSE(memory.Write(StoreBatch{}.Set("world", "w1").Set("record", "r1")));
    log::SetConsole(true);
    EXPECT_EQ(memory.Peek("world"), "w0");
}

TEST(StoreFailure, ReadOnlyStoreShowsItsValuesAndKeepsThem) {
    const auto dir = test::FreshDir("storage");
    const auto path = dir / "kv.db";
    {
        auto store = SqliteStore::Open(path.string());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("record", "saved progress"));
    }
    log::SetConsole(false);
    log::Capture capture;
    {
        auto store = SqliteStore::OpenReadOnly(path.string());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->ReadOnly());
        EXPECT_EQ(store->Get("record"), "saved progress");
        EXPECT_FALSE(store->Set("record", "new"));
        EXPECT_FALSE(store->Set("other", "new"));
    }
    log::SetConsole(true);
    EXPECT_EQ(capture.Errors().size(), 1u) << "one line for the run, not one per write";
    EXPECT_EQ(SqliteStore::Open(path.string())->Get("record"), "saved progress");
    // Nothing to open is no store.
    EXPECT_EQ(SqliteStore::OpenReadOnly((dir / "missing.db").string()), nullptr);
}

// A full disk (the file may not grow): a write that fails leaves the old value whole, is kept, and lands
// with the next write or a retry once there is room; a newer write of the same key replaces it.
TEST(StoreFailure, AWriteOnAFullDiskIsKeptAndLandsLater) {
    const auto dir = test::FreshDir("storage");
    auto store = SqliteStore::Open((dir / "kv.db").string());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->Set("record", "old"));
    ASSERT_TRUE(store->LimitPages(1));
    log::SetConsole(false);
    log::Capture capture;
    EXPECT_FALSE(store->Set("world", ValueOf(200 * 1024, 3)));
    EXPECT_TRUE(store->WritesFailing());
    EXPECT_FALSE(store->Set("record", "newer"));  // tried with the kept write, which still does not fit
    EXPECT_EQ(store->Get("record"), "old");
    EXPECT_FALSE(store->Has("world"));
    EXPECT_FALSE(store->RetryPending());
    EXPECT_TRUE(capture.HasError("it is kept and tried again"));

    ASSERT_TRUE(store->LimitPages(1 << 20));
    EXPECT_TRUE(store->RetryPending());
    log::SetConsole(true);
    EXPECT_FALSE(store->WritesFailing());
    EXPECT_EQ(store->Get("record"), "newer");
    EXPECT_EQ(store->Get("world"), ValueOf(200 * 1024, 3));
    store.reset();
    auto again = SqliteStore::Open((dir / "kv.db").string());
    EXPECT_EQ(again->Get("world"), ValueOf(200 * 1024, 3));
}

// The data folder as the game meets it: the saved file exists but cannot be written to.
TEST(StoreFailure, UnwritableDataFolderOpensTheSaveReadOnly) {
    const auto dir = test::FreshDir("storage");
    {
        auto store = OpenStore(dir.string());
        ASSERT_TRUE(store->Set("record", "saved progress"));
    }
    // The journal cannot be created next to the file (here: a folder holds its name), which is what a
    // read-only folder does to SQLite; this also works when the tests run as root.
    std::filesystem::create_directories(dir / "ferngrit.db-wal");
    log::SetConsole(false);
    log::Capture capture;
    auto store = OpenStore(dir.string());
    log::SetConsole(true);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_EQ(store->Get("record"), "saved progress");
    EXPECT_TRUE(capture.HasError("progress will not be kept"));
    std::filesystem::remove(dir / "ferngrit.db-wal");

    if (geteuid() == 0) GTEST_SKIP() << "file modes do not stop root";
    std::filesystem::permissions(dir / "ferngrit.db", std::filesystem::perms::owner_read);
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    auto readOnly = OpenStore(dir.string());
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    EXPECT_TRUE(readOnly->ReadOnly());
    EXPECT_EQ(readOnly->Get("record"), "saved progress");
}

}  // namespace
}  // namespace fg
