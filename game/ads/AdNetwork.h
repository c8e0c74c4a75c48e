#pragma once
// What the game needs of an ad-mediation SDK: a key, initialisation, load / readiness / show of a rewarded ad
// and of an interstitial by ad-unit identifier, the SDK's own test screen, and the reports of each ad kind.
// Reports are delivered on the main thread, on a frame after the call that caused them.
#include <string>

#include "engine/rx/Subject.h"

namespace ferngrit {

enum class AdKind { Rewarded, Interstitial };

const char* AdKindName(AdKind kind);

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string creativeIdentifier;
    double revenue = 0;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

struct AdLoadFailedReport {
    std::string adUnitIdentifier;
    AdErrorInfo error;
};

struct AdDisplayFailedReport {
    AdErrorInfo error;
    AdInfo info;
};

struct AdRewardReport {
    std::string label;
    int amount = 0;
    AdInfo info;
};

// The reports of one ad kind. Interstitials never send OnAdRevenuePaidEvent or OnAdReceivedRewardEvent.
struct AdCallbacks {
    fg::Subject<AdInfo> OnAdLoadedEvent;
    fg::Subject<AdLoadFailedReport> OnAdLoadFailedEvent;
    fg::Subject<AdInfo> OnAdDisplayedEvent;
    fg::Subject<AdDisplayFailedReport> OnAdDisplayFailedEvent;
    fg::Subject<AdInfo> OnAdClickedEvent;
    fg::Subject<AdInfo> OnAdRevenuePaidEvent;
    fg::Subject<AdInfo> OnAdHiddenEvent;
    fg::Subject<AdRewardReport> OnAdReceivedRewardEvent;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Reports OnSdkInitializedEvent when done.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitIdentifier) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitIdentifier) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitIdentifier) = 0;

    virtual void LoadInterstitial(const std::string& adUnitIdentifier) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitIdentifier) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitIdentifier) = 0;

    // The SDK's own screen listing its ad units, their readiness and their last reports.
    virtual void ShowMediationDebugger() = 0;
    // An ad or the test screen covers the app.
    virtual bool IsShowingOverlay() const = 0;
    // The back key while an advert covers the app: closes it when it may be closed. True when an advert
    // was on screen (the key is used either way).
    virtual bool Back() { return IsShowingOverlay(); }

    fg::Subject<fg::Unit> OnSdkInitializedEvent;
    AdCallbacks Rewarded;
    AdCallbacks Interstitial;

    AdCallbacks& Callbacks(AdKind kind) { return kind == AdKind::Rewarded ? Rewarded : Interstitial; }
};

}  // namespace ferngrit
