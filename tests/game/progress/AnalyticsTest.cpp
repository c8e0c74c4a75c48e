/*
 * Runs the analytics events against a real progress record while appended data lines land in
 * memory instead of on disk. The fixture installs the line sink and the service context, loads the
 * record, then binds the analytics to both, and each test fires events and reads back the lines
 * and the record. The day is a plain field the tests move by hand, so several days pass inside one
 * test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "game/ads/SDKAnalytics.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameTestKit.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

struct AnalyticsFixture : ::testing::Test {
    GameTestKit kit;
    UserDataService users;
    SDKAnalytics analytics;
    std::map<std::string, std::vector<std::string>> files;
    int today = 10;

    void SetUp() override {
        kit.context.appendDataLine = [this](const std::string& file, const std::string& line) {
            files[file].push_back(line);
            return true;
        };
        users.context = &kit.context;
        users.Init();
        analytics.Bind(&users, kit.context);
        analytics.today = [this] { return today; };
    }
    // Event names in the order sent; with no line written yet the map lookup makes an empty list,
    // so the result is empty too.
    std::vector<std::string> Named() {
        std::vector<std::string> names;
        for (const auto& l : files["analytics_named.jsonl"])
            names.push_back(nlohmann::json::parse(l)["name"]);
        return names;
    }
};

TEST(AnalyticsNames, ThreeDigitLevels) {
    // The prefix follows the value, not the text width: -5 is below ten, so it gets two zeros like
    // 7 does and comes out four characters long.
    const std::pair<int, const char*> cases[] = {{7, "007"},   {42, "042"},  {99, "099"}, {100, "100"},
                                                 {123, "123"}, {-5, "00-5"}, {0, "000"}};
    for (auto [value, text] : cases) EXPECT_EQ(SDKAnalytics::GetGAIntString(value), text) << value;
}

TEST_F(AnalyticsFixture, DesignEventsWriteOneJsonLineAndLogOnlyWhenAsked) {
    fg::log::Capture capture;
    analytics.GAEvent("EnterSandBox");
    EXPECT_FALSE(capture.HasLine("GA埋点"));
    analytics.logGAEvent = true;
    analytics.GAEvent("LevelEnter_003");
    EXPECT_TRUE(capture.HasInfo("GA埋点: LevelEnter_003"));
    ASSERT_EQ(files["analytics_design.jsonl"].size(), 2u);
    auto j = nlohmann::ordered_json::parse(files["analytics_design.jsonl"][1]);
    EXPECT_EQ(j["name"], "LevelEnter_003");
    EXPECT_TRUE(fg::ParseLocal(j["time"].get<std::string>()).has_value());
    EXPECT_EQ(j.begin().key(), "name");
}

TEST_F(AnalyticsFixture, LoginDaysCountOncePerStartUpToDayFour) {
    users.userData.saveDay = 0;
    analytics.Fire_DayEvent();  // first start: the day is set, nothing counted
    EXPECT_EQ(users.userData.saveDay, 10);
    EXPECT_EQ(users.userData.loginDay, 1);
    analytics.Fire_DayEvent();
    EXPECT_TRUE(Named().empty());

    // Traced: 11 sends day2, the second 11 nothing, 12 day3, 13 day4. After that 14 and 15 leave
    // even saveDay alone, hence 13 below.
    for (int day : {11, 11, 12, 13, 14, 15}) {
        today = day;
        analytics.Fire_DayEvent();
    }
    EXPECT_EQ(Named(), (std::vector<std::string>{"day2_login", "day3_login", "day4_login"}));
    EXPECT_EQ(users.userData.loginDay, 4);
    EXPECT_EQ(users.userData.saveDay, 13);
    // No test line saves, so finding the record in the store shows that counting a day stores it.
    auto stored = UserData::FromText(kit.memoryStore.Get(UserDataService::kStoreKey).value_or(""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->loginDay, 4);
}

TEST_F(AnalyticsFixture, TheSameDayOfTheMonthDoesNotCount) {
    users.userData.saveDay = 10;
    users.userData.loginDay = 2;
    analytics.Fire_DayEvent();  // a month later, same day of the month
    EXPECT_TRUE(Named().empty());
    EXPECT_EQ(users.userData.loginDay, 2);
}

TEST_F(AnalyticsFixture, LevelMilestonesAreSentOncePerRecord) {
    // The event names the level after the current one: 4 sends level_5 and 9 sends level_10, while
    // 3 and 5 send nothing.
    for (int level : {3, 4, 5, 9}) {
        users.userData.level = level;
        analytics.Fire_LevelEvent();
    }
    EXPECT_EQ(Named(), (std::vector<std::string>{"level_5", "level_10"}));
    EXPECT_EQ(users.userData.eventLevel, 10);
    users.userData.level = 4;  // the levels were restarted from 1
    analytics.Fire_LevelEvent();
    EXPECT_EQ(Named().size(), 2u);
}

}  // namespace
}  // namespace ferngrit
