// The ad facade: ads switched off, and the view counts of the first 24 hours.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/ads/AdViewCounts.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"

namespace ferngrit {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Checks how ad views are counted in a player's first 24 hours, first through the counting rules
// alone and then through the facade that stores the counts and sends the events. CountAdView
// changes the count passed to it and returns whether the view counted and which event, if any, it
// reached. This helper feeds it views one minute apart and collects the events, so even 30 views
// stay well inside the window. The facade tests replace the stored record, the clock and the event
// sender with fixture members, which must be in place before Init.
std::vector<std::string> EventsOfViews(const AdViewCountRule& rule, int views, int start = 0) {
    std::vector<std::string> events;
    int count = start;
    fg::TimePoint created = std::chrono::system_clock::now();
    for (int i = 0; i < views; ++i)
        if (auto r = CountAdView(rule, count, created, created + minutes(i)); r.event)
            events.push_back(*r.event);
    return events;
}

TEST(AdViewCountsTest, EventsAtTheirCountsAndCountsStopAtTheirLimits) {
    EXPECT_EQ(
        EventsOfViews(RewardedViewRule(), 10),
        (std::vector<std::string>{"click_reward_ads_3times_in24hours", "click_reward_ads_5times_in24hours"}));
    EXPECT_EQ(EventsOfViews(InterstitialViewRule(), 30),
              (std::vector<std::string>{
                  "click_intersitial_ads_7times_in24hours", "click_intersitial_ads_10times_in24hours",
                  "click_intersitial_ads_12times_in24hours", "click_intersitial_ads_15times_in24hours",
                  "click_intersitial_ads_17times_in24hours", "click_intersitial_ads_20times_in24hours"}));
    // Each limit lies one above the last event's count: rewarded views send their last event at 5
    // and stop at 6, interstitials at 20 and 21. A view at the limit changes nothing and reports
    // counted as false.
    struct Case {
        const AdViewCountRule& rule;
        int start;
        int after;  // the count after one more view
    } cases[] = {
        {RewardedViewRule(), 4, 5},       {RewardedViewRule(), 5, 6},       {RewardedViewRule(), 6, 6},
        {InterstitialViewRule(), 20, 21}, {InterstitialViewRule(), 21, 21},
    };
    fg::TimePoint created = std::chrono::system_clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        int count = c.start;
        auto r = CountAdView(c.rule, count, created, created + hours(1));
        EXPECT_EQ(count, c.after);
        EXPECT_EQ(r.counted, c.after != c.start);
    }
}

TEST(AdViewCountsTest, NothingCountsAfter24HoursOrWithoutACreateTime) {
    fg::TimePoint created = std::chrono::system_clock::now();
    int count = 2;
    // The window includes its end: a view at exactly 24 hours takes the count from 2 to 3 and
    // yields the event, while one minute later nothing counts.
    EXPECT_TRUE(CountAdView(RewardedViewRule(), count, created, created + hours(24)).event);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(CountAdView(RewardedViewRule(), count, created, created + hours(24) + minutes(1)).counted);
    EXPECT_FALSE(CountAdView(RewardedViewRule(), count, std::nullopt, created).counted);
    EXPECT_EQ(count, 3);
}

struct FacadeFixture : ::testing::Test {
    fg::Scene scene;
    SDKManager* sdk = nullptr;
    int rewardCount = 0;
    int interstitialCount = 0;
    int saves = 0;
    std::string createTimeText = "2026-12-22T10:00:00";
    std::vector<std::string> namedEvents;

    void SetUp() override {
        fg::log::SetConsole(false);
        fg::GameObject* object = scene.CreateObject("SDKManager");
        // The SDK is off, so the wrapper answers requests at once and these tests need neither a
        // network nor a scheduler. It sits on the same object as the facade, where Init finds it.
        object->AddComponent<MaxSDKManager>()->enableSDK = false;
        sdk = object->AddComponent<SDKManager>();
        // The record hands out pointers to the fixture's counters, so the facade's changes can be
        // read directly in the tests.
        sdk->adViewRecord.rewardVideoShowCount = [this] { return &rewardCount; };
        sdk->adViewRecord.intersitialShowCount = [this] { return &interstitialCount; };
        sdk->adViewRecord.createTime = [this] { return createTimeText; };
        sdk->adViewRecord.save = [this] { ++saves; };
        sdk->sendNamedEvent = [this](const std::string& e) { namedEvents.push_back(e); };
        // The clock is fixed ten hours after the create time, inside the 24 hour window, so the
        // result does not depend on the day the tests run.
        sdk->now = [] { return *fg::ParseLocal("2026-12-22T20:00:00"); };
    }
    void TearDown() override { fg::log::SetConsole(true); }
};

TEST_F(FacadeFixture, InitTurnsAdsOnAndFindsTheWrapper) {
    sdk->Init();
    EXPECT_EQ(SDKManager::Ins, sdk);
    EXPECT_TRUE(sdk->enableADS);
    ASSERT_NE(sdk->maxSDKManager, nullptr);
    ASSERT_TRUE(sdk->createTime);
    // With the SDK off, the wrapper pays at once; a paid view through the facade is not a counted view.
    bool paid = false;
    EXPECT_TRUE(sdk->ShowRewardedAds([&] { paid = true; }));
    EXPECT_TRUE(paid);
    EXPECT_EQ(rewardCount, 0);
}

TEST_F(FacadeFixture, AdsOffRunsEveryCallbackAtOnce) {
    sdk->Init();
    sdk->enableADS = false;
    // Turning the SDK on in the wrapper proves that the facade answers by itself when ads are off.
    sdk->maxSDKManager->enableSDK = true;  // would need a ready ad
    int runs = 0;
    // The failure callback adds 10, so a final sum of 2 shows that only the reward and the
    // interstitial callback ran, once each.
    EXPECT_TRUE(sdk->ShowRewardedAds([&] { ++runs; }, [&] { runs += 10; }, nullptr));
    EXPECT_TRUE(sdk->ShowInterstitialAds([&] { ++runs; }));
    EXPECT_TRUE(sdk->ShowInterstitialAds());
    EXPECT_EQ(runs, 2);
}

TEST_F(FacadeFixture, CountedViewsSaveTheRecordAndSendTheirEvents) {
    sdk->Init();
    fg::log::Capture log;
    for (int i = 0; i < 3; ++i) sdk->Fire_ShowRewardVideoEvent();
    EXPECT_EQ(rewardCount, 3);
    // Each counted view saves, not just the one that reaches an event.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(namedEvents, std::vector<std::string>{"click_reward_ads_3times_in24hours"});
    EXPECT_TRUE(log.HasInfo("click_reward_ads_3times_in24hours"));

    // The wrapper's counting hook leads here.
    sdk->maxSDKManager->onInterstitialViewCounted();
    EXPECT_EQ(interstitialCount, 1);

    createTimeText = "not a time";
    // The create time is parsed here and kept, so changing the text has no effect until this call.
    // An unreadable text leaves no create time.
    sdk->ParseCreateTime();
    EXPECT_TRUE(log.HasError("unreadable"));
    sdk->Fire_ShowRewardVideoEvent();
    // The count of 3 is below the rewarded limit of 6, so the missing create time alone stops this
    // view from counting.
    EXPECT_EQ(rewardCount, 3);
}

}  // namespace
}  // namespace ferngrit
