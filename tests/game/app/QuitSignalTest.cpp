// The game program itself, run headless in a sandbox and stopped by a signal: it ends as a closed window
// does, with exit code 0, and the world is in the store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/OpenStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits for the child to end, at most `limit`; -1 when it did not.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

TEST(QuitSignal, ASignalEndsAHeadlessSandboxRunSavingTheWorld) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        fs::path dir = fs::path(FERNGRIT_TEST_TMP) / ("quit-signal-" + std::to_string(signal));
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            std::ofstream script(dir / "script.json");
            script << R"([{"wait": 30}, {"dump": "started.json"}, {"wait": 100000000}])";
        }
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(120);
            execl(FERNGRIT_APP_BINARY, FERNGRIT_APP_BINARY, "--headless", "--start", "sandbox", "--script",
                  "script.json", "--data-dir", ".", "--seed", "5", static_cast<char*>(nullptr));
            _exit(121);
        }
        // Playing once the script's dump is there (at most a minute on a slow machine).
        auto end = std::chrono::steady_clock::now() + 60s;
        while (!fs::exists(dir / "started.json") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        ASSERT_TRUE(fs::exists(dir / "started.json"));
        {
            std::unique_ptr<fg::KeyValueStore> store = fg::OpenStore(dir.string());
            EXPECT_FALSE(store->Has("MapData"));  // nothing saved the world yet
        }
        ASSERT_EQ(kill(pid, signal), 0);
        int status = WaitFor(pid, 30s);
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "the game did not end";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);

        std::unique_ptr<fg::KeyValueStore> store = fg::OpenStore(dir.string());
        auto world = store->Get("MapData");
        ASSERT_TRUE(world.has_value());
        auto j = nlohmann::json::parse(*world, nullptr, false);
        ASSERT_FALSE(j.is_discarded());
        EXPECT_GT(j["blockIDs"].size(), 100u);
        EXPECT_TRUE(store->Has("UserDatas"));
    }
}

}  // namespace
