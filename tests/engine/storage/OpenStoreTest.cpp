/*
 * Opens stores on usable and broken data folders to check which kind of store comes back, then
 * checks which default folder the environment leads to. The store cases use real files in a fresh
 * folder and a log capture that shows whether an error was reported. The folder cases change
 * process-wide variables, so their fixture saves both before a test and puts them back after it.
 */
#include "engine/storage/OpenStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "StoreTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace fg {
namespace {

TEST(OpenStore, CreatesTheFolderAndKeepsValues) {
    const auto dataDir = test::FreshDir("storage") / "deep" / "data";
    log::Capture capture;
    {
        // This scope closes the store before the file is examined, so the value read back below
        // has to come from disk.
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
    // A database file that holds no database.
    std::filesystem::create_directories(dir / "garbage");
    // The file must have content: SQLite takes a zero-length file for a new, empty database and
    // would open it.
    std::ofstream(dir / "garbage" / "ferngrit.db") << std::string(2048, '?');

    for (const char* name : {"file", "dbIsFolder", "garbage"}) {
        SCOPED_TRACE(name);
        const std::string dbPath = ((dir / name) / "ferngrit.db").string();
        log::SetConsole(false);
        log::Capture capture;
        auto store = OpenStore((dir / name).string());
        // Turned back on before the first ASSERT, because a failing one returns from the test and
        // would leave the setting off.
        log::SetConsole(true);
        ASSERT_NE(store, nullptr);
        EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_TRUE(capture.HasError(dbPath));
        EXPECT_TRUE(capture.HasError("nothing will be kept"));
        // The game goes on with the fallback.
        EXPECT_TRUE(store->Set("k", "v"));
        EXPECT_EQ(store->Get("k"), "v");
    }
}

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
    // A null value unsets the variable, which the cases below keep apart from setting it to an
    // empty string.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

  private:
    static void Save(const char* name, std::optional<std::string>& slot) {
        // Copied into a string because a later setenv may invalidate the pointer from getenv. An
        // unset variable leaves the slot empty, so Restore unsets it again.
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
