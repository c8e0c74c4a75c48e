/*
 * Keeps one ad of each kind on request from a network and routes that network's events to
 * callbacks stored by the caller. Init finds or builds the network, subscribes, then starts the
 * first loads; after that the events drive the cycle, with a hidden or undisplayable ad leading to
 * a new load and a failed load to a timed retry. Each kind has its own failure count and
 * callbacks. Subscriptions and retry timers sit in one group, which OnDestroy disposes.
 */
#include "game/ads/MaxSDKManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/Scheduler.h"
#include "game/ads/HouseAdSetup.h"

namespace ferngrit {

namespace {

// Runs a stored callback once: it is cleared before it runs, so a callback that stores a new one keeps it.
bool RunAndClear(MaxSDKManager::AdCallBack& stored) {
    if (!stored) return false;
    auto callBack = std::move(stored);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // a second report might run it again.
    stored = nullptr;
    callBack();
    return true;
}

}  // namespace

// The network, the scheduler and the keys-read mark are carried over, but ownership of the
// network, the subscriptions and the init mark are not, so a copy needs its own Init.
MaxSDKManager::MaxSDKManager(const MaxSDKManager& other)
    : fg::Component(other),
      maxSDKKey(other.maxSDKKey),
      RewardedAdsKey(other.RewardedAdsKey),
      InterstitialsKey(other.InterstitialsKey),
      enableSDK(other.enableSDK),
      network_(other.network_),
      scheduler_(other.scheduler_),
      keysRead_(other.keysRead_) {}

void MaxSDKManager::Read(const fg::FieldReader& reader) {
    reader.Get("enableSDK", enableSDK);
}

void MaxSDKManager::ReadKeys(const fg::Settings& settings) {
    maxSDKKey = settings.GetString("max_sdk_key");
    RewardedAdsKey = settings.GetString("rewarded_ad_unit");
    InterstitialsKey = settings.GetString("interstitial_ad_unit");
    // Tells Init that the keys are in place, so it does not overwrite them from the engine's
    // settings.
    keysRead_ = true;
}

double MaxSDKManager::RetryDelay(int retryAttempt) {
    // Callers pass the count already raised, so the first failure waits 2 seconds, the third 8,
    // and the sixth and all later ones 64.
    return std::pow(2.0, std::clamp(retryAttempt, 0, 6));
}

void MaxSDKManager::Init() {
    if (initDone_) return;
    // Set before the early exits, so a call that ended with the SDK off or no network is not
    // repeated by a later one.
    initDone_ = true;
    // The manager lives for the whole run: nothing to keep across scene loads here.
    if (!enableSDK) return;

    fg::Scene* s = scene();
    fg::Engine* engine = s ? s->Service<fg::Engine>() : nullptr;
    // What was set beforehand wins; the scene's services only fill the gaps.
    if (!keysRead_ && engine) ReadKeys(engine->settings());
    if (!scheduler_ && s) scheduler_ = s->Service<fg::Scheduler>();
    if (!network_ && s) network_ = s->Service<AdNetwork>();
    if (!network_ && engine) {
        ownedNetwork_ = CreateHouseAdNetwork(*engine);
        network_ = ownedNetwork_.get();
        engine->scene().SetService<AdNetwork>(network_);
    }
    if (!network_) {
        fg::log::Error("MaxSDKManager: no ad network; ads stay unavailable");
        return;
    }

    fg::log::Info("广告SDK开始初始化");
    // Subscribed before InitializeSdk, so the report is caught even if it comes during that call.
    // The key likewise has to be set first.
    network_->OnSdkInitializedEvent.Subscribe([] { fg::log::Info("广告SDK初始化完成"); })
        .AddTo(subscriptions_);
    network_->SetSdkKey(maxSDKKey);
    network_->InitializeSdk();

    // Handlers go in before the first load of their kind, or an early result could pass unheard
    // and no retry would follow.
    RegisterRewardedHandlers();
    LoadRewardedAd();
    RegisterInterstitialHandlers();
    LoadInterstitial();
}

void MaxSDKManager::OnDestroy() {
    // The handlers and pending retries capture `this`, so they must be gone before the component
    // is.
    subscriptions_.Dispose();
    // Withdraws the service only while it is still our own network; one that somebody else has set
    // since stays.
    if (ownedNetwork_ && scene() && scene()->Service<AdNetwork>() == ownedNetwork_.get())
        scene()->SetService<AdNetwork>(nullptr);
}

void MaxSDKManager::RegisterRewardedHandlers() {
    AdCallbacks& c = network_->Rewarded;
    c.OnAdLoadedEvent.Subscribe([this](const AdInfo&) { retryAttempt_RewardedAds = 0; })
        .AddTo(subscriptions_);
    c.OnAdLoadFailedEvent
        .Subscribe([this](const AdLoadFailedReport&) { RetryLater(true, ++retryAttempt_RewardedAds); })
        .AddTo(subscriptions_);
    c.OnAdDisplayedEvent.Subscribe([](const AdInfo&) {}).AddTo(subscriptions_);
    c.OnAdDisplayFailedEvent
        .Subscribe([this](const AdDisplayFailedReport&) {
            // The next load is requested before the caller's callback runs.
            LoadRewardedAd();
            fg::log::Warn("收到广告展示失败回调");
            RunAndClear(rewardedAdsFailCallBack);
        })
        .AddTo(subscriptions_);
    c.OnAdClickedEvent.Subscribe([](const AdInfo&) {}).AddTo(subscriptions_);
    c.OnAdRevenuePaidEvent.Subscribe([](const AdInfo&) {}).AddTo(subscriptions_);
    c.OnAdHiddenEvent
        .Subscribe([this](const AdInfo&) {
            LoadRewardedAd();
            fg::log::Info("收到广告隐藏回调");
            RunAndClear(rewardedAdsHideCallBack);
        })
        .AddTo(subscriptions_);
    // No load here: the ad may still be on screen, and its hidden event asks for the next one.
    c.OnAdReceivedRewardEvent
        .Subscribe([this](const AdRewardReport&) {
            fg::log::Info("收到广告奖励回调");
            // The view counts only if a callback was waiting. RunAndClear empties it, so a
            // repeated reward report for the same show counts nothing.
            if (RunAndClear(rewardedAdsCallBack) && onRewardedViewCounted) onRewardedViewCounted();
        })
        .AddTo(subscriptions_);
}

void MaxSDKManager::RegisterInterstitialHandlers() {
    AdCallbacks& c = network_->Interstitial;
    c.OnAdLoadedEvent.Subscribe([this](const AdInfo&) { retryAttempt_InterstitialAds = 0; })
        .AddTo(subscriptions_);
    c.OnAdLoadFailedEvent
        .Subscribe([this](const AdLoadFailedReport&) { RetryLater(false, ++retryAttempt_InterstitialAds); })
        .AddTo(subscriptions_);
    c.OnAdDisplayedEvent.Subscribe([](const AdInfo&) {}).AddTo(subscriptions_);
    c.OnAdDisplayFailedEvent.Subscribe([this](const AdDisplayFailedReport&) { LoadInterstitial(); })
        .AddTo(subscriptions_);
    c.OnAdClickedEvent.Subscribe([](const AdInfo&) {}).AddTo(subscriptions_);
    c.OnAdHiddenEvent
        .Subscribe([this](const AdInfo&) {
            // An interstitial has no reward event, so closing it is what completes the view. The
            // callback and the count come before the reload here.
            if (RunAndClear(interstitialAdsCallBack) && onInterstitialViewCounted)
                onInterstitialViewCounted();
            LoadInterstitial();
        })
        .AddTo(subscriptions_);
}

// The timer joins the subscription group, so a retry still waiting when the component is destroyed
// is dropped.
void MaxSDKManager::RetryLater(bool rewarded, int retryAttempt) {
    if (!scheduler_) {
        fg::log::Error("MaxSDKManager: no scheduler; the failed {} load is not retried",
                       rewarded ? "rewarded" : "interstitial");
        return;
    }
    // Real time: the reload goes on while the game is paused or covered by the other kind of ad.
    scheduler_->Timer(RetryDelay(retryAttempt), true)
        .Subscribe([this, rewarded] { rewarded ? LoadRewardedAd() : LoadInterstitial(); })
        .AddTo(subscriptions_);
}

void MaxSDKManager::LoadRewardedAd() {
    // May be called before Init has found a network; it then does nothing.
    if (network_) network_->LoadRewardedAd(RewardedAdsKey);
}

void MaxSDKManager::LoadInterstitial() {
    if (network_) network_->LoadInterstitial(InterstitialsKey);
}

// With the SDK off the reward is granted at once, without counting a view. False means no ad was
// ready; no callback is then stored or run.
bool MaxSDKManager::ShowRewardedAds(AdCallBack callBack, AdCallBack failCallBack, AdCallBack hideCallBack) {
    if (!enableSDK) {
        if (callBack) callBack();
        return true;
    }
    if (!network_ || !network_->IsRewardedAdReady(RewardedAdsKey)) return false;
    // All three are replaced together before the show call, so reports arriving during it find the
    // new callbacks and none is left from an earlier ad.
    rewardedAdsCallBack = std::move(callBack);
    rewardedAdsFailCallBack = std::move(failCallBack);
    rewardedAdsHideCallBack = std::move(hideCallBack);
    network_->ShowRewardedAd(RewardedAdsKey);
    return true;
}

// With the SDK off the callback runs immediately, as if the ad had been closed, and the view
// counter is not called.
bool MaxSDKManager::ShowInterstitialAds(AdCallBack callBack) {
    if (!enableSDK) {
        if (callBack) callBack();
        return true;
    }
    if (!network_ || !network_->IsInterstitialReady(InterstitialsKey)) return false;
    if (callBack) interstitialAdsCallBack = std::move(callBack);
    network_->ShowInterstitial(InterstitialsKey);
    return true;
}

void MaxSDKManager::ShowMediationDebugger() {
    if (!enableSDK || !network_) {
        fg::log::Error("MaxSDKManager: the SDK is off; there is no mediation test screen");
        return;
    }
    network_->ShowMediationDebugger();
}

}  // namespace ferngrit
