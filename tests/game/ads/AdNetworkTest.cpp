// The ad network of our own and the SDK wrapper on top of it: loading, retries, showing, the reports and the
// callbacks they turn into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/MaxSDKManager.h"

namespace ferngrit {
namespace {

// Drives the house ad network and its wrapper with simulated frames, so minutes of waiting and
// retrying need no real waiting. A test sets the options, calls Start to build both objects, then
// alternates Run with requests and checks readiness, callbacks, view counts and log lines.
// Requests go down from the wrapper to the network, and results come back as reports on the
// network's events, which the wrapper turns into callbacks; tests run a few frames to let them
// arrive. The options are handed over when the network is built, so they must be set before Start.
// The last two tests use the network without the wrapper.
constexpr float kFrame = 0.05f;

// The second card is a copy of the first with rewarded turned off, so rewarded loads can only take
// "skins" while interstitials alternate between the two.
// TestScreenListsUnitsWithReadinessAndReports relies on this order.
HouseAdCatalogue TwoCards() {
    HouseAdCatalogue c;
    HouseAd a;
    a.id = "skins";
    a.titleEN = "New skins";
    a.titleCN = "新皮肤";
    HouseAd b = a;
    b.id = "wheel";
    b.rewarded = false;
    c.ads = {a, b};
    return c;
}

// A wrapper on the house network, driven by one frame loop.
struct AdsFixture : ::testing::Test {
    // Declared first because the scheduler and the network are built on it and must be destroyed
    // before it.
    fg::FrameLoop loop;
    fg::Scheduler scheduler{loop};
    fg::Scene scene;
    HouseAdOptions options;
    std::unique_ptr<HouseAdNetwork> network;
    MaxSDKManager* max = nullptr;
    int rewardedViews = 0;
    int interstitialViews = 0;

    // Log captures still receive lines while the console is off, so the tests can check the log
    // without printing it.
    void SetUp() override { fg::log::SetConsole(false); }
    void TearDown() override { fg::log::SetConsole(true); }

    // Everything the wrapper needs is set before Init, because Init starts the first loads. With
    // enableSDK false the network exists but is never initialized.
    void Start(bool enableSDK = true) {
        network = std::make_unique<HouseAdNetwork>(loop, options, TwoCards());
        max = scene.CreateObject("MaxSDKManager")->AddComponent<MaxSDKManager>();
        max->enableSDK = enableSDK;
        max->RewardedAdsKey = "0123456789abcdef";
        max->InterstitialsKey = "fedcba9876543210";
        max->SetNetwork(network.get());
        max->SetScheduler(&scheduler);
        max->onRewardedViewCounted = [this] { ++rewardedViews; };
        max->onInterstitialViewCounted = [this] { ++interstitialViews; };
        max->Init();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so float error cannot drop one: 0.3 s
        // gives 0.3 / 0.05 + 0.5 = 6.5, hence 6 frames.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) loop.Frame(kFrame);
    }
    bool RewardedReady() { return network->IsRewardedAdReady(max->RewardedAdsKey); }
    bool InterstitialReady() { return network->IsInterstitialReady(max->InterstitialsKey); }
};

TEST_F(AdsFixture, InitLoadsBothKindsAfterTheLoadDelay) {
    options.loadDelay = 0.5f;
    fg::log::Capture log;
    Start();
    EXPECT_TRUE(log.HasInfo("广告SDK开始初始化"));
    Run(0.3f);
    EXPECT_FALSE(RewardedReady());
    EXPECT_TRUE(log.HasInfo("广告SDK初始化完成"));
    // The loads take 0.5 s, so 0.3 s in total is too early and 0.7 s is late enough, with a margin
    // of several frames on both sides.
    Run(0.4f);
    EXPECT_TRUE(RewardedReady());
    EXPECT_TRUE(InterstitialReady());
}

// The wait doubles from 2 s and stays at 64 s from the sixth retry on. With a fill rate of 0 no
// load succeeds, so the attempt counter never resets during the first run.
TEST_F(AdsFixture, FailedLoadsAreRetriedAfterGrowingDelays) {
    options.loadDelay = 0;
    options.fillRate = 0;
    Start();
    std::vector<double> failures;
    // Subscribing after Start still catches the first failure, because even with no load delay the
    // report comes from a later frame.
    network->Rewarded.OnAdLoadFailedEvent.Subscribe([&] { failures.push_back(loop.Time().unscaledTime); });
    Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 1);
    // The eight waits add up to 254 s and the run lasts 255 s, so there is one initial failure
    // plus eight retries, and the ninth retry is still pending.
    ASSERT_EQ(failures.size(), 9u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 2 * kFrame) << i;
    EXPECT_EQ(max->retryAttempt_RewardedAds, 9);
    EXPECT_EQ(max->retryAttempt_InterstitialAds, 9);

    // A fill starts the sequence again.
    auto o = network->Options();
    o.fillRate = 1;
    network->SetOptions(o);
    // The pending retry is at most 64 s away, so this run is sure to reach it with the new fill
    // rate.
    Run(64.5f);
    EXPECT_TRUE(RewardedReady());
    EXPECT_EQ(max->retryAttempt_RewardedAds, 0);
}

TEST_F(AdsFixture, RewardedAdWatchedToTheEndPaysOnce) {
    options.rewardedSeconds = 5;
    Start();
    Run(1);
    ASSERT_TRUE(RewardedReady());
    // A scale other than 1 shows that closing the ad restores the value from before the show, not
    // a fixed 1.
    loop.SetTimeScale(0.5f);
    int rewards = 0, fails = 0, hides = 0;
    fg::log::Capture log;
    EXPECT_TRUE(max->ShowRewardedAds([&] { ++rewards; }, [&] { ++fails; }, [&] { ++hides; }));
    EXPECT_TRUE(network->IsShowingOverlay());
    EXPECT_EQ(loop.TimeScale(), 0);  // the game does not advance under the ad
    Run(4.8f);
    EXPECT_EQ(rewards, 0);
    // The countdown moves on while the time scale is 0, so it must use unscaled time. After 4.8 of
    // 5 s, 0.2 s is left; the tolerance allows for one frame.
    EXPECT_NEAR(network->SecondsLeft(), 0.2f, 0.06f);
    Run(0.3f);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.HasInfo("收到广告奖励回调"));
    EXPECT_TRUE(network->IsShowingOverlay());  // the close button is offered
    EXPECT_TRUE(network->Close());
    Run(0.1f);
    EXPECT_EQ(loop.TimeScale(), 0.5f);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(rewardedViews, 1);
    EXPECT_TRUE(log.HasInfo("收到广告隐藏回调"));
    // A second reward report for the same view neither pays nor counts.
    network->Rewarded.OnAdReceivedRewardEvent.OnNext(AdRewardReport{});
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(rewardedViews, 1);
    Run(1);
    EXPECT_TRUE(RewardedReady());  // a new one was loaded after the close
}

TEST_F(AdsFixture, RewardedAdClosedEarlyPaysNothing) {
    Start();
    Run(1);
    int rewards = 0, hides = 0;
    fg::log::Capture log;
    ASSERT_TRUE(max->ShowRewardedAds([&] { ++rewards; }, nullptr, [&] { ++hides; }));
    Run(2);
    EXPECT_TRUE(network->CanClose());
    EXPECT_TRUE(network->Close());
    // The long run after the close shows that the abandoned ad does not pay later.
    Run(10);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(rewardedViews, 0);
    EXPECT_FALSE(log.HasLine("收到广告奖励回调"));
    EXPECT_TRUE(log.HasInfo("收到广告隐藏回调"));
    EXPECT_EQ(loop.TimeScale(), 1);
}

TEST_F(AdsFixture, NoAdReadyReturnsFalseAndStoresNothing) {
    options.loadDelay = 3;
    Start();
    int runs = 0;
    EXPECT_FALSE(max->ShowRewardedAds([&] { ++runs; }, [&] { ++runs; }, [&] { ++runs; }));
    EXPECT_FALSE(max->ShowInterstitialAds([&] { ++runs; }));
    // A refused request must leave no callback behind, or the next ad's reports would run it. The
    // hidden report sent by hand below would expose a stored one.
    EXPECT_FALSE(max->rewardedAdsCallBack || max->rewardedAdsFailCallBack || max->rewardedAdsHideCallBack ||
                 max->interstitialAdsCallBack);
    Run(4);
    network->Interstitial.OnAdHiddenEvent.OnNext(AdInfo{});
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(network->IsShowingOverlay());
}

TEST_F(AdsFixture, WithoutTheSdkEveryRequestSucceedsAtOnce) {
    Start(false);
    EXPECT_FALSE(network->IsInitialized());
    bool returned = false, rewardBeforeReturn = false, interstitialBeforeReturn = false;
    // The callback runs inside the call, before the result is assigned, so it still sees returned
    // as false. That is why returned is reset before the interstitial request.
    returned = max->ShowRewardedAds([&] { rewardBeforeReturn = !returned; }, nullptr, nullptr);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(rewardBeforeReturn);
    returned = false;
    returned = max->ShowInterstitialAds([&] { interstitialBeforeReturn = !returned; });
    EXPECT_TRUE(returned);
    EXPECT_TRUE(interstitialBeforeReturn);
    EXPECT_TRUE(max->ShowInterstitialAds(nullptr));
    Run(2);
    EXPECT_TRUE(network->Units().empty());  // no SDK call was ever made
    EXPECT_FALSE(network->IsShowingOverlay());
}

TEST_F(AdsFixture, InterstitialWithoutCallbackKeepsTheEarlierOne) {
    options.interstitialCloseSeconds = 2;
    Start();
    Run(1);
    int earlier = 0;
    // A rewarded ad on screen makes the interstitial fail to display; its callback stays stored.
    ASSERT_TRUE(max->ShowRewardedAds(nullptr, nullptr, nullptr));
    // The result is true because an interstitial is loaded; that it cannot be displayed is
    // reported later and does not change the return value.
    ASSERT_TRUE(max->ShowInterstitialAds([&] { ++earlier; }));
    Run(0.2f);
    EXPECT_EQ(network->Current()->kind, AdKind::Rewarded);
    ASSERT_TRUE(network->Close());
    Run(1);
    EXPECT_EQ(earlier, 0);
    ASSERT_TRUE(InterstitialReady());

    // Passing no callback leaves the stored one in place, so it runs when this ad is hidden. The
    // earlier failed display was not counted as a view, which is why the count below is 1.
    ASSERT_TRUE(max->ShowInterstitialAds(nullptr));
    ASSERT_EQ(network->Current()->kind, AdKind::Interstitial);
    Run(1.5f);
    EXPECT_FALSE(network->CanClose());
    EXPECT_FALSE(network->Close());
    // Together with the 1.5 s before, this makes 2.1 s, just past the 2 s after which the ad may
    // be closed.
    Run(0.6f);
    EXPECT_TRUE(network->Close());
    Run(0.1f);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(interstitialViews, 1);
    EXPECT_FALSE(max->interstitialAdsCallBack);
    Run(1);
    EXPECT_TRUE(InterstitialReady());
}

TEST_F(AdsFixture, DisplayFailureRunsTheFailureCallbackAndReloads) {
    Start();
    Run(1);
    // An interstitial on screen: the rewarded one fails to display.
    ASSERT_TRUE(max->ShowInterstitialAds(nullptr));
    int rewards = 0, fails = 0;
    fg::log::Capture log;
    // True means the request was accepted. The failure arrives as a report and runs the second
    // callback, never the reward.
    ASSERT_TRUE(max->ShowRewardedAds([&] { ++rewards; }, [&] { ++fails; }, nullptr));
    Run(0.1f);
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(log.HasWarning("收到广告展示失败回调"));
    EXPECT_TRUE(RewardedReady());  // the ad that could not show is still there
}

TEST_F(AdsFixture, TestScreenListsUnitsWithReadinessAndReports) {
    options.loadDelay = 0.2f;
    Start();
    Run(0.5f);
    max->ShowMediationDebugger();
    ASSERT_TRUE(network->IsShowingOverlay());
    EXPECT_EQ(network->Current()->what, HouseAdNetwork::OnScreen::What::TestScreen);
    EXPECT_EQ(loop.TimeScale(), 0);
    auto units = network->Units();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].kind, AdKind::Rewarded);
    EXPECT_EQ(units[0].adUnitIdentifier, "0123456789abcdef");
    EXPECT_EQ(units[0].state, HouseAdNetwork::UnitState::Ready);
    ASSERT_EQ(units[0].reports.size(), 1u);
    EXPECT_NE(units[0].reports.back().find("loaded skins"), std::string::npos);
    // Interstitials take the cards that serve them, in turn.
    EXPECT_NE(units[1].reports.back().find("loaded skins"), std::string::npos);
    EXPECT_TRUE(network->Close());
    EXPECT_EQ(loop.TimeScale(), 1);
    ASSERT_TRUE(max->ShowInterstitialAds(nullptr));
    Run(2.1f);
    network->Close();
    Run(0.5f);
    // The first interstitial load took "skins", so the reload after closing takes the next card,
    // "wheel".
    EXPECT_NE(network->Units()[1].reports.back().find("loaded wheel"), std::string::npos);
}

TEST_F(AdsFixture, FillRateDecidesLoads) {
    options.loadDelay = 0;
    options.fillRate = 0.5f;
    network = std::make_unique<HouseAdNetwork>(loop, options, TwoCards());
    int loaded = 0, failed = 0;
    network->Rewarded.OnAdLoadedEvent.Subscribe([&] { ++loaded; });
    network->Rewarded.OnAdLoadFailedEvent.Subscribe([&] { ++failed; });
    // Each round makes one load and gives it two frames to report. A loaded ad is shown and closed
    // at once, so that the unit is empty for the next load. Without the wrapper, no retry or
    // reload adds to the 400.
    for (int i = 0; i < 400; ++i) {
        network->LoadRewardedAd("u");
        loop.Frame(kFrame);
        loop.Frame(kFrame);
        if (network->IsRewardedAdReady("u")) {
            network->ShowRewardedAd("u");
            network->Close();
        }
    }
    loop.Frame(kFrame);
    EXPECT_EQ(loaded + failed, 400);
    // An even chance gives about 200 of each. For independent draws the standard deviation is 10,
    // so 140 is six deviations away and a chance failure is very unlikely.
    EXPECT_GT(loaded, 140);
    EXPECT_GT(failed, 140);
}

TEST_F(AdsFixture, EmptyCatalogueNeverFills) {
    options.loadDelay = 0;
    network = std::make_unique<HouseAdNetwork>(loop, options, HouseAdCatalogue{});
    std::string error;
    network->Interstitial.OnAdLoadFailedEvent.Subscribe(
        [&](const AdLoadFailedReport& r) { error = r.error.message; });
    network->LoadInterstitial("u");
    loop.Frame(kFrame);
    loop.Frame(kFrame);
    EXPECT_FALSE(network->IsInterstitialReady("u"));
    EXPECT_EQ(error, "no house ad of this kind");
}

}  // namespace
}  // namespace ferngrit
