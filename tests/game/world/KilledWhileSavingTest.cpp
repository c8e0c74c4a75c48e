// The game killed with SIGKILL at random moments while it saves: a child process plays a sandbox on a
// real SQLite store, mining a block into the gold count before each save (so world + gold is constant),
// and reports each save that returned. After the kill, the store opens, record and world both load, the
// last reported save (or a later one) is there, and the two are never out of step.
//
// FERNGRIT_CRASH_KILLS sets the number of kills (scripts/crash-test.sh N runs any number by hand).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/SqliteStore.h"
#include "game/boot/Game.h"
#include "game/progress/UserData.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/BaseBlock.h"
#include "game/world/MapData.h"
#include "game/world/MapManager.h"
#include "game/world/WorldStart.h"

namespace ferngrit {
namespace {

// The child: never returns. Writes "S <blocks+gold>\n" once the first save is in, then "C <n>\n" after
// the n-th save returned.
[[noreturn]] void PlayAndSave(const std::string& dataDir, int out) {
    fg::log::SetConsole(false);
    fg::Settings settings;
    fg::EngineOptions options;
    options.headless = true;
    options.draw = false;
    options.dataDir = dataDir;
    options.seed = 11;
    options.assetDir = FERNGRIT_ASSET_DIR;
    fg::Engine engine(options, settings);
    BootGame(engine);
    auto* launcher = engine.scene().Root()->GetComponentInChildren<GameLanuncher>(true);
    for (int i = 0; launcher && i < 600 && !launcher->allProgramLoadDone; ++i) engine.Frame(1.0f / 60);
    if (!launcher || !launcher->allProgramLoadDone) _exit(3);
    auto* map = launcher->GetManager<MapManager>();
    auto* users = launcher->GetService<UserDataService>();
    if (!map || !users || !StartSandBox(*launcher, false)) _exit(4);
    auto say = [out](const std::string& line) {
        if (write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(5);
    };
    engine.Frame(1.0f / 60);  // parts of trees left out of taken cells go at the end of a frame
    users->userData.gold = 0;
    map->SaveCurrentMap();
    auto blocks = map->mapRoot->GetComponentsInChildren<BaseBlock>();
    say("S " + std::to_string(blocks.size()) + "\n");
    for (size_t n = 1; n < blocks.size(); ++n) {
        // Mine one block into gold, then save both together.
        engine.scene().Destroy(blocks[n - 1]->gameObject());
        engine.Frame(1.0f / 60);
        users->userData.gold += 1;
        map->SaveCurrentMap();
        say("C " + std::to_string(n) + "\n");
    }
    _exit(0);
}

struct Reported {
    long total = -1;     // blocks + gold, from the first save on
    long committed = 0;  // saves that had returned before the kill
};

Reported ReadReports(const std::string& text) {
    Reported r;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) break;  // a line cut by the kill
        std::string line = text.substr(at, end - at);
        if (line.size() > 2 && line[0] == 'S') r.total = std::stol(line.substr(2));
        if (line.size() > 2 && line[0] == 'C') r.committed = std::stol(line.substr(2));
        at = end + 1;
    }
    return r;
}

int Kills() {
    const char* env = std::getenv("FERNGRIT_CRASH_KILLS");
    int n = env ? std::atoi(env) : 24;
    return n > 0 ? n : 24;
}

TEST(KilledWhileSaving, RecordAndWorldStayWholeAndInStep) {
    std::mt19937 random(std::random_device{}());
    const int kills = Kills();
    int killedMidRun = 0;
    for (int run = 0; run < kills; ++run) {
        SCOPED_TRACE("kill " + std::to_string(run));
        auto dir = std::filesystem::path(FERNGRIT_TEST_TMP) / "killed_while_saving" / std::to_string(run);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            PlayAndSave(dir.string(), pipeFds[1]);
        }
        close(pipeFds[1]);
        // Wait for the first save (bounded), then kill at a random moment among the saves that follow.
        std::string reports;
        char buffer[4096];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (reports.find('S') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            reports.append(buffer, static_cast<size_t>(got));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ssize_t got;
        while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            reports.append(buffer, static_cast<size_t>(got));
        close(pipeFds[0]);
        Reported r = ReadReports(reports);
        ASSERT_GT(r.total, 0) << "the child never saved: " << reports;
        killedMidRun += WIFSIGNALED(status);

        auto store = fg::SqliteStore::Open((dir / "ferngrit.db").string());
        ASSERT_NE(store, nullptr);
        auto recordText = store->Get(UserDataService::kStoreKey);
        auto worldText = store->Get("MapData");
        ASSERT_TRUE(recordText && worldText);
        auto record = UserData::FromText(*recordText);
        auto world = MapDataFromJson(*worldText);
        ASSERT_TRUE(record && world);
        // Nothing committed is lost; the two are never out of step.
        EXPECT_GE(record->gold, r.committed);
        EXPECT_EQ(static_cast<long>(world->blockIDs.size()) + record->gold, r.total);
    }
    EXPECT_GT(killedMidRun, 0) << "no child was killed while it saved";
}

}  // namespace
}  // namespace ferngrit
