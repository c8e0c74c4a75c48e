#include "engine/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/storage/Durability.h"

namespace fg {
namespace {

TEST(SqliteStore, ValuesSurviveReopening) {
    const std::string path = (test::FreshDir("storage") / "kv.db").string();
    const std::string big(500 * 1024, 'x');
    {
        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("record", "first"));
        ASSERT_TRUE(store->Set("record", "second"));
        ASSERT_TRUE(store->Set("map", big));
        ASSERT_TRUE(store->Set("gone", "soon"));
        ASSERT_TRUE(store->Delete("gone"));
        ASSERT_TRUE(store->Set("名字", "中文的值"));
        // A WAL journal's file sits next to the database while a connection is open; with the rollback
        // journal (a browser) nothing but the database is left between writes.
        EXPECT_EQ(std::filesystem::exists(path + "-wal"), std::string(StoreJournalMode()) == "WAL");
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    }
    auto store = SqliteStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get("record"), "second");
    EXPECT_EQ(store->Get("map"), big);
    EXPECT_FALSE(store->Has("gone"));
    EXPECT_EQ(store->Get("名字"), "中文的值");
}

TEST(SqliteStore, RefusesWhatIsNoDatabase) {
    const auto dir = test::FreshDir("storage");
    const std::string garbage = (dir / "garbage.db").string();
    std::ofstream(garbage) << std::string(4096, '\x5a');
    std::filesystem::create_directories(dir / "folder.db");

    for (const std::string& path :
         {garbage, (dir / "folder.db").string(), (dir / "missing" / "kv.db").string()}) {
        std::string error;
        EXPECT_EQ(SqliteStore::Open(path, &error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

// Value number `i` of a stream: 100 KB whose body is one of four patterns, so that consecutive values differ
// in every page and a value made of pages of two writes matches neither.
std::string StreamValue(int i) {
    static const std::vector<std::string> bodies = [] {
        static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::vector<std::string> b(4);
        for (size_t p = 0; p < b.size(); ++p)
            for (size_t k = 0; k < 100 * 1024; ++k) b[p].push_back(digits[(k * 7 + p * 13) % 62]);
        return b;
    }();
    return "value " + std::to_string(i) + ":" + bodies[static_cast<size_t>(i) % bodies.size()];
}

int StreamIndex(const std::string& value) {
    return value.rfind("value ", 0) == 0 ? std::atoi(value.c_str() + 6) : -1;
}

// A writer killed with SIGKILL in the middle of a stream of writes leaves the last value it committed, or the
// one it was writing, complete. The kill lands at a different moment of a write in each round.
TEST(SqliteStore, KilledWriterLeavesACompleteValue) {
    const std::string path = (test::FreshDir("storage") / "kv.db").string();
    StreamValue(0);  // builds the patterns before the fork
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            auto store = SqliteStore::Open(path);
            if (!store) _exit(2);
            for (int32_t i = round * 1000 + 1; i < round * 1000 + 1000; ++i) {
                if (!store->Set("world", StreamValue(i))) _exit(3);
                // Reported only once the write has returned, so every reported value is committed.
                if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
            _exit(0);
        }
        close(pipeFds[1]);
        const int32_t killAfter = round * 1000 + 1 + round % 4;
        int32_t reported = 0;
        int32_t n = 0;
        while (reported < killAfter && read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
        ASSERT_EQ(reported, killAfter) << "the writer stopped early";
        std::this_thread::sleep_for(std::chrono::microseconds(150 * round));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(pipeFds[0], &n, sizeof n) == sizeof n) reported = n;
        close(pipeFds[0]);

        auto store = SqliteStore::Open(path);
        ASSERT_NE(store, nullptr);
        std::optional<std::string> value = store->Get("world");
        ASSERT_TRUE(value.has_value());
        int index = StreamIndex(*value);
        EXPECT_TRUE(index == reported || index == reported + 1)
            << "read value " << index << " after " << reported << " reported writes";
        EXPECT_TRUE(*value == StreamValue(index)) << "value " << index << " is torn";
    }
}

}  // namespace
}  // namespace fg
