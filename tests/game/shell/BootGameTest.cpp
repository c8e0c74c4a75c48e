#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/ui/Text.h"
#include "game/boot/Game.h"
#include "game/progress/UserData.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/ui/UI_StorageNotice.h"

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

// A data folder that cannot be written: the player's real save is shown, a strip on the menu says progress
// will not be kept, and nothing is written over the save.
TEST(BootGame, ReadOnlyDataFolderShowsTheRealSave) {
    const auto dir = std::filesystem::path(FERNGRIT_TEST_TMP) / "boot_read_only";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    UserData saved = UserData::FirstStart("2026-12-01T10:00:00");
    saved.isNewUserOnAddItem = false;
    saved.gold = 777;
    saved.level = 5;
    {
        auto store = fg::SqliteStore::Open((dir / "ferngrit.db").string());
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("UserDatas", saved.ToText()));
    }
    // SQLite cannot create its journal there, as in a read-only folder (this works as root too).
    std::filesystem::create_directories(dir / "ferngrit.db-wal");

    fg::log::SetConsole(false);
    {
        fg::Settings settings;
        fg::EngineOptions options;
        options.headless = true;
        options.draw = false;
        options.dataDir = dir.string();
        options.seed = 7;
        fg::Engine engine(options, settings);
        BootGame(engine);
        for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
        EXPECT_TRUE(engine.store().ReadOnly());
        nlohmann::ordered_json dump = DumpState(engine);
        EXPECT_EQ(dump["record"]["gold"], 777);
        EXPECT_EQ(dump["record"]["level"], 5);

        auto* notice = engine.scene().Root()->GetComponentInChildren<UI_StorageNotice>(true);
        ASSERT_NE(notice, nullptr);
        fg::GameObject* strip = notice->gameObject()->Find("Strip");
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->activeSelf());
        auto* text = strip->GetComponentInChildren<fg::Text>(true);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text().find("progress will not be kept"), std::string::npos);

        auto* users = dynamic_cast<UserDataService*>(GameLanuncher::Ins()->FindService("UserDataService"));
        ASSERT_NE(users, nullptr);
        users->userData.gold = 1;
        users->SaveUserData();
    }
    fg::log::SetConsole(true);
    std::filesystem::remove(dir / "ferngrit.db-wal");
    auto store = fg::SqliteStore::Open((dir / "ferngrit.db").string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Get("UserDatas"), saved.ToText());
}

// The strip's text while the game is at the menu, or empty when it is hidden.
std::string StripText(fg::Engine& engine) {
    auto* notice = engine.scene().Root()->GetComponentInChildren<UI_StorageNotice>(true);
    fg::GameObject* strip = notice ? notice->gameObject()->Find("Strip") : nullptr;
    if (!strip || !strip->activeSelf()) return {};
    auto* text = strip->GetComponentInChildren<fg::Text>(true);
    return text ? text->text() : std::string();
}

// A full disk (the real store limited to its present size): the save that fails says so on the menu, is
// never half written, and lands by itself once there is room again.
TEST(BootGame, ASaveOnAFullDiskIsShownAndRetried) {
    const auto dir = std::filesystem::path(FERNGRIT_TEST_TMP) / "boot_disk_full";
    std::filesystem::remove_all(dir);
    fg::log::SetConsole(false);
    {
        fg::Settings settings;
        fg::EngineOptions options;
        options.headless = true;
        options.draw = false;
        options.dataDir = dir.string();
        options.seed = 7;
        fg::Engine engine(options, settings);
        BootGame(engine);
        for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
        auto* sqlite = dynamic_cast<fg::SqliteStore*>(&engine.store());
        ASSERT_NE(sqlite, nullptr);
        const std::string before = *engine.store().Get("UserDatas");
        EXPECT_EQ(StripText(engine), "");

        ASSERT_TRUE(sqlite->LimitPages(1));  // no page more than the file has now
        auto* users = dynamic_cast<UserDataService*>(GameLanuncher::Ins()->FindService("UserDataService"));
        ASSERT_NE(users, nullptr);
        users->userData.gold = 4242;
        for (int i = 0; i < 30000; ++i) users->userData.UnlockBlocks.push_back(i);  // pages more
        users->SaveUserData();
        EXPECT_TRUE(engine.store().WritesFailing());
        EXPECT_EQ(engine.store().Get("UserDatas"), before);  // the old record, whole
        for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60);
        EXPECT_NE(StripText(engine).find("Progress is not being saved"), std::string::npos)
            << StripText(engine);

        ASSERT_TRUE(sqlite->LimitPages(1 << 20));  // room again
        for (int i = 0; i < 6 * 60; ++i) engine.Frame(1.0f / 60);
        EXPECT_FALSE(engine.store().WritesFailing());
        EXPECT_EQ(StripText(engine), "");
    }
    fg::log::SetConsole(true);
    auto store = fg::SqliteStore::Open((dir / "ferngrit.db").string());
    ASSERT_NE(store, nullptr);
    auto record = UserData::FromText(*store->Get("UserDatas"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->gold, 4242);
}

}  // namespace
}  // namespace ferngrit
