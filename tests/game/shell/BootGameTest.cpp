#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/progress/UserData.h"
#include "game/shell/Game.h"

namespace ferngrit {
namespace {

// The whole game headless on the real engine and assets: 120 frames after the boot, every object is done,
// no game runs, the record is saved, and the dump reports it.
TEST(BootGame, HeadlessRunReachesTheReadyStateAndDumpsIt) {
    fg::Settings settings;
    fg::EngineOptions options;
    options.headless = true;
    options.draw = false;
    options.memoryStore = true;
    options.seed = 7;
    fg::Engine engine(options, settings);
    BootGame(engine);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);

    nlohmann::ordered_json dump = DumpState(engine);
    EXPECT_EQ(dump["launcher"]["servicesDone"], 12);
    EXPECT_EQ(dump["launcher"]["managersDone"], 5);
    EXPECT_EQ(dump["launcher"]["allProgramLoadDone"], true);
    EXPECT_EQ(dump["game"]["state"], "NotStarted");
    EXPECT_EQ(dump["game"]["isSandBox"], false);
    EXPECT_EQ(dump["record"]["level"], 1);
    EXPECT_EQ(dump["record"]["isNewUserOnAddItem"], false);
    EXPECT_TRUE(dump["screens"]["registered"].is_array());
    EXPECT_EQ(dump["timeScale"], 1.0);

    auto stored = engine.store().Get("UserDatas");
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(UserData::FromText(*stored).has_value());
}

// A user reads any error line as a failure: a healthy boot into each kind of game logs none.
TEST(BootGame, AHealthyStartLogsNoErrorLine) {
    for (const char* start : {"", "level:1", "sandbox"}) {
        SCOPED_TRACE(start);
        fg::log::Capture capture;
        fg::Settings settings;
        fg::EngineOptions options;
        options.headless = true;
        options.draw = true;
        options.memoryStore = true;
        options.seed = 7;
        fg::Engine engine(options, settings);
        BootGame(engine);
        if (*start != '\0') {
            ASSERT_TRUE(StartWhenLoaded(engine, start));
        }
        for (int i = 0; i < 180; ++i) engine.Frame(1.0f / 60);
        EXPECT_EQ(DumpState(engine)["launcher"]["allProgramLoadDone"], true);
        EXPECT_TRUE(capture.Errors().empty()) << ::testing::PrintToString(capture.Errors());
        EXPECT_TRUE(capture.HasInfo("所有服务/管理器的异步加载完成"));
    }
}

}  // namespace
}  // namespace ferngrit
