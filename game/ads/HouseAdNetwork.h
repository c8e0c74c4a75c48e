#pragma once
// The ad network of our own: house ads from the catalogue, served behind the AdNetwork interface.
//
// A load completes after `loadDelay` seconds, filled with the chance `fillRate`. Showing an ad covers the
// app: the frame loop's time scale is held at 0 until the ad closes (the earlier scale comes back), and the
// overlay (HouseAdOverlay) draws it and takes the input. A rewarded ad counts down `rewardedSeconds`, then
// reports the reward; it can be closed at any time, and closing it before the end reports only "hidden".
// An interstitial can be closed once it has shown `interstitialCloseSeconds`. Everything here runs on
// unscaled time. Ad units are told apart by kind and identifier; any identifier is served.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/AdNetwork.h"
#include "game/ads/HouseAdCatalogue.h"

namespace fg {
class FrameLoop;
class Random;
class Settings;
}  // namespace fg

namespace ferngrit {

struct HouseAdOptions {
    float loadDelay = 0.5f;
    float fillRate = 1.0f;  // 0..1
    float rewardedSeconds = 5.0f;
    float interstitialCloseSeconds = 2.0f;
    bool chinese = false;

    // ad_load_delay, ad_fill_rate, ad_rewarded_seconds, ad_interstitial_close_seconds, language.
    static HouseAdOptions FromSettings(const fg::Settings& settings);
};

class HouseAdNetwork : public AdNetwork {
  public:
    static constexpr const char* kNetworkName = "House";
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorAlreadyShowing = -23;
    static constexpr size_t kReportsKept = 6;

    enum class UnitState { Idle, Loading, Ready, Showing };

    // What covers the app.
    struct OnScreen {
        enum class What { Ad, TestScreen } what = What::Ad;
        AdKind kind = AdKind::Rewarded;
        std::string adUnitIdentifier;
        const HouseAd* ad = nullptr;
        float elapsed = 0;  // seconds on screen
        bool rewardSent = false;
    };

    struct UnitStatus {
        AdKind kind;
        std::string adUnitIdentifier;
        UnitState state;
        std::deque<std::string> reports;  // oldest first, "12.5 s loaded"
    };

    // Hooks its updates into `loop` (Phase::Frame, unscaled time). `random` draws the fills (the global
    // generator when null; no draw is made at a fill rate of 0 or 1).
    HouseAdNetwork(fg::FrameLoop& loop, HouseAdOptions options, HouseAdCatalogue catalogue,
                   fg::Random* random = nullptr);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadRewardedAd(const std::string& adUnitIdentifier) override {
        Load(AdKind::Rewarded, adUnitIdentifier);
    }
    bool IsRewardedAdReady(const std::string& adUnitIdentifier) const override {
        return IsReady(AdKind::Rewarded, adUnitIdentifier);
    }
    void ShowRewardedAd(const std::string& adUnitIdentifier) override {
        Show(AdKind::Rewarded, adUnitIdentifier);
    }
    void LoadInterstitial(const std::string& adUnitIdentifier) override {
        Load(AdKind::Interstitial, adUnitIdentifier);
    }
    bool IsInterstitialReady(const std::string& adUnitIdentifier) const override {
        return IsReady(AdKind::Interstitial, adUnitIdentifier);
    }
    void ShowInterstitial(const std::string& adUnitIdentifier) override {
        Show(AdKind::Interstitial, adUnitIdentifier);
    }
    void ShowMediationDebugger() override;
    bool IsShowingOverlay() const override { return onScreen_.has_value(); }
    bool Back() override;

    void Load(AdKind kind, const std::string& adUnitIdentifier);
    bool IsReady(AdKind kind, const std::string& adUnitIdentifier) const;
    void Show(AdKind kind, const std::string& adUnitIdentifier);

    // The overlay's view and the player's actions on it.
    const OnScreen* Current() const { return onScreen_ ? &*onScreen_ : nullptr; }
    // Rewarded: seconds until the reward; interstitial: until it may be closed; 0 when there.
    float SecondsLeft() const;
    bool CanClose() const;
    // Closes the ad or the test screen; false when nothing is open or the interstitial may not close yet.
    bool Close();
    // A tap on the ad's card.
    void Click();

    // Every ad unit asked for so far, rewarded first, then by identifier.
    std::vector<UnitStatus> Units() const;
    const HouseAdCatalogue& Catalogue() const { return catalogue_; }
    const HouseAdOptions& Options() const { return options_; }
    void SetOptions(const HouseAdOptions& options) { options_ = options; }
    fg::FrameLoop& Loop() { return loop_; }

    // One step of the network's clock; the loop hook calls it with the frame's unscaled length.
    void Update(float unscaledSeconds);

  private:
    struct Unit {
        UnitState state = UnitState::Idle;
        float loadLeft = 0;
        size_t ad = 0;  // catalogue index once filled
        std::deque<std::string> reports;
    };
    using Key = std::pair<AdKind, std::string>;

    Unit& UnitFor(AdKind kind, const std::string& adUnitIdentifier);
    AdInfo InfoFor(AdKind kind, const std::string& adUnitIdentifier, const Unit& unit) const;
    void Later(AdKind kind, const std::string& adUnitIdentifier, std::string what,
               std::function<void()> report);
    void FinishLoad(AdKind kind, const std::string& adUnitIdentifier, Unit& unit);
    void CoverApp();
    void UncoverApp();

    fg::FrameLoop& loop_;
    HouseAdOptions options_;
    HouseAdCatalogue catalogue_;
    fg::Random* random_;
    int hook_ = 0;
    bool initialized_ = false;
    bool initializing_ = false;
    double clock_ = 0;  // unscaled seconds since the network started
    std::map<Key, Unit> units_;
    std::map<AdKind, size_t> nextAd_;  // round robin over the catalogue per kind
    std::optional<OnScreen> onScreen_;
    float savedTimeScale_ = 1.0f;
    std::vector<std::function<void()>> queued_;
};

}  // namespace ferngrit
