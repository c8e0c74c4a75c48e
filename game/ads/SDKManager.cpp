/*
 * Passes the game's ad requests to MaxSDKManager, or grants them at once while ads are off, and
 * keeps the count of ad views in the player record. Init connects the parts: it finds or adds the
 * MaxSDKManager, hooks the view counters to it, starts it and reads the record's creation time. A
 * finished view comes back through those hooks to CountView, which saves the record and may send a
 * named event. Analytics calls go on to SDKAnalytics::Ins and are dropped while there is none.
 */
#include "game/ads/SDKManager.h"

#include "game/ads/SDKAnalytics.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "game/ads/AdDeveloperKeys.h"
#include "game/ads/AdViewCounts.h"
#include "game/ads/MaxSDKManager.h"

namespace ferngrit {

SDKManager* SDKManager::Ins = nullptr;

SDKManager::~SDKManager() {
    if (Ins == this) Ins = nullptr;
}

void SDKManager::Read(const fg::FieldReader& reader) {
    reader.Get("logGAEvent", logGAEvent);
}

void SDKManager::Init() {
    // Until this runs enableADS is false, and show requests succeed without an ad.
    enableADS = true;
    Ins = this;
    // A manager set beforehand is kept; the search and the adding happen when there is none.
    if (!maxSDKManager && gameObject()) {
        maxSDKManager = gameObject()->GetComponentInChildren<MaxSDKManager>(true);
        if (!maxSDKManager) maxSDKManager = gameObject()->AddComponent<MaxSDKManager>();
    }
    if (maxSDKManager) {
        maxSDKManager->onRewardedViewCounted = [this] { Fire_ShowRewardVideoEvent(); };
        maxSDKManager->onInterstitialViewCounted = [this] { Fire_ShowIntersitialEvent(); };
        maxSDKManager->Init();
    }
    ParseCreateTime();
    fg::Engine* engine = scene() ? scene()->Service<fg::Engine>() : nullptr;
    if (engine && engine->settings().GetBool("developer_keys") &&
        !gameObject()->GetComponent<AdDeveloperKeys>())
        gameObject()->AddComponent<AdDeveloperKeys>();
}

void SDKManager::ParseCreateTime() {
    // Cleared first, so that a failed read leaves no time instead of the one from an earlier call.
    createTime.reset();
    if (!adViewRecord.createTime) return;
    std::string text = adViewRecord.createTime();
    createTime = fg::ParseLocal(text);
    if (!createTime)
        fg::log::Error("SDKManager: the record's createTime '{}' is unreadable; ad views are not counted",
                       text);
}

bool SDKManager::ShowRewardedAds(CallBack callBack, CallBack failCallBack, CallBack hideCallBack) {
    // Wraps the reward so that SubRewardPaid's listeners hear of it just before the caller's own
    // callback runs. It is done ahead of the enableADS test, so a reward granted without an ad is
    // announced as well. The lambda holds the subject by shared pointer and not through this, so
    // it stays usable if the manager is destroyed first.
    callBack = [paid = rewardPaid_, reward = std::move(callBack)] {
        paid->OnNext(true);
        if (reward) reward();
    };
    if (!enableADS) {
        if (callBack) callBack();
        return true;
    }
    // Here the caller learns of the failure from the result alone; failCallBack is not called.
    if (!maxSDKManager) return false;
    return maxSDKManager->ShowRewardedAds(std::move(callBack), std::move(failCallBack),
                                          std::move(hideCallBack));
}

bool SDKManager::ShowInterstitialAds(CallBack callBack) {
    if (!enableADS) {
        if (callBack) callBack();
        return true;
    }
    if (!maxSDKManager) return false;
    return maxSDKManager->ShowInterstitialAds(std::move(callBack));
}

void SDKManager::Fire_ShowRewardVideoEvent() {
    CountView(true);
}

void SDKManager::Fire_ShowIntersitialEvent() {
    CountView(false);
}

void SDKManager::CountView(bool rewarded) {
    auto& field = rewarded ? adViewRecord.rewardVideoShowCount : adViewRecord.intersitialShowCount;
    // A record without this field, or one whose accessor returns null, has nowhere to count, so
    // the view is ignored.
    int* count = field ? field() : nullptr;
    if (!count) return;
    AdViewCountResult r =
        CountAdView(rewarded ? RewardedViewRule() : InterstitialViewRule(), *count, createTime, now());
    // A view that is not counted is neither saved nor reported; a counted one is saved even when
    // it yields no event.
    if (!r.counted) return;
    if (adViewRecord.save) adViewRecord.save();
    if (!r.event) return;
    if (sendNamedEvent) sendNamedEvent(*r.event);
    fg::log::Info("{}", *r.event);
}

void SDKManager::GAEvent(const std::string& eventName) {
    if (SDKAnalytics::Ins) SDKAnalytics::Ins->GAEvent(eventName);
}

std::string SDKManager::GetGAIntString(int value) {
    return SDKAnalytics::GetGAIntString(value);
}

void SDKManager::Fire_DayEvent() {
    if (SDKAnalytics::Ins) SDKAnalytics::Ins->Fire_DayEvent();
}

void SDKManager::Fire_LevelEvent() {
    if (SDKAnalytics::Ins) SDKAnalytics::Ins->Fire_LevelEvent();
}

}  // namespace ferngrit
