/*
 * Boots a complete game for one test and gives it direct handles to the services and managers it
 * checks. The constructor turns its arguments into boot options, lets BootedGame start the engine,
 * and then Boot() looks up the handles and redirects design events into the recorder. From there a
 * test moves time forward by frames; a tap is a one-step script that is handed to the engine and
 * run to its end. Adverts can be left to the booted network, made to reward at once, or replaced
 * by a network whose reports the test sends itself.
 */
#pragma once
// The whole game booted headless on the real engine and content, with the world's services and managers
// in the places the launcher fills and the menu, HUD and sandbox screens registered. Design events are
// recorded; taps go through the engine's scripted input onto the real widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/AnalyticsSink.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKAnalytics.h"
#include "game/ads/SDKManager.h"
#include "game/boot/Game.h"
#include "game/config/GameLayers.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/SkinServices.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"
#include "game/ui/UIManager.h"
#include "game/ui/hud/HudScreens.h"
#include "game/ui/menu/MenuScreens.h"
#include "game/ui/sandbox/SandboxScreens.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldComponents.h"
#include "support/BootedGame.h"

namespace ferngrit::testing {

// Keeps the names in the order they were sent, repeats included. Tests clear the list to look at
// one stretch of the flow.
class RecordingSink : public AnalyticsSink {
  public:
    void Send(const std::string& name) override { events.push_back(name); }
    bool Has(const std::string& name) const {
        return std::find(events.begin(), events.end(), name) != events.end();
    }
    // Position of the first `name`, or -1.
    int IndexOf(const std::string& name) const {
        // Since -1 is smaller than each real position, check that an event is present before
        // comparing its place with another's.
        auto it = std::find(events.begin(), events.end(), name);
        return it == events.end() ? -1 : static_cast<int>(it - events.begin());
    }
    std::vector<std::string> events;
};

// An ad network whose adverts are always ready and whose reports the test sends.
class ScriptedAdNetwork : public AdNetwork {
  public:
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override { initialized = true; }
    // Turns true once InitializeSdk has been called, so the usual start-up order is kept.
    bool IsInitialized() const override { return initialized; }
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    // Counts the request and reports nothing. The advert stays open, as far as the game knows,
    // until the test calls Reward, Hide or FailToShow.
    void ShowRewardedAd(const std::string&) override { ++rewardedShown; }
    void LoadInterstitial(const std::string&) override {}
    // Never ready, so an interstitial cannot get between the steps of a rewarded advert.
    bool IsInterstitialReady(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void ShowMediationDebugger() override {}
    bool IsShowingOverlay() const override { return false; }

    // Sends the reward alone, without the report that the advert was hidden.
    void Reward() { Rewarded.OnAdReceivedRewardEvent.OnNext(AdRewardReport{}); }
    void Hide() { Rewarded.OnAdHiddenEvent.OnNext(AdInfo{}); }
    void FailToShow() { Rewarded.OnAdDisplayFailedEvent.OnNext(AdDisplayFailedReport{}); }

    bool initialized = false;
    bool rewardedReady = true;
    int rewardedShown = 0;
};

struct MenuGame {
    // Owns the engine and with it the game; the plain pointers below are borrowed and valid as
    // long as this lives.
    std::unique_ptr<BootedGame> booted;
    fg::Engine* engine = nullptr;
    GameLanuncher* launcher = nullptr;
    GameService* game = nullptr;
    UserDataService* users = nullptr;
    MapService* maps = nullptr;
    MapManager* map = nullptr;
    BackGroupManager* sky = nullptr;
    UIManager* ui = nullptr;
    RecordingSink events;

    // `ads` is borrowed and must outlive this object; null keeps the network the game sets up
    // itself. `draw` is off by default because tests read widget state, not pixels.
    explicit MenuGame(bool draw = false, int width = 1280, int height = 720, const char* language = nullptr,
                      AdNetwork* ads = nullptr) {
        BootOptions options;
        if (language) options.settings.emplace_back("language", language);
        options.settings.emplace_back("developer_keys", "true");  // the level script wins with C
        options.settings.emplace_back("guide", "false");          // the guide has tests of its own
        options.draw = draw;
        options.width = width;
        options.height = height;
        // The network has to be on the scene before the game boots, so that it is there when the
        // advert code starts.
        if (ads) options.beforeBoot = [ads](fg::Engine& e) { e.scene().SetService<AdNetwork>(ads); };
        booted = std::make_unique<BootedGame>(options);
        engine = &booted->engine();
        launcher = booted->launcher();
        Boot();
    }

    // Separate from the constructor because the ASSERT macros return from the function, which a
    // constructor does not allow.
    void Boot() {
        ASSERT_NE(launcher, nullptr);
        ASSERT_TRUE(launcher->allProgramLoadDone);
        Frames(5);
        game = launcher->GetService<GameService>();
        users = launcher->GetService<UserDataService>();
        maps = launcher->GetService<MapService>();
        map = launcher->GetManager<MapManager>();
        sky = launcher->GetManager<BackGroupManager>();
        ui = launcher->GetManager<UIManager>();
        ASSERT_TRUE(game && users && maps && map && ui);
        ASSERT_NE(SDKAnalytics::Ins, nullptr);
        // Set after the boot and its first frames, so events sent during start-up are not
        // recorded.
        SDKAnalytics::Ins->designSink = &events;
    }

    fg::Settings& settings() { return booted->settings(); }

    // Adverts that reward as soon as they are asked for (as with the ad SDK switched off).
    void AdvertsRewardAtOnce() {
        ASSERT_TRUE(SDKManager::Ins && SDKManager::Ins->maxSDKManager);
        SDKManager::Ins->maxSDKManager->enableSDK = false;
    }

    void Frame(float seconds = 1.0f / 60) { engine->Frame(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Adding a half rounds to the nearest frame: 2 seconds give 120 frames, and a product that
    // falls slightly short of a whole number does not lose one.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // Plays scripted steps to the end (and a few frames for loads to land); false when a step failed.
    bool Play(const nlohmann::json& steps) {
        auto script = std::make_unique<fg::InputScript>();
        script->LoadSteps(steps, "test");
        // Ownership moves to the engine on the next line; this pointer stays usable until the
        // script is replaced.
        fg::InputScript* s = script.get();
        engine->SetScript(std::move(script));
        // At most 600 frames, ten seconds of game time, so a step that never completes fails the
        // test instead of hanging it.
        for (int i = 0; i < 600 && !s->Done(); ++i) Frame();
        // Must be read before SetScript(nullptr) below, which lets go of the script.
        bool ok = s->Done() && s->Failures() == 0;
        Frames(4);
        engine->SetScript(nullptr);
        return ok;
    }
    bool Tap(const std::string& widget) { return Play(nlohmann::json::array({{{"tap_widget", widget}}})); }

    bool IsOpen(const std::string& screen) const {
        // A screen that cannot be found counts as closed.
        UIBase* s = ui->GetWindows(screen);
        return s && s->isOpening;
    }
    template <typename T>
    T* Screen() const {
        return ui->GetWindows<T>();
    }
    void Open(const std::string& screen) {
        ui->OpenWindows(screen);
        Frames(4);
    }
    float TimeScale() const { return engine->loop().TimeScale(); }
};

}  // namespace ferngrit::testing
