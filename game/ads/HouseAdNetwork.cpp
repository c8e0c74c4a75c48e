/*
 * Plays the part of an ad network with a small state machine per ad unit: Idle, Loading, Ready,
 * Showing and back to Idle. Load, Show and Close change the state at once, but their outcomes go
 * through Later into a queue that the next Update delivers in order. Update also runs the load
 * timers and the reward countdown. A single onScreen_ slot, shared by ads and the test screen,
 * lets one thing cover the app at a time.
 */
#include "game/ads/HouseAdNetwork.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/time/FrameLoop.h"
#include "game/shell/LanguageChoice.h"

namespace ferngrit {

// Negative times become 0 and the fill rate is held within 0 to 1: a setting of 1.5 acts as 1, and
// -0.2 as 0.
HouseAdOptions HouseAdOptions::FromSettings(const fg::Settings& settings) {
    HouseAdOptions o;
    o.loadDelay = std::max(0.0f, settings.GetFloat("ad_load_delay"));
    o.fillRate = std::clamp(settings.GetFloat("ad_fill_rate"), 0.0f, 1.0f);
    o.rewardedSeconds = std::max(0.0f, settings.GetFloat("ad_rewarded_seconds"));
    o.interstitialCloseSeconds = std::max(0.0f, settings.GetFloat("ad_interstitial_close_seconds"));
    o.chinese = ChooseLanguage(settings).language == Language::CN;
    return o;
}

HouseAdNetwork::HouseAdNetwork(fg::FrameLoop& loop, HouseAdOptions options, HouseAdCatalogue catalogue,
                               fg::Random* random)
    : loop_(loop),
      options_(options),
      catalogue_(std::move(catalogue)),
      random_(random ? random : &fg::Random::Global()) {
    hook_ = loop_.Add(fg::Phase::Frame, [this](const fg::FrameTime& t) { Update(t.unscaledDeltaTime); });
}

// The hook's lambda holds this, so it must be gone before the object is. An ad still open gives
// the time scale back, or the game would stay frozen; reports still queued are dropped.
HouseAdNetwork::~HouseAdNetwork() {
    loop_.Remove(hook_);
    if (onScreen_) UncoverApp();
}

void HouseAdNetwork::SetSdkKey(const std::string& key) {
    // The house network needs no key; a real SDK would check it here. The key itself is never logged.
    if (key.empty()) fg::log::Info("ad network: no SDK key set");
}

// Repeated calls do nothing, whether the first is still pending or done. Both flags flip before
// the event goes out, so a handler that asks IsInitialized gets true.
void HouseAdNetwork::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    queued_.push_back([this] {
        initializing_ = false;
        initialized_ = true;
        OnSdkInitializedEvent.OnNext(fg::Unit{});
    });
}

// Creates an Idle unit on first use. Map entries do not move when others are added, so a Unit&
// held by a caller stays valid.
HouseAdNetwork::Unit& HouseAdNetwork::UnitFor(AdKind kind, const std::string& adUnitIdentifier) {
    return units_[Key{kind, adUnitIdentifier}];
}

AdInfo HouseAdNetwork::InfoFor(AdKind kind, const std::string& adUnitIdentifier, const Unit& unit) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitIdentifier;
    info.networkName = kNetworkName;
    // The creative stays empty when the index is outside the catalogue or its ad does not serve
    // this kind, as for a unit that was never filled.
    if (unit.ad < catalogue_.ads.size() && catalogue_.ads[unit.ad].Serves(kind))
        info.creativeIdentifier = catalogue_.ads[unit.ad].id;
    return info;
}

void HouseAdNetwork::Later(AdKind kind, const std::string& adUnitIdentifier, std::string what,
                           std::function<void()> report) {
    // The unit is looked up again and the clock read when the report runs, not when it is queued.
    // At clock 12.46 the line reads "12.5 s hidden"; a seventh line pushes out the oldest. The
    // line is logged before the handler runs.
    queued_.push_back([this, kind, adUnitIdentifier, what = std::move(what), report = std::move(report)] {
        auto& reports = UnitFor(kind, adUnitIdentifier).reports;
        reports.push_back(fmt::format("{:.1f} s {}", clock_, what));
        while (reports.size() > kReportsKept) reports.pop_front();
        report();
    });
}

void HouseAdNetwork::Load(AdKind kind, const std::string& adUnitIdentifier) {
    Unit& unit = UnitFor(kind, adUnitIdentifier);
    if (unit.state != UnitState::Idle) return;  // already loading, loaded or on screen
    unit.state = UnitState::Loading;
    // The delay is copied here, so changing the options later does not affect a load already under
    // way.
    unit.loadLeft = options_.loadDelay;
}

bool HouseAdNetwork::IsReady(AdKind kind, const std::string& adUnitIdentifier) const {
    // Uses find rather than UnitFor, so asking about an unknown unit does not add it to the list
    // Units gives.
    auto it = units_.find(Key{kind, adUnitIdentifier});
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void HouseAdNetwork::FinishLoad(AdKind kind, const std::string& adUnitIdentifier, Unit& unit) {
    auto candidates = catalogue_.For(kind);
    // The order of the tests keeps the random draw to rates strictly between 0 and 1. At 0.3 a
    // draw of 0.25 fills and 0.6 does not.
    bool filled = !candidates.empty() && options_.fillRate > 0 &&
                  (options_.fillRate >= 1 || random_->Value() < options_.fillRate);
    AdCallbacks& callbacks = Callbacks(kind);
    if (!filled) {
        // Back to Idle before the report is delivered, so the failure handler can call Load again
        // at once.
        unit.state = UnitState::Idle;
        AdLoadFailedReport failed{
            adUnitIdentifier, {kErrorNoFill, candidates.empty() ? "no house ad of this kind" : "no fill"}};
        Later(kind, adUnitIdentifier, "load failed: " + failed.error.message,
              [&callbacks, failed] { callbacks.OnAdLoadFailedEvent.OnNext(failed); });
        return;
    }
    size_t& next = nextAd_[kind];
    // The counter is shared by all units of the kind and moves only on a fill. With candidates 0
    // and 2, successive fills take ads 0, 2, 0.
    unit.ad = candidates[next % candidates.size()];
    ++next;
    unit.state = UnitState::Ready;
    AdInfo info = InfoFor(kind, adUnitIdentifier, unit);
    Later(kind, adUnitIdentifier, "loaded " + info.creativeIdentifier,
          [&callbacks, info] { callbacks.OnAdLoadedEvent.OnNext(info); });
}

void HouseAdNetwork::Show(AdKind kind, const std::string& adUnitIdentifier) {
    Unit& unit = UnitFor(kind, adUnitIdentifier);
    AdCallbacks& callbacks = Callbacks(kind);
    AdInfo info = InfoFor(kind, adUnitIdentifier, unit);
    // A refused Show changes no state: a unit that was Ready stays Ready and can be shown once the
    // screen is free. The open test screen refuses ads too.
    if (unit.state != UnitState::Ready || onScreen_) {
        AdDisplayFailedReport failed;
        failed.error = unit.state != UnitState::Ready
                           ? AdErrorInfo{kErrorNotReady, "no ad ready"}
                           : AdErrorInfo{kErrorAlreadyShowing, "another ad is on screen"};
        failed.info = info;
        Later(kind, adUnitIdentifier, "display failed: " + failed.error.message,
              [&callbacks, failed] { callbacks.OnAdDisplayFailedEvent.OnNext(failed); });
        return;
    }
    unit.state = UnitState::Showing;
    OnScreen shown;
    shown.what = OnScreen::What::Ad;
    shown.kind = kind;
    shown.adUnitIdentifier = adUnitIdentifier;
    // Points into catalogue_.ads, so that list must not change while an ad is on screen.
    shown.ad = &catalogue_.ads[unit.ad];
    onScreen_ = shown;
    CoverApp();
    Later(kind, adUnitIdentifier, "displayed",
          [&callbacks, info] { callbacks.OnAdDisplayedEvent.OnNext(info); });
    // Queued after "displayed", so it is delivered second in the same update.
    if (kind == AdKind::Rewarded)
        Later(kind, adUnitIdentifier, "revenue paid",
              [&callbacks, info] { callbacks.OnAdRevenuePaidEvent.OnNext(info); });
}

void HouseAdNetwork::ShowMediationDebugger() {
    if (onScreen_) return;
    OnScreen shown;
    shown.what = OnScreen::What::TestScreen;
    onScreen_ = shown;
    CoverApp();
}

// With 5 rewarded seconds and 3.5 elapsed this gives 1.5. The length is read from the options on
// each call, so SetOptions also affects an ad already showing.
float HouseAdNetwork::SecondsLeft() const {
    if (!onScreen_ || onScreen_->what != OnScreen::What::Ad) return 0;
    float length =
        onScreen_->kind == AdKind::Rewarded ? options_.rewardedSeconds : options_.interstitialCloseSeconds;
    return std::max(0.0f, length - onScreen_->elapsed);
}

bool HouseAdNetwork::CanClose() const {
    if (!onScreen_) return false;
    if (onScreen_->what == OnScreen::What::TestScreen || onScreen_->kind == AdKind::Rewarded) return true;
    return onScreen_->elapsed >= options_.interstitialCloseSeconds;
}

// True even when Close refuses, so the back key counts as handled while an interstitial still
// holds the screen.
bool HouseAdNetwork::Back() {
    if (!onScreen_) return false;
    Close();
    return true;
}

bool HouseAdNetwork::Close() {
    if (!CanClose()) return false;
    // Copied because the reset below destroys the original, and the kind and identifier are still
    // needed.
    OnScreen closed = *onScreen_;
    onScreen_.reset();
    UncoverApp();
    // The test screen belongs to no ad unit, so there is no state to reset and nothing to report.
    if (closed.what == OnScreen::What::TestScreen) return true;
    Unit& unit = UnitFor(closed.kind, closed.adUnitIdentifier);
    AdInfo info = InfoFor(closed.kind, closed.adUnitIdentifier, unit);
    // Idle before "hidden" is delivered; otherwise a handler that loads the next ad would be
    // ignored by Load.
    unit.state = UnitState::Idle;
    AdCallbacks& callbacks = Callbacks(closed.kind);
    Later(closed.kind, closed.adUnitIdentifier, "hidden",
          [&callbacks, info] { callbacks.OnAdHiddenEvent.OnNext(info); });
    return true;
}

// A tap only reports; the ad stays open, and each further tap reports again.
void HouseAdNetwork::Click() {
    if (!onScreen_ || onScreen_->what != OnScreen::What::Ad) return;
    const OnScreen& shown = *onScreen_;
    AdInfo info = InfoFor(shown.kind, shown.adUnitIdentifier, UnitFor(shown.kind, shown.adUnitIdentifier));
    AdCallbacks& callbacks = Callbacks(shown.kind);
    Later(shown.kind, shown.adUnitIdentifier, "clicked",
          [&callbacks, info] { callbacks.OnAdClickedEvent.OnNext(info); });
}

// Must not run twice without UncoverApp between: the second call would save 0 and the game would
// never resume. Show and ShowMediationDebugger ensure this by checking onScreen_ first.
void HouseAdNetwork::CoverApp() {
    savedTimeScale_ = loop_.TimeScale();
    loop_.SetTimeScale(0);
}

void HouseAdNetwork::UncoverApp() {
    loop_.SetTimeScale(savedTimeScale_);
}

void HouseAdNetwork::Update(float unscaledSeconds) {
    // Reports of the calls made since the last update first, so that a report never reaches a caller
    // inside the call that caused it.
    auto due = std::move(queued_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. Handlers may
    // queue new reports while due is walked; those wait for the next update.
    queued_.clear();
    for (auto& report : due) report();

    clock_ += unscaledSeconds;
    for (auto& [key, unit] : units_) {
        if (unit.state != UnitState::Loading) continue;
        // With a 0.5 s delay and 0.2 s frames the rest goes 0.3, 0.1, -0.1: the third update
        // finishes the load and the fourth delivers the report.
        unit.loadLeft -= unscaledSeconds;
        if (unit.loadLeft <= 0) FinishLoad(key.first, key.second, unit);
    }
    if (onScreen_ && onScreen_->what == OnScreen::What::Ad) {
        onScreen_->elapsed += unscaledSeconds;
        if (onScreen_->kind == AdKind::Rewarded && !onScreen_->rewardSent &&
            onScreen_->elapsed >= options_.rewardedSeconds) {
            // Set before queueing so that the reward is given once per showing, however long the
            // ad stays open. If the player closes it afterwards, "hidden" is queued behind the
            // reward.
            onScreen_->rewardSent = true;
            Unit& unit = UnitFor(AdKind::Rewarded, onScreen_->adUnitIdentifier);
            AdRewardReport reward{"reward", 1, InfoFor(AdKind::Rewarded, onScreen_->adUnitIdentifier, unit)};
            Later(AdKind::Rewarded, onScreen_->adUnitIdentifier, "reward received",
                  [this, reward] { Rewarded.OnAdReceivedRewardEvent.OnNext(reward); });
        }
    }
}

std::vector<HouseAdNetwork::UnitStatus> HouseAdNetwork::Units() const {
    std::vector<UnitStatus> out;
    for (const auto& [key, unit] : units_) out.push_back({key.first, key.second, unit.state, unit.reports});
    return out;
}

}  // namespace ferngrit
