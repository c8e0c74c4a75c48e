/*
 * Checks how a player record becomes text and is read back, and how UserDataService loads, repairs
 * and saves it. The first tests use UserData alone: the written form, the treatment of missing,
 * mistyped, absurd and too deeply nested input, and a round trip through an SQLite file. The
 * ServiceFixture tests place a text in the memory store where they need one, call Init and mostly
 * OnStart, and then compare the record in memory with the stored text. Log captures are part of
 * the checks, so parts of the service's and the reader's messages are fixed by these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/storage/SqliteStore.h"
#include "game/progress/UserData.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameTestKit.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

// Compared exactly with the members ToText writes, so adding, renaming or moving one needs a
// change here. The spellings are the keys of stored records: under a new name the old member would
// be ignored as unknown and the new one would read as its default.
const std::vector<std::string> kFieldOrder = {"createTime",
                                              "saveDay",
                                              "loginDay",
                                              "intersitialShowCount",
                                              "rewardVideoShowCount",
                                              "levelModeGuideComplete",
                                              "sandBoxGuidComplete",
                                              "isNewUserOnAddItem",
                                              "guideComplete",
                                              "isGuideing",
                                              "guideStep",
                                              "currentSkin",
                                              "currentHeadSkin",
                                              "currentWeaponSkin",
                                              "hasSkins",
                                              "hasHeadSkins",
                                              "hasWeaponSkins",
                                              "UnlockBlocks",
                                              "gold",
                                              "levelHP",
                                              "level",
                                              "eventLevel",
                                              "curSelectItemID",
                                              "itemDatas",
                                              "sandBoxItemDatas",
                                              "giftWatchADSCounts",
                                              "giftStates",
                                              "turntableStep",
                                              "levelTreasureState"};

TEST(UserDataRecord, StoredFormIsCompactWithMembersInFieldOrder) {
    UserData u = UserData::FirstStart("2026-12-22T10:00:00");
    std::string text = u.ToText();
    // A line break or a space after a colon would mean indented output. The search works on the
    // whole text because no value of a first-start record contains either.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    // ordered_json keeps the members as they stand in the text; the plain json type sorts its keys
    // and would hide a wrong order.
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, kFieldOrder);
    EXPECT_EQ(j["itemDatas"].size(), 21u);
    // An empty slot is written out as id -1 with count 0, so a slot's position in the list is
    // kept.
    EXPECT_EQ(j["itemDatas"][0].dump(), R"({"id":-1,"count":0})");
    EXPECT_EQ(j["giftStates"].dump(), "[true,true]");
    EXPECT_EQ(j["turntableStep"].dump(), "[0,0,0,0,0,0,0,0]");
}

TEST(UserDataRecord, ReadsMembersInAnyOrderIgnoresUnknownAndDefaultsMissing) {
    // The slot gives count before id, so its members too must be found by name and not by place.
    auto u = UserData::FromText(
        R"({"level": 7, "unknownThing": {"x": 1}, "gold": 120, "itemDatas": [{"count": 3, "id": 4}],)"
        R"( "levelHP": 12.5, "guideComplete": false, "createTime": "2026-01-02T03:04:05"})");
    ASSERT_TRUE(u.has_value());
    EXPECT_EQ(u->level, 7);
    EXPECT_EQ(u->gold, 120);
    EXPECT_FLOAT_EQ(u->levelHP, 12.5f);
    EXPECT_FALSE(u->guideComplete);
    EXPECT_EQ(u->itemDatas[0], (ItemData{4, 3}));
    ASSERT_EQ(u->itemDatas.size(), 21u);  // a short list gets empty slots
    EXPECT_FALSE(u->itemDatas[1].HasData());
    // Missing members keep first-start values.
    EXPECT_EQ(u->loginDay, 1);
    // A text without this flag reads as a new player's; the service stores it as false once its
    // first start is done.
    EXPECT_TRUE(u->isNewUserOnAddItem);
    EXPECT_EQ(u->hasSkins, std::vector<int>{0});
    EXPECT_EQ(u->sandBoxItemDatas.size(), 21u);
    EXPECT_EQ(u->turntableStep, std::vector<int>(8, 0));

    fg::log::Capture capture;
    // A member of the wrong type costs only itself: gold falls back to 0 and is logged, while
    // level is still read.
    auto typed = UserData::FromText(R"({"gold": "lots", "level": 3})");
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(typed->gold, 0);
    EXPECT_EQ(typed->level, 3);
    EXPECT_TRUE(capture.HasError("gold"));

    // Broken JSON, or JSON whose top is not an object, gives no record at all, unlike a single bad
    // member.
    EXPECT_FALSE(UserData::FromText("{not json").has_value());
    EXPECT_FALSE(UserData::FromText("[1, 2]").has_value());
}

// Numbers beyond a field's type are the wrong type: the first-start value stays and one line says so,
// instead of undefined conversions or a silent wrap (4294967301 gold read as 5).
TEST(UserDataRecord, NumbersBeyondTheirTypeKeepTheFirstStartValue) {
    // `member` is the name the log line must quote. For a number inside a slot that is the inner
    // name, count, and for a plain list it is the list's name.
    struct Case {
        const char* text;
        const char* member;
    };
    // Some of these would pass unnoticed if merely cut to 32 bits: 4294967297 is 2^32 + 1 and
    // would read as 1, and 18446744073709551615 is 2^64 - 1 and would read as -1. -2147483649 is
    // one below the smallest int, and 1e300 is beyond float.
    const Case cases[] = {
        {R"({"gold": 1e40})", "gold"},
        {R"({"gold": 4294967301})", "gold"},
        {R"({"gold": -2147483649})", "gold"},
        {R"({"levelHP": 1e300})", "levelHP"},
        {R"({"hasSkins": [0, 1e40]})", "hasSkins"},
        {R"({"UnlockBlocks": [18446744073709551615]})", "UnlockBlocks"},
        {R"({"itemDatas": [{"id": 4, "count": 4294967297}]})", "count"},
    };
    const UserData fresh = UserData::FirstStart("t");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fg::log::Capture capture;
        auto u = UserData::FromText(c.text);
        ASSERT_TRUE(u.has_value());
        // The same members are compared for each text, so a bad value must not disturb its
        // neighbours either.
        EXPECT_EQ(u->gold, fresh.gold);
        EXPECT_EQ(u->levelHP, fresh.levelHP);
        EXPECT_EQ(u->hasSkins, fresh.hasSkins);
        EXPECT_EQ(u->UnlockBlocks, fresh.UnlockBlocks);
        EXPECT_EQ(u->itemDatas[0].count, 0);
        EXPECT_TRUE(capture.HasError(std::string("'") + c.member + "' has the wrong type"));
    }
    // The edges of the range are values, and a whole float still reads as an int.
    auto edge = UserData::FromText(R"({"gold": 2147483647, "level": 3.0, "eventLevel": 2147483647})");
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(edge->gold, 2147483647);
    EXPECT_EQ(edge->level, 3);
    EXPECT_EQ(edge->eventLevel, 2147483647);
}

// Well-formed values no game writes are brought to their meaning as the record is read, one line per
// member, and a record that is already sound reads without a line.
TEST(UserDataRecord, AbsurdValuesAreClampedToTheirMeaningOnce) {
    // Far more slots than the 21 a list may have. With the createTime of 10 MiB below, this also
    // tests that log lines do not grow with the input.
    std::string slots = "[";
    for (int i = 0; i < 100000; ++i) slots += std::string(i ? "," : "") + R"({"id":3,"count":1})";
    slots += "]";
    const std::string text =
        R"({"createTime":")" + std::string(10 * 1024 * 1024, '7') +
        R"(","gold":-1000000,"level":-7,"levelHP":-5,"saveDay":-3,)"
        R"("itemDatas":)" +
        slots +
        R"(,"sandBoxItemDatas":[{"id":4,"count":-9},{"id":-5,"count":2},{"id":6,"count":2}],)"
        R"("hasSkins":[0,3,3,-1],"currentSkin":9,"curSelectItemID":40,)"
        R"("giftWatchADSCounts":[-1,2,5],"levelTreasureState":[2,99,-4]})";
    fg::log::Capture capture;
    auto u = UserData::FromText(text);
    ASSERT_TRUE(u.has_value());
    // An overlong time is emptied, not shortened.
    EXPECT_TRUE(u->createTime.empty());
    // Each number goes to its own floor or default: gold and saveDay to 0, level to 1, levelHP to
    // the value of a default UserData.
    EXPECT_EQ(u->gold, 0);
    EXPECT_EQ(u->level, 1);
    EXPECT_EQ(u->levelHP, UserData{}.levelHP);
    EXPECT_EQ(u->saveDay, 0);
    EXPECT_EQ(u->itemDatas.size(), static_cast<size_t>(kInventorySlots));
    // The list is cut after its first 21 slots, so index 20 is the last one kept.
    EXPECT_EQ(u->itemDatas[20], (ItemData{3, 1}));
    EXPECT_EQ(u->sandBoxItemDatas.size(), static_cast<size_t>(kInventorySlots));
    // A negative count or a negative id voids the whole slot, but the slots do not move up: {6, 2}
    // stays at index 2.
    EXPECT_EQ(u->sandBoxItemDatas[0], ItemData{});
    EXPECT_EQ(u->sandBoxItemDatas[1], ItemData{});
    EXPECT_EQ(u->sandBoxItemDatas[2], (ItemData{6, 2}));
    // The repeated 3 and the -1 are dropped. Skin 9, which is not in the list, cannot stay
    // selected and becomes 0.
    EXPECT_EQ(u->hasSkins, (std::vector<int>{0, 3}));
    EXPECT_EQ(u->currentSkin, 0);
    // 40 is brought down to 6, the same upper end that SetCurrentSelectItemID uses.
    EXPECT_EQ(u->curSelectItemID, 6);
    // -1 becomes 0 and the third entry is cut off, since the list holds two counters.
    EXPECT_EQ(u->giftWatchADSCounts, (std::vector<int>{0, 2}));
    EXPECT_EQ(u->levelTreasureState, std::vector<int>{2});
    // One line per member, none of them megabytes long.
    for (const char* member :
         {"createTime", "gold", "level", "levelHP", "saveDay", "itemDatas", "sandBoxItemDatas", "hasSkins",
          "currentSkin", "curSelectItemID", "giftWatchADSCounts", "levelTreasureState"}) {
        int lines = 0;
        for (const std::string& line : capture.Errors()) {
            EXPECT_LT(line.size(), 200u);
            // The quotes belong to the search: without them 'level' would also be found in the
            // lines for levelHP and levelTreasureState. The comparison adds 1 or 0.
            lines += line.find(std::string("'") + member + "'") != std::string::npos;
        }
        EXPECT_EQ(lines, 1) << member;
    }
    // Read again as it would be saved: nothing more to say.
    fg::log::Capture again;
    // Repairing must settle in one pass: the repaired record, with its empty createTime, has to
    // read back unchanged and without a log line. Otherwise each later load would report it again.
    auto reread = UserData::FromText(u->ToText());
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->ToText(), u->ToText());
    EXPECT_TRUE(again.Errors().empty()) << ::testing::PrintToString(again.Errors());
    fg::log::Capture fresh;
    UserData::FromText(UserData::FirstStart("2027-01-01T00:00:00").ToText());
    EXPECT_TRUE(fresh.Errors().empty()) << ::testing::PrintToString(fresh.Errors());
}

// A value nested deeper than any record is refused whole, with one line.
TEST(UserDataRecord, DeeplyNestedTextIsNoRecord) {
    fg::log::Capture capture;
    // The brackets are balanced, so the text is valid JSON and depth is the sole reason to refuse
    // it. The sound gold value before the nesting is not rescued. A parser that recurses without a
    // limit could exhaust the stack here.
    EXPECT_FALSE(UserData::FromText(R"({"gold": 5, "x": )" + std::string(100000, '[') +
                                    std::string(100000, ']') + "}"));
    EXPECT_TRUE(capture.HasError("UserDatas: JSON nested deeper than"));
}

TEST(UserDataRecord, RoundTripsThroughTheSqliteStore) {
    std::string dir = std::string(FERNGRIT_TEST_TMP) + "/progress";
    // SQLite creates a database file but not the directories above it.
    std::filesystem::create_directories(dir);
    std::string path = dir + "/roundtrip.db";
    // Removes the file of an earlier run, so the test cannot pass on old data.
    std::filesystem::remove(path);

    UserData u = UserData::FirstStart("2026-12-22T10:00:00");
    u.gold = 345;
    u.level = 12;
    u.levelHP = 17.25f;
    u.hasHeadSkins = {0, 3};
    u.UnlockBlocks = {5, 9};
    u.itemDatas[4] = {201, 1};
    u.sandBoxItemDatas[20] = {302, 40};
    u.giftStates = {false, true};
    // A repeated level is kept here, whereas a repeated skin would be dropped on reading.
    u.levelTreasureState = {5, 5};
    {
        // The inner scope closes this store before the file is opened again, so the text read
        // below comes from the file and not from a connection still open.
        auto store = fg::SqliteStore::Open(path);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Set(UserDataService::kStoreKey, u.ToText()));
    }
    auto store = fg::SqliteStore::Open(path);
    ASSERT_TRUE(store);
    auto text = store->Get(UserDataService::kStoreKey);
    ASSERT_TRUE(text.has_value());
    auto back = UserData::FromText(*text);
    ASSERT_TRUE(back.has_value());
    // Comparing the two texts covers each member ToText writes, including those not set above.
    EXPECT_EQ(back->ToText(), u.ToText());
}

// Init is left to the tests, because a stored record must be in place before it runs. `service` is
// declared after `kit`, so it is destroyed first, while the context it points to still exists.
struct ServiceFixture : ::testing::Test {
    GameTestKit kit;
    UserDataService service;
    void SetUp() override {
        kit.Put("tables/LevelRewardConfig.json",
                R"({"configs": [{"Level": 4, "RewardCount": 100, "RandomBlockCount": 2, "MonsterCount": 3,)"
                R"( "Treasure": "12_3,7_1"}, {"Level": 5, "RewardCount": 10, "Treasure": "300_2"}]})");
        service.context = &kit.context;
    }
    std::string Stored() { return kit.memoryStore.Get(UserDataService::kStoreKey).value_or(""); }
};

TEST_F(ServiceFixture, FirstStartBuildsTheRecordAndSavesItAtOnStart) {
    fg::log::Capture capture;
    service.Init();
    // The load of the reward table finishes in the next frame, not inside Init.
    EXPECT_FALSE(service.asyncLoadDone);
    EXPECT_TRUE(capture.HasInfo("UserDataService 开始加载闯关奖励配置"));
    EXPECT_TRUE(fg::ParseLocal(service.userData.createTime).has_value());
    kit.Frame();
    EXPECT_TRUE(service.asyncLoadDone);
    EXPECT_TRUE(capture.HasInfo("UserDataService 闯关奖励配置加载完毕"));
    EXPECT_EQ(service.GetLevelReward(4), 100);
    // Loading alone writes nothing; the first save comes from OnStart.
    EXPECT_FALSE(kit.memoryStore.Has(UserDataService::kStoreKey));

    service.OnStart();
    auto stored = UserData::FromText(Stored());
    ASSERT_TRUE(stored.has_value());
    // Stored as false, so the next start treats this record as a returning player's.
    EXPECT_FALSE(stored->isNewUserOnAddItem);
    EXPECT_EQ(stored->level, 1);
    EXPECT_EQ(stored->gold, 0);
    EXPECT_FLOAT_EQ(stored->levelHP, 20);
    EXPECT_TRUE(stored->guideComplete);
    EXPECT_EQ(stored->itemDatas, std::vector<ItemData>(21));
    EXPECT_EQ(stored->sandBoxItemDatas, std::vector<ItemData>(21));
}

TEST_F(ServiceFixture, AReturningPlayerIsRepairedInMemoryOnly) {
    UserData old = UserData::FirstStart("2026-01-01T08:00:00");
    // This flag is what makes the record a returning player's; FirstStart sets it to true.
    old.isNewUserOnAddItem = false;
    old.level = 3;
    old.guideComplete = false;
    old.guideStep = 2;
    old.turntableStep.clear();
    kit.memoryStore.Set(UserDataService::kStoreKey, old.ToText());
    std::string before = Stored();

    service.Init();
    service.OnStart();
    // A player at level 3 is past the tutorial, so it is closed and step 2 becomes 6. The emptied
    // wheel list is refilled with eight zeros.
    EXPECT_TRUE(service.userData.guideComplete);
    EXPECT_EQ(service.userData.guideStep, 6);
    EXPECT_TRUE(service.userData.levelModeGuideComplete);
    EXPECT_EQ(service.userData.turntableStep, std::vector<int>(8, 0));
    // OnStart does not save for a returning player, so the repaired values reach the store only
    // with a later save.
    EXPECT_EQ(Stored(), before);
}

TEST_F(ServiceFixture, AReturningPlayerAtLevelOneKeepsTheTutorialFields) {
    UserData old = UserData::FirstStart("2026-01-01T08:00:00");
    old.isNewUserOnAddItem = false;
    old.guideComplete = false;
    // The level stays at 1, where the tutorial may still be under way, so step 2 must survive the
    // start.
    old.guideStep = 2;
    kit.memoryStore.Set(UserDataService::kStoreKey, old.ToText());
    service.Init();
    service.OnStart();
    EXPECT_FALSE(service.userData.guideComplete);
    EXPECT_EQ(service.userData.guideStep, 2);
}

TEST_F(ServiceFixture, AShortCreateTimeIsReplacedAtLoad) {
    // "x" is no time that ParseLocal could read. Init alone puts a readable one in its place,
    // without OnStart.
    UserData old = UserData::FirstStart("x");
    kit.memoryStore.Set(UserDataService::kStoreKey, old.ToText());
    service.Init();
    EXPECT_TRUE(fg::ParseLocal(service.userData.createTime).has_value());
}

TEST_F(ServiceFixture, AnUnreadableRecordIsKeptAsideAndTheGameStartsAfresh) {
    // The text breaks off inside the object, so it gives no record although its gold could be made
    // out.
    kit.memoryStore.Set(UserDataService::kStoreKey, "{\"gold\": 99,");
    fg::log::Capture capture;
    service.Init();
    EXPECT_TRUE(capture.HasError("cannot be read"));
    EXPECT_EQ(service.userData.gold, 0);
    EXPECT_TRUE(service.userData.isNewUserOnAddItem);

    std::string backupKey = std::string(UserDataService::kUnreadableKey) + ".";
    // The backup key carries the time; find it through the logged line.
    std::string line;
    for (const auto& l : capture.Errors())
        if (l.find(backupKey) != std::string::npos) line = l;
    ASSERT_FALSE(line.empty());
    size_t start = line.find(backupKey);
    // The key runs from the known prefix to the next quotation mark, so the log line must quote it
    // and place nothing else before the closing mark.
    std::string key = line.substr(start, line.find('"', start) - start);
    EXPECT_EQ(kit.memoryStore.Get(key).value_or(""), "{\"gold\": 99,");

    service.OnStart();  // the first-start save replaces only "UserDatas"
    EXPECT_EQ(kit.memoryStore.Get(key).value_or(""), "{\"gold\": 99,");
    EXPECT_TRUE(UserData::FromText(Stored()).has_value());
}

// A record the disk cannot hand over is not a first start: the game plays with a first-start record but
// never writes it over the stored one, not at OnStart, not on pause or quit, not with the world.
TEST_F(ServiceFixture, ARecordThatCannotBeReadIsNeverWrittenOver) {
    UserData old = UserData::FirstStart("2026-01-01T08:00:00");
    old.isNewUserOnAddItem = false;
    old.gold = 5000;
    old.level = 12;
    kit.memoryStore.Set(UserDataService::kStoreKey, old.ToText());
    // The key exists but reading it fails, which the service must tell apart from a key that is
    // absent.
    kit.memoryStore.FailReadsOf(UserDataService::kStoreKey);
    const std::string stored = old.ToText();

    // The console is switched back on further down. Keep ASSERT macros out of the lines between,
    // since an early return would leave it off for later tests.
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    service.Init();
    kit.Frame();
    service.OnStart();
    EXPECT_EQ(service.userData.gold, 0);
    // Both answers matter: CanSave refuses the service's own saves, and RecordTextToSave gives
    // nothing to whoever would store the record along with other data.
    EXPECT_FALSE(service.CanSave());
    EXPECT_FALSE(service.RecordTextToSave());
    service.AddOnSubGold(10);
    // The ways to save are tried in turn: the direct call, the pause and the quit. One that
    // slipped through would replace 5000 gold with a first-start record.
    service.SaveUserData();
    kit.input.InjectPause(true);
    kit.Frame();
    kit.input.RequestQuit();
    kit.Frame();
    fg::log::SetConsole(true);
    // Stored() goes through Get, which is set to fail for this key, so Peek is used to see what
    // the store holds.
    EXPECT_EQ(kit.memoryStore.Peek(UserDataService::kStoreKey), stored);
    EXPECT_TRUE(capture.HasError("could not be read"));
}

TEST_F(ServiceFixture, SavesOnTheDeveloperKeyOnPauseAndOnQuit) {
    service.Init();
    kit.Frame();
    service.OnStart();
    service.userData.gold = 11;
    kit.Frame();
    // A frame by itself saves nothing: the store still has the 0 written by OnStart.
    EXPECT_EQ(UserData::FromText(Stored())->gold, 0);

    fg::log::Capture capture;
    kit.input.InjectKey("p", true);
    // The key takes effect in a frame. Pause and quit below are checked with no frame between, so
    // they must save within the call, as the game may not get another frame.
    kit.Frame();
    EXPECT_EQ(UserData::FromText(Stored())->gold, 11);
    EXPECT_TRUE(capture.HasInfo("手动保存数据"));
    kit.input.InjectKey("p", false);

    service.userData.gold = 22;
    kit.input.InjectPause(true);
    EXPECT_EQ(UserData::FromText(Stored())->gold, 22);
    service.userData.gold = 33;
    kit.input.InjectPause(false);  // coming back does not save
    EXPECT_EQ(UserData::FromText(Stored())->gold, 22);
    kit.input.RequestQuit();
    // 33 was set before the return from the pause, which did not save it; the quit does.
    EXPECT_EQ(UserData::FromText(Stored())->gold, 33);
}

}  // namespace
}  // namespace ferngrit
