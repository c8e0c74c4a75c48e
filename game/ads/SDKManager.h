#pragma once
// The single advertisement and analytics facade of the game, reached as SDKManager::Ins.
//
// Advertisements: with enableADS false every show request succeeds at once; otherwise requests go to the
// MaxSDKManager on the same object (added there when the template has none). Views of the first 24 hours of
// the player record are counted and reported as named analytics events.
#include <functional>
#include <optional>
#include <string>

#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace ferngrit {

class MaxSDKManager;

class SDKManager : public fg::Component {
    FG_COMPONENT(SDKManager)

  public:
    using CallBack = std::function<void()>;

    // The player record's fields the ad-view counts use, and how to save it (filled by Init from the
    // record service; set directly in tests).
    struct AdViewRecord {
        std::function<int*()> rewardVideoShowCount;
        std::function<int*()> intersitialShowCount;
        std::function<std::string()> createTime;
        std::function<void()> save;
    };

    static SDKManager* Ins;

    ~SDKManager() override;
    void Read(const fg::FieldReader& reader) override;

    void Init();

    bool ShowRewardedAds(CallBack callBack, CallBack failCallBack = nullptr, CallBack hideCallBack = nullptr);
    bool ShowInterstitialAds(CallBack callBack = nullptr);
    // Each reward a rewarded advert pays, as it is paid (the sound of the game listens).
    fg::Observable<bool> SubRewardPaid() { return rewardPaid_->AsObservable(); }

    void Fire_ShowRewardVideoEvent();
    void Fire_ShowIntersitialEvent();

    // The analytics half, kept in SDKAnalytics; the facade forwards to it.
    void GAEvent(const std::string& eventName);
    static std::string GetGAIntString(int value);
    void Fire_DayEvent();
    void Fire_LevelEvent();

    bool enableADS = false;
    bool logGAEvent = false;
    MaxSDKManager* maxSDKManager = nullptr;
    std::optional<fg::TimePoint> createTime;

    AdViewRecord adViewRecord;
    // The second analytics SDK's named events (the analytics half sets it).
    std::function<void(const std::string&)> sendNamedEvent;
    // The clock the 24 hours are measured on.
    std::function<fg::TimePoint()> now = [] { return std::chrono::system_clock::now(); };

    // Reads createTime from the record ("yyyy-mm-ddThh:mm:ss" local time); nothing when it is unreadable.
    void ParseCreateTime();

  private:
    void CountView(bool rewarded);
    std::shared_ptr<fg::Subject<bool>> rewardPaid_ = std::make_shared<fg::Subject<bool>>();
};

}  // namespace ferngrit
