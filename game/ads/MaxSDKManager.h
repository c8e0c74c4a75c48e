#pragma once
// The wrapper of the ad-mediation SDK: initialises it, keeps one rewarded ad and one interstitial loaded,
// retries failed loads after 2, 4, 8, 16, 32, 64, 64 ... seconds, shows an ad on request and turns the
// SDK's reports into the caller's callbacks. The game reaches it through SDKManager.
//
// The SDK is the scene service AdNetwork when one is set; otherwise Init builds the house network
// (HouseAdSetup) from the engine and sets it as that service.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"
#include "game/ads/AdNetwork.h"

namespace fg {
class Scheduler;
class Settings;
}  // namespace fg

namespace ferngrit {

class MaxSDKManager : public fg::Component {
    FG_COMPONENT(MaxSDKManager)

  public:
    using AdCallBack = std::function<void()>;

    MaxSDKManager() = default;
    // Copies the editor fields only (a template's copy); callbacks, counts and the SDK stay behind.
    MaxSDKManager(const MaxSDKManager& other);
    MaxSDKManager& operator=(const MaxSDKManager&) = delete;

    // "enableSDK".
    void Read(const fg::FieldReader& reader) override;

    // Tests and the engine-less setups: the SDK, the timer source and the keys, before Init.
    void SetNetwork(AdNetwork* network) { network_ = network; }
    void SetScheduler(fg::Scheduler* scheduler) { scheduler_ = scheduler; }
    // The key and the two ad-unit identifiers from max_sdk_key, rewarded_ad_unit, interstitial_ad_unit.
    void ReadKeys(const fg::Settings& settings);

    void Init();
    void OnDestroy() override;

    bool ShowRewardedAds(AdCallBack callBack, AdCallBack failCallBack, AdCallBack hideCallBack);
    bool ShowInterstitialAds(AdCallBack callBack);
    void LoadRewardedAd();
    void LoadInterstitial();
    // Opens the SDK's own mediation test screen.
    void ShowMediationDebugger();

    AdNetwork* Network() const { return network_; }
    // Called when a stored callback ran after a reward or an interstitial close (SDKManager counts views).
    std::function<void()> onRewardedViewCounted;
    std::function<void()> onInterstitialViewCounted;

    std::string maxSDKKey;
    std::string RewardedAdsKey;
    std::string InterstitialsKey;
    bool enableSDK = true;
    AdCallBack rewardedAdsCallBack;
    AdCallBack rewardedAdsFailCallBack;
    AdCallBack rewardedAdsHideCallBack;
    AdCallBack interstitialAdsCallBack;
    int retryAttempt_RewardedAds = 0;
    int retryAttempt_InterstitialAds = 0;

    // Seconds before the next load after `retryAttempt` consecutive failures: 2 ^ min(6, retryAttempt).
    static double RetryDelay(int retryAttempt);

  private:
    void RegisterRewardedHandlers();
    void RegisterInterstitialHandlers();
    void RetryLater(bool rewarded, int retryAttempt);

    AdNetwork* network_ = nullptr;
    std::shared_ptr<AdNetwork> ownedNetwork_;
    fg::Scheduler* scheduler_ = nullptr;
    bool keysRead_ = false;
    bool initDone_ = false;
    fg::SubscriptionGroup subscriptions_;
};

}  // namespace ferngrit
