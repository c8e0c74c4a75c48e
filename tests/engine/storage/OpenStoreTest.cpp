/*
 * Runs the store opener against real folders and checks what comes back: a SQLite store, a
 * read-only one when the folder is in use, or an in-memory fallback when no database can be opened
 * there. An open store holds its folder, so the tests close one before they expect to write
 * through the next. Errors that are meant to happen are captured and kept off the console. The
 * last fixture covers the default data folder, which depends on environment variables.
 */
#include "engine/storage/OpenStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace fg {
namespace {

// The inner scope closes the store before the second open, so the value read afterwards comes from
// the file. The cast shows that the memory fallback was not used.
TEST(OpenStore, CreatesTheFolderAndKeepsValues) {
    const auto dataDir = test::FreshDir("storage") / "deep" / "data";
    log::Capture capture;
    {
        auto store = OpenStore(dataDir.string());
        EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        ASSERT_TRUE(store->Set("UserData", "{\"gold\":5}"));
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "ferngrit.db"));
    EXPECT_EQ(OpenStore(dataDir.string())->Get("UserData"), "{\"gold\":5}");
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(OpenStore, FallsBackToMemoryWithOneErrorLine) {
    const auto dir = test::FreshDir("storage");
    // A data folder that is a file.
    std::ofstream(dir / "file") << "x";
    // A database path that is a folder.
    std::filesystem::create_directories(dir / "dbIsFolder" / "ferngrit.db");
    for (const char* name : {"file", "dbIsFolder"}) {
        SCOPED_TRACE(name);
        const std::string dbPath = ((dir / name) / "ferngrit.db").string();
        log::SetConsole(false);
        log::Capture capture;
        auto store = OpenStore((dir / name).string());
        log::SetConsole(true);
        ASSERT_NE(store, nullptr);
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(store->Temporary());
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.HasError(dbPath));
        EXPECT_TRUE(capture.HasError("nothing will be kept"));
        // The game goes on with the fallback.
        EXPECT_TRUE(store->Set("k", "v"));
        EXPECT_EQ(store->Get("k"), "v");
    }
}

// A file that is no store of ours is never lost and never played over in memory: it is moved aside (with
// its journal files), a new store is started in its place and says where the old file went.
TEST(OpenStore, AFileThatIsNoStoreIsKeptAsideAndANewStoreStarted) {
    const auto dir = test::FreshDir("storage");
    struct Case {
        // Also the name of the case's folder, so the cases never meet each other's files.
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& db) { std::ofstream(db) << std::string(2048, '?'); }},
        {"another program's database",
         [](const std::filesystem::path& db) {
             auto other = SqliteStore::Open(db.string());
             ASSERT_NE(other, nullptr);
             ASSERT_TRUE(other->Set("k", "v"));
             // Closed before the raw connection changes the table, so the two do not contend for
             // the file. The result is still a valid SQLite database, so opening it is not enough
             // to tell that it is foreign.
             other.reset();
             // Our table's name with another shape.
             sqlite3* raw = nullptr;
             ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
             sqlite3_exec(
                 raw, "DROP TABLE kv; CREATE TABLE kv (a INTEGER, b BLOB); INSERT INTO kv VALUES (1, x'00');",
                 nullptr, nullptr, nullptr);
             sqlite3_close(raw);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = dir / c.name;
        std::filesystem::create_directories(data);
        c.make(data / "ferngrit.db");
        // Taken before OpenStore touches the folder, to compare byte for byte with the file moved
        // aside.
        const std::string before = [&] {
            std::ifstream in(data / "ferngrit.db", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        log::SetConsole(false);
        log::Capture capture;
        auto store = OpenStore(data.string());
        log::SetConsole(true);
        ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        EXPECT_FALSE(store->ReadOnly());
        EXPECT_FALSE(store->Temporary());
        ASSERT_FALSE(store->KeptAside().empty());
        EXPECT_TRUE(capture.HasError("is not a save of this game"));
        EXPECT_EQ(capture.Errors().size(), 1u);
        std::ifstream aside(store->KeptAside(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), before);
        EXPECT_EQ(std::filesystem::path(store->KeptAside()).parent_path(), data);
        // The new store keeps what is written.
        ASSERT_TRUE(store->Set("UserDatas", "{}"));
        // While this store is open, another open on the folder would come back read-only. The
        // reopened one finds a good file, so it has nothing kept aside to report.
        store.reset();
        auto again = OpenStore(data.string());
        EXPECT_EQ(again->Get("UserDatas"), "{}");
        EXPECT_TRUE(again->KeptAside().empty());
    }
}

// Two games on one data folder: the second opens the store read-only, showing the saves and keeping
// nothing, so neither replaces the other's progress; once the first is gone the folder is free again.
TEST(OpenStore, ASecondGameOnTheFolderOpensItReadOnly) {
    const auto dir = test::FreshDir("storage");
    auto first = OpenStore(dir.string());
    ASSERT_TRUE(first->Set("UserDatas", "{\"gold\":5}"));
    log::SetConsole(false);
    log::Capture capture;
    auto second = OpenStore(dir.string());
    log::SetConsole(true);
    EXPECT_TRUE(second->ReadOnly());
    EXPECT_TRUE(second->InUseElsewhere());
    EXPECT_EQ(second->Get("UserDatas"), "{\"gold\":5}");
    EXPECT_FALSE(second->Set("UserDatas", "{\"gold\":1}"));
    EXPECT_TRUE(capture.HasError("another game is using"));
    // The first game can still save after the second was refused, and its 6 is what the last open
    // must read, not the earlier 5 or the refused 1.
    ASSERT_TRUE(first->Set("UserDatas", "{\"gold\":6}"));
    second.reset();
    first.reset();
    auto later = OpenStore(dir.string());
    EXPECT_FALSE(later->ReadOnly());
    EXPECT_EQ(later->Get("UserDatas"), "{\"gold\":6}");
}

// Environment variables belong to the whole process, so both are saved before the test and put
// back after it, even when an assertion fails. Otherwise later tests in the same run would see the
// last case's values.
class DefaultDataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Save("XDG_DATA_HOME", xdg_);
        Save("HOME", home_);
    }
    void TearDown() override {
        Restore("XDG_DATA_HOME", xdg_);
        Restore("HOME", home_);
    }
    // Null unsets the variable, which is not the same as setting it to an empty string; the cases
    // below try both.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

  private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        // Copied into a string because getenv's pointer may go stale once setenv runs. An unset
        // variable leaves the slot empty, so Restore unsets it again and does not leave it blank.
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        Put(name, slot ? slot->c_str() : nullptr);
    }
    std::optional<std::string> xdg_, home_;
};

TEST_F(DefaultDataDirTest, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // XDG_DATA_HOME counts only as an absolute path: unset, empty or relative, it gives way to
    // HOME with .local/share added. With HOME unset or empty too, the folder is relative to the
    // working directory.
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/ferngrit"},
        {nullptr, "/home/p", "/home/p/.local/share/ferngrit"},
        {"", "/home/p", "/home/p/.local/share/ferngrit"},
        {"relative/data", "/home/p", "/home/p/.local/share/ferngrit"},
        {nullptr, nullptr, "./ferngrit-data"},
        {nullptr, "", "./ferngrit-data"},
    };
    for (const Case& c : cases) {
        Put("XDG_DATA_HOME", c.xdg);
        Put("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
}  // namespace fg
