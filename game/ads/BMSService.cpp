/*
 * Fetches the ad policy while loading goes on, and decides from it when an interstitial or a
 * double reward is due. Init starts the request, PollFetch looks for the reply on scheduler
 * updates, and TakeResult stores the policy and sets asyncLoadDone. The default policy holds until
 * a good reply arrives. OnStart fills the links to other services and starts the sandbox
 * countdown; a policy arriving later restarts it, so the two may come in either order.
 */
#include "game/ads/BMSService.h"

#include <cstdint>
#include "engine/assets/AssetStore.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "game/ads/SDKAnalytics.h"
#include "game/ads/SDKManager.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

// A timeout of zero or less falls back to its constant. settingsRead_ keeps Init from reading
// again, so settings given here before Init stay.
void BMSService::ReadSettings(const fg::Settings& settings) {
    baseUrl_ = settings.GetString("policy_url");
    double connect = settings.GetFloat("policy_connect_timeout");
    double total = settings.GetFloat("policy_total_timeout");
    limits_.connectSeconds = connect > 0 ? connect : kConnectSeconds;
    limits_.totalSeconds = total > 0 ? total : kTotalSeconds;
    limits_.maxBytes = kMaxReplyBytes;
    limits_.caFile = settings.GetString("ca_bundle");
    settingsRead_ = true;
}

// Only empty links are filled, so one set before OnStart is kept. The lambdas hold plain pointers
// to the services, which must outlive them.
void BMSService::FillLinks() {
    if (GameService* game = gameService) {
        if (!links.isSandBox) links.isSandBox = [game] { return game->isSandBox; };
        if (!links.isProcessing) links.isProcessing = [game] { return game->IsProcessing(); };
        if (!links.gameStateChanged) links.gameStateChanged = game->SubOnGameStateChange();
    }
    if (UserDataService* users = userDataService) {
        if (!links.level) links.level = [users] { return users->GetLevel(); };
    }
    if (!links.scheduler && context) links.scheduler = context->scheduler;
    // SDKManager::Ins is looked up at each call, not now, so the manager may appear later; without
    // one the result is false.
    if (!links.showInterstitialAds)
        links.showInterstitialAds = [](CallBack callBack) {
            return SDKManager::Ins && SDKManager::Ins->ShowInterstitialAds(std::move(callBack));
        };
    if (!links.gaEvent)
        links.gaEvent = [](const std::string& eventName) {
            if (SDKAnalytics::Ins) SDKAnalytics::Ins->GAEvent(eventName);
        };
}

void BMSService::Init() {
    asyncLoadDone = false;
    if (!settingsRead_ && context && context->settings) ReadSettings(*context->settings);
    bmsConfig = BMSConfig{};
    BMS_URL.clear();
    if (baseUrl_.empty()) {
        fg::log::Info("BMS: no policy_url set; no policy request is made and the default ad policy holds");
        asyncLoadDone = true;
        return;
    }
    std::string error;
    auto url = BMSRequestUrl(baseUrl_, &error);
    // A refused URL takes the same path as a failed request, so loading is released and the reason
    // logged.
    if (!url) {
        TakeResult(BMSFetchResult{false, BMSConfig{}, {}, error});
        return;
    }
    BMS_URL = *url;
    // A build for a system without a store libcurl reads (Android) ships its certificate authorities.
    if (limits_.caFile.empty() && limits_.caBundle.empty() && context && context->assets)
        if (auto pem = context->assets->ReadFile("certs/ca-certificates.crt"))
            limits_.caBundle = std::move(*pem);
    fetch_ = fg::HttpRequest::Start(BMS_URL, BMSHttpLimits(limits_));
    // Without a scheduler nothing polls and no wait limit runs; PollFetch then has to be called
    // from elsewhere for asyncLoadDone to be set.
    if (context && context->scheduler) {
        poll_ = context->scheduler->EveryUpdate().Subscribe([this] { PollFetch(); });
        // This limit releases loading only. The request and its polling go on, which lets a late
        // answer still reach TakeResult.
        loadWait_ = context->scheduler->Timer(kMostLoadingWait, true).Subscribe([this] {
            if (asyncLoadDone) return;
            asyncLoadDone = true;
            fg::log::Warn(
                "BMS: no policy answer within {} s; loading goes on with the default ad policy, and a "
                "later answer applies when it arrives",
                kMostLoadingWait);
        });
    }
}

// False means the reply is still awaited. With no request pending it returns asyncLoadDone, which
// is already true when Init ended without a request.
bool BMSService::PollFetch(double waitSeconds) {
    if (!fetch_.Pending()) return asyncLoadDone;
    auto reply = fetch_.Poll(waitSeconds);
    if (!reply) return false;
    poll_.Dispose();
    TakeResult(ReadBMSReply(*reply));
    return true;
}

void BMSService::TakeResult(const BMSFetchResult& result) {
    asyncLoadDone = true;
    // Ends the wait limit, so its warning cannot follow an answer.
    loadWait_.Dispose();
    if (result.ok) {
        bmsConfig = result.config;
        fg::log::Info("BMS参数: {}", result.dataText);
        if (started_) StartSandBoxTimer();  // a late answer
        return;
    }
    fg::log::Warn("BMS: the policy request failed ({}); the default ad policy holds", result.error);
}

void BMSService::OnStart() {
    FillLinks();
    started_ = true;
    StartSandBoxTimer();
}

void BMSService::StartSandBoxTimer() {
    // Drops the earlier tick and state subscriptions first; otherwise a restart would count down
    // twice a second.
    subscriptions_.Dispose();
    showInterstitialInterval = 0;
    if (bmsConfig.Interstitial != 1 || bmsConfig.SandBoxAD <= 0) return;
    if (!links.scheduler) {
        fg::log::Error("BMS: no scheduler; the sandbox interstitial timer does not run");
        return;
    }
    const int interval = bmsConfig.SandBoxAD;
    showInterstitialInterval = interval;
    if (links.gameStateChanged)
        links.gameStateChanged
            ->Subscribe([this, interval] {
                // Any state change that leaves the game not processing refills the countdown, so
                // the next stretch of play starts with a full interval.
                if (!links.isProcessing || !links.isProcessing()) showInterstitialInterval = interval;
            })
            .AddTo(subscriptions_);
    links.scheduler->Interval(1.0).Subscribe([this] { SandBoxTick(); }).AddTo(subscriptions_);
}

void BMSService::SandBoxTick() {
    if (!links.isSandBox || !links.isProcessing || !links.isSandBox() || !links.isProcessing()) return;
    // The value before the decrement is tested: from 30, the ticks see 30, 29 and so on, and the
    // 30th sees 1 and asks for the ad. Seconds outside a running sandbox return above and do not
    // count.
    int left = showInterstitialInterval--;
    if (left > 1) return;
    if (links.showInterstitialAds) {
        auto gaEvent = links.gaEvent;
        links.showInterstitialAds([gaEvent] {
            if (gaEvent) gaEvent("AD_SandBoxInterval");
        });
    }
    // Refilled whether or not an ad was shown, so a refusal is tried again after a full interval,
    // not on the next tick.
    showInterstitialInterval = bmsConfig.SandBoxAD;
}

bool BMSService::LevelCompleteWantsInterstitial(const BMSConfig& config, int level) {
    if (config.Interstitial != 1 || config.LevelCompenteAD < 1 || level < 1) return false;
    return (config.LevelCompenteAD + 1) % level == 0;
}

bool BMSService::EnterSandBoxWantsInterstitial(const BMSConfig& config) {
    return config.Interstitial == 1 && config.EnterSandBoxAD == 1;
}

// With [3, 2] levels 3, 5 and 7 qualify. A step below 1 returns before the modulo, which would
// divide by zero.
bool BMSService::IsDoubleReward(const BMSConfig& config, int level) {
    const int64_t first = config.Video1gateAD[0];
    const int64_t step = config.Video1gateAD[1];
    if (level < first || step < 1) return false;
    return (level - first) % step == 0;
}

// When the policy declines or a link is empty, `success` is dropped uncalled, so the caller must
// not depend on it to go on.
void BMSService::BMSCtrlLevelCompleteShowInterstitial(CallBack success) {
    if (!links.level || !LevelCompleteWantsInterstitial(bmsConfig, links.level())) return;
    if (links.showInterstitialAds) links.showInterstitialAds(std::move(success));
}

void BMSService::BMSCtrlEnterSandBoxShowInterstitial() {
    if (!EnterSandBoxWantsInterstitial(bmsConfig) || !links.showInterstitialAds) return;
    // The callback holds its own copy of the link and does not reach back into this service when
    // it runs.
    auto gaEvent = links.gaEvent;
    links.showInterstitialAds([gaEvent] {
        if (gaEvent) gaEvent("AD_EnterSandBox");
    });
}

bool BMSService::BMSCtrlFinshedIsDoubleReward() const {
    return links.level && IsDoubleReward(bmsConfig, links.level());
}

}  // namespace ferngrit
