#pragma once
// The remote ad policy service: fetches the policy once at start and answers from it when interstitials
// are shown and when a won level offers a double reward.
//
// The request is started and polled (a server that never answers would otherwise freeze the first frames
// for the whole time limit; a browser cannot wait at all): Init starts it, each frame looks whether the
// answer is in, and only then, on the main thread, is the policy taken and the service done. The defaults
// hold until then.
#include <functional>
#include <optional>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subscription.h"
#include "game/ads/BMSConfig.h"
#include "game/flow/GameService.h"
#include "game/shell/ServiceBase.h"

namespace fg {
class Scheduler;
class Settings;
}  // namespace fg

namespace ferngrit {

class BMSService : public ServiceBase {
    FG_SERVICE(BMSService)

  public:
    using CallBack = std::function<void()>;

    // What the policy needs of the rest of the game. OnStart fills what is still empty from the peers
    // (GameService, UserDataService), the ad facade (SDKManager::Ins), the analytics half
    // (SDKAnalytics::Ins) and the context's scheduler; tests set plain functions.
    struct Links {
        std::function<int()> level;                                  // the player's current level
        std::function<bool()> isSandBox;                             // the game is in sandbox mode
        std::function<bool()> isProcessing;                          // the game state is Processing
        std::optional<fg::Observable<eGameState>> gameStateChanged;  // every change of the game state
        std::function<bool(CallBack)> showInterstitialAds;           // the facade's ShowInterstitialAds
        std::function<void(const std::string&)> gaEvent;             // the facade's GAEvent
        fg::Scheduler* scheduler = nullptr;                          // the sandbox timer's clock (scaled)
    };

    static constexpr double kConnectSeconds = 2;
    static constexpr double kTotalSeconds = 4;
    static constexpr size_t kMaxReplyBytes = 64 * 1024;
    // The loading screen waits for the policy this long at most (seconds of frame time), whatever the
    // request's own limit; an answer after that applies when it arrives.
    static constexpr double kMostLoadingWait = 3;

    BMSService() = default;
    // Stops polling; a request still running is waited for (at most its time limit).
    ~BMSService() override {
        poll_.Dispose();
        loadWait_.Dispose();
    }

    std::string BMS_URL;
    BMSConfig bmsConfig;
    int showInterstitialInterval = 0;
    GameService* gameService = nullptr;
    UserDataService* userDataService = nullptr;
    Links links;

    // policy_url, policy_connect_timeout and policy_total_timeout; the reply limit stays 64 KB. Init reads
    // them from the context's settings when this was not called.
    void ReadSettings(const fg::Settings& settings);

    // Starts fetching the policy; the defaults hold until an answer, and stay when there is no policy URL
    // or the fetch fails.
    void Init() override;
    // Takes the answer once it is in (waiting up to `waitSeconds` for it); true when the service is done.
    // Runs every frame from Init on; tests without a frame loop call it directly.
    bool PollFetch(double waitSeconds = 0);
    bool Fetching() const { return fetch_.Pending(); }
    // Starts the sandbox timer when the policy asks for it.
    void OnStart() override;

    void BMSCtrlLevelCompleteShowInterstitial(CallBack success);
    void BMSCtrlEnterSandBoxShowInterstitial();
    bool BMSCtrlFinshedIsDoubleReward() const;

    // The rules on their own.
    static bool LevelCompleteWantsInterstitial(const BMSConfig& config, int level);
    static bool EnterSandBoxWantsInterstitial(const BMSConfig& config);
    static bool IsDoubleReward(const BMSConfig& config, int level);

    const std::string& PolicyBaseUrl() const { return baseUrl_; }
    const BMSFetchLimits& Limits() const { return limits_; }

  private:
    void SandBoxTick();
    // The sandbox timer as the policy now asks for it (again when a late answer changes the policy).
    void StartSandBoxTimer();

    void FillLinks();
    void TakeResult(const BMSFetchResult& result);

    bool settingsRead_ = false;
    std::string baseUrl_;
    BMSFetchLimits limits_{kConnectSeconds, kTotalSeconds, kMaxReplyBytes, {}, {}};
    fg::SubscriptionGroup subscriptions_;
    fg::HttpRequest fetch_;
    fg::Subscription poll_;
    fg::Subscription loadWait_;
    bool started_ = false;
};

}  // namespace ferngrit
