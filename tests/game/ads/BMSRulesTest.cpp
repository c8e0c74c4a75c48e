// When the ad policy asks for interstitials and double rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Scheduler.h"
#include "engine/rx/Subject.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/BMSService.h"
#include "game/progress/UserDataService.h"

namespace ferngrit {
namespace {

// Checks the rules by which BMSService decides when to ask for an interstitial and when a reward
// is doubled. The static rules are swept over levels 1 to `upTo` and compared as lists of levels.
// Most instance tests wire the service's links to plain functions, call OnStart and then drive a
// FrameLoop, so the sandbox countdown runs on simulated seconds. Requests are counted at once,
// while their callbacks are held until the test closes the ads. The last test supplies the level
// and game state through peer services instead of links.
std::vector<int> LevelsWhere(bool (*rule)(const BMSConfig&, int), const BMSConfig& config, int upTo) {
    std::vector<int> levels;
    for (int level = 1; level <= upTo; ++level)
        if (rule(config, level)) levels.push_back(level);
    return levels;
}

// With the setting at 5 the expected levels 1, 2, 3 and 6 are the divisors of 6, one more than the
// setting; 4 and 5 do not divide 6 and stay out.
TEST(BMSRulesTest, LevelEndInterstitialTakesTheLevelAsTheDivisor) {
    BMSConfig config;
    EXPECT_EQ(LevelsWhere(&BMSService::LevelCompleteWantsInterstitial, config, 30), (std::vector<int>{1, 2}));
    config.LevelCompenteAD = 5;
    EXPECT_EQ(LevelsWhere(&BMSService::LevelCompleteWantsInterstitial, config, 30),
              (std::vector<int>{1, 2, 3, 6}));
    // Zero switches the occasion off altogether, even for level 1, which divides every number.
    config.LevelCompenteAD = 0;
    EXPECT_TRUE(LevelsWhere(&BMSService::LevelCompleteWantsInterstitial, config, 30).empty());
    config.LevelCompenteAD = 5;
    // The level is the divisor, so level 0 has to be refused rather than divided by.
    EXPECT_FALSE(BMSService::LevelCompleteWantsInterstitial(config, 0));
}

// The gate holds the first level and the step: {4, 3} gives 4, 7 and 10, and the next one, 13,
// lies past the sweep's end at 12. A zero or negative step gives no level at all.
TEST(BMSRulesTest, DoubleRewardFollowsFirstLevelAndStep) {
    struct Case {
        std::array<int, 2> gate;
        std::vector<int> levels;
    } cases[] = {
        {{4, 0}, {}},
        {{4, 1}, {4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{4, 3}, {4, 7, 10}},
        {{4, -2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.gate[0] << ", " << c.gate[1] << "]");
        BMSConfig config;
        config.Video1gateAD = c.gate;
        EXPECT_EQ(LevelsWhere(&BMSService::IsDoubleReward, config, 12), c.levels);
    }
}

// A policy service wired to plain functions: the level, the game state and the ad facade.
struct PolicyFixture {
    fg::FrameLoop loop;
    fg::Scheduler scheduler{loop};
    fg::Subject<eGameState> stateChanged;
    int level = 1;
    bool sandBox = true;
    bool processing = false;
    std::vector<std::string> events;
    int interstitialRequests = 0;
    std::vector<BMSService::CallBack> pending;
    // Declared last and so destroyed first, while the loop, scheduler and subject it is linked to
    // still exist.
    BMSService service;

    // The links capture `this`, so the fixture must stay where it was built. They read the fields
    // on every call, which lets a test change the level or state after OnStart.
    explicit PolicyFixture(BMSConfig config) {
        service.bmsConfig = config;
        service.links.level = [this] { return level; };
        service.links.isSandBox = [this] { return sandBox; };
        service.links.isProcessing = [this] { return processing; };
        service.links.gameStateChanged = stateChanged.AsObservable();
        service.links.scheduler = &scheduler;
        service.links.gaEvent = [this](const std::string& e) { events.push_back(e); };
        service.links.showInterstitialAds = [this](BMSService::CallBack cb) {
            ++interstitialRequests;
            pending.push_back(std::move(cb));
            return true;
        };
    }
    void SetProcessing(bool on) {
        // The flag changes before the notice goes out, so a subscriber that asks isProcessing sees
        // the new state.
        processing = on;
        stateChanged.OnNext(on ? eGameState::Processing : eGameState::Finished);
    }
    void Seconds(int n) {
        // Four frames of 0.25 make one second. A quarter is exact in binary, so no rounding error
        // can shift a tick.
        for (int i = 0; i < n * 4; ++i) loop.Frame(0.25f);
    }
    // Plays the closing of the ads requested so far. Empty callbacks are skipped, and a callback
    // run here must not request another ad, because that would grow the list being walked.
    void CloseAll() {
        for (auto& cb : pending)
            if (cb) cb();
        pending.clear();
    }
};

TEST(BMSRulesTest, SandBoxTimerAtOneRequestsEverySecondOfPlay) {
    BMSConfig config;
    config.SandBoxAD = 1;
    PolicyFixture f(config);
    f.service.OnStart();
    f.Seconds(3);
    EXPECT_EQ(f.interstitialRequests, 0);  // not playing yet
    f.SetProcessing(true);
    f.Seconds(4);
    EXPECT_EQ(f.interstitialRequests, 4);
    f.CloseAll();
    // Each of the four callbacks logs one event when its ad closes.
    EXPECT_EQ(f.events, std::vector<std::string>(4, "AD_SandBoxInterval"));
    // Play goes on here, so leaving the sandbox is enough to stop the requests.
    f.sandBox = false;
    f.Seconds(2);
    EXPECT_EQ(f.interstitialRequests, 4);
}

TEST(BMSRulesTest, SandBoxTimerRestartsWhenPlayStops) {
    BMSConfig config;
    config.SandBoxAD = 5;
    PolicyFixture f(config);
    f.service.OnStart();
    f.SetProcessing(true);
    f.Seconds(4);
    EXPECT_EQ(f.interstitialRequests, 0);
    // Four of the five seconds are used up; stopping now must bring back the full 5 instead of
    // keeping the 1 that is left.
    EXPECT_EQ(f.service.showInterstitialInterval, 1);
    f.SetProcessing(false);  // e.g. the hero died
    EXPECT_EQ(f.service.showInterstitialInterval, 5);
    f.SetProcessing(true);
    f.Seconds(4);
    EXPECT_EQ(f.interstitialRequests, 0);
    f.Seconds(1);
    EXPECT_EQ(f.interstitialRequests, 1);
    EXPECT_EQ(f.service.showInterstitialInterval, 5);
    // A paused game (time scale 0) does not count.
    f.loop.SetTimeScale(0);
    f.Seconds(20);
    EXPECT_EQ(f.interstitialRequests, 1);
}

TEST(BMSRulesTest, InterstitialZeroSilencesEveryOccasionButNotTheDoubleReward) {
    BMSConfig config;
    config.Interstitial = 0;
    config.SandBoxAD = 1;
    config.LevelCompenteAD = 5;
    config.Video1gateAD = {4, 1};
    PolicyFixture f(config);
    f.service.OnStart();
    f.SetProcessing(true);
    f.Seconds(3);
    // These are the levels at which a setting of 5 would ask, so the silence can come from
    // Interstitial alone.
    for (int level : {1, 2, 3, 6}) {
        f.level = level;
        f.service.BMSCtrlLevelCompleteShowInterstitial([] {});
    }
    f.service.BMSCtrlEnterSandBoxShowInterstitial();
    EXPECT_EQ(f.interstitialRequests, 0);
    f.level = 5;
    EXPECT_TRUE(f.service.BMSCtrlFinshedIsDoubleReward());
}

TEST(BMSRulesTest, OccasionsPassTheirCallbacks) {
    PolicyFixture f{BMSConfig{}};
    int successes = 0;
    f.level = 2;
    f.service.BMSCtrlLevelCompleteShowInterstitial([&] { ++successes; });
    // Under the default settings level 2 asks and level 3 does not, so the second callback is
    // dropped without being run.
    f.level = 3;
    f.service.BMSCtrlLevelCompleteShowInterstitial([&] { ++successes; });
    f.service.BMSCtrlEnterSandBoxShowInterstitial();
    EXPECT_EQ(f.interstitialRequests, 2);
    f.CloseAll();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"AD_EnterSandBox"}));
    f.level = 7;
    EXPECT_FALSE(f.service.BMSCtrlFinshedIsDoubleReward());  // [4, 0] by default
}

TEST(BMSRulesTest, OnStartTakesLevelAndGameStateFromThePeers) {
    fg::FrameLoop loop;
    fg::Scheduler scheduler{loop};
    GameService game;
    UserDataService users;
    users.userData.level = 6;
    int requests = 0;
    BMSService s;
    s.bmsConfig.LevelCompenteAD = 5;
    s.bmsConfig.SandBoxAD = 2;
    s.gameService = &game;
    s.userDataService = &users;
    s.links.scheduler = &scheduler;
    s.links.showInterstitialAds = [&](BMSService::CallBack) { return ++requests > 0; };
    s.OnStart();
    s.BMSCtrlLevelCompleteShowInterstitial(nullptr);
    EXPECT_EQ(requests, 1);
    // The level is read anew at each level end: 6 divides 6 and asked, 4 does not and adds no
    // request.
    users.userData.level = 4;
    s.BMSCtrlLevelCompleteShowInterstitial(nullptr);
    EXPECT_EQ(requests, 1);

    game.isSandBox = true;
    // The state is set without a notice, so the countdown has to look it up by itself. In three
    // seconds with an interval of 2 it asks once, restarts at 2 and stands at 1.
    game.gameState = eGameState::Processing;
    for (int i = 0; i < 4 * 3; ++i) loop.Frame(0.25f);
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(s.showInterstitialInterval, 1);
    game.gameState = eGameState::Finished;
    game.gameStateChange.OnNext(eGameState::Finished);
    EXPECT_EQ(s.showInterstitialInterval, 2);
}

}  // namespace
}  // namespace ferngrit
