/*
 * Plays sandbox visits from the treasure offer through death, revive and loss back to the menu,
 * and checks inventory, saved world, clock and texts on the way. Each test calls Boot first, which
 * builds an engine and runs it until the game has loaded; the accessors then reach the game
 * through the global launcher. Taps run as input scripts, while adverts are followed on the house
 * network, whose current advert the helpers wait for and close. Screens expose their outside calls
 * as replaceable links, which the tests swap to count calls, hold callbacks back or refuse an
 * advert. Design events are read from the captured log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/render/Graphics.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"
#include "game/boot/Game.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ConfigService.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/MenuScreens.h"
#include "game/ui/sandbox/SandboxScreens.h"
#include "game/ui/sandbox/UI_Rebirth.h"
#include "game/ui/sandbox/UI_SandBoxLose.h"
#include "game/ui/sandbox/UI_SandBoxTreasureMenu.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/world/BackGroupManager.h"
#include "game/world/MapData.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldStart.h"

namespace ferngrit {
namespace {

constexpr float kFrame = 1.0f / 60;

// The whole game headless on the real engine, assets and screen templates, with the house ad network
// serving adverts of `ad_rewarded_seconds` that load at once. Screens are driven by taps on their widgets.
struct SandboxGame : ::testing::Test {
    // Declared before the engine that is built from them, so they are destroyed after it.
    fg::Settings settings;
    std::unique_ptr<fg::Engine> engine;
    fg::log::Capture capture;

    // Can be called again within a test, but the previous engine should be reset first, since the
    // launcher is reached through one global instance.
    void Boot(const std::string& language = "EN", bool draw = false) {
        settings.Set("language", language);
        // No loading delay and a fill rate of 1 make an advert available whenever a test asks for
        // one.
        settings.Set("ad_load_delay", "0");
        settings.Set("ad_fill_rate", "1");
        settings.Set("ad_rewarded_seconds", "0.5");
        // Writes design events to the log, which is where Event() looks for them.
        settings.Set("log_ga_event", "true");
        fg::EngineOptions options;
        options.headless = true;
        options.draw = draw;
        options.width = 1920;
        options.height = 1080;
        options.memoryStore = true;
        options.seed = 11;
        engine = std::make_unique<fg::Engine>(options, settings);
        // The screens must be known to the registry before the game boots and opens them.
        RegisterSandboxScreens(engine->registry());
        RegisterMenuScreens(engine->registry());
        BootGame(*engine);
        // Gives loading up to 600 frames, ten seconds of game time; the launcher itself may not
        // exist during the first ones.
        for (int i = 0; i < 600 && !(Launcher() && Launcher()->allProgramLoadDone); ++i) Frame();
        ASSERT_TRUE(Launcher() && Launcher()->allProgramLoadDone);
        // Removes the log lines of the boot, so events found later come from the test's own steps.
        capture.Clear();
    }

    GameLanuncher* Launcher() const { return GameLanuncher::Ins(); }
    UIManager* UI() const { return Launcher()->GetManager<UIManager>(); }
    GameService* Game() const { return Launcher()->GetService<GameService>(); }
    UserDataService* Users() const { return Launcher()->GetService<UserDataService>(); }
    // Null when the advert manager is not there or runs another network, so callers check it
    // before they use it.
    HouseAdNetwork* Ads() const {
        return SDKManager::Ins && SDKManager::Ins->maxSDKManager
                   ? dynamic_cast<HouseAdNetwork*>(SDKManager::Ins->maxSDKManager->Network())
                   : nullptr;
    }

    void Frame() { engine->Frame(kFrame); }
    // Rounds to whole frames: 2.05 seconds are 123 frames, 5.5 seconds are 330.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) Frame();
    }

    // Plays scripted steps to their end; every step must succeed.
    void Play(const nlohmann::json& steps) {
        auto script = std::make_unique<fg::InputScript>();
        script->LoadSteps(steps, "test");
        // The engine takes ownership; the pointer is good until SetScript(nullptr) at the end,
        // which is why the results are read before that.
        fg::InputScript* s = script.get();
        engine->SetScript(std::move(script));
        // Allows a script one minute of game time, enough for scripts that sit through adverts.
        for (int i = 0; i < 3600 && !s->Done(); ++i) Frame();
        EXPECT_TRUE(s->Done());
        EXPECT_EQ(s->Failures(), 0) << steps.dump();
        engine->SetScript(nullptr);
    }
    // The wait after the tap gives the widget's handler time to take effect before the test looks.
    void Tap(const std::string& widget) { Play({{{"tap_widget", widget}}, {{"wait", 1}}}); }

    // Opens a screen and lets two frames pass. A failed opening is reported without stopping,
    // since a function with a result cannot use ASSERT, so the caller tests for null.
    template <typename T>
    T* Open() {
        UI()->OpenWindows<T>();
        Frame();
        Frame();
        T* screen = UI()->GetWindows<T>();
        EXPECT_TRUE(screen && screen->isOpening);
        return screen;
    }
    template <typename T>
    bool IsOpen() const {
        T* s = UI()->GetWindows<T>();
        return s && s->isOpening;
    }
    // Waits for the advert on screen to pay, then closes it as a player would.
    void WatchAdvert() {
        ASSERT_NE(Ads(), nullptr);
        ASSERT_NE(Ads()->Current(), nullptr) << "no advert is showing";
        // Stops when the reward was sent, when the advert is gone, or after ten seconds. Closing
        // before the reward would count as an early close and pay nothing.
        for (int i = 0; i < 600 && Ads()->Current() && !Ads()->Current()->rewardSent; ++i) Frame();
        ASSERT_TRUE(Ads()->Close());
        Frame();
    }
    // The interstitial the policy shows on entering a sandbox, closed once it may be.
    void CloseInterstitial() {
        ASSERT_NE(Ads()->Current(), nullptr) << "no interstitial is showing";
        // Makes sure the advert being closed is not a rewarded one left over from an earlier step.
        EXPECT_EQ(Ads()->Current()->kind, AdKind::Interstitial);
        for (int i = 0; i < 600 && !Ads()->CanClose(); ++i) Frame();
        ASSERT_TRUE(Ads()->Close());
        Frame();
    }
    // The log prefix is part of the search, so AD_EnterSandBox cannot be taken for EnterSandBox.
    bool Event(const std::string& name) const { return capture.HasInfo("GA埋点: " + name); }
    // Reads the sandbox inventory directly, whichever mode is running, and adds up the slots that
    // share the id.
    int SandBoxCount(int itemID) const {
        int n = 0;
        for (const ItemData& d : Users()->userData.sandBoxItemDatas)
            if (d.id == itemID) n += d.count;
        return n;
    }
};

// The treasure offer from the start of a sandbox visit.
TEST_F(SandboxGame, TreasureOfferTakesTheSecondSlotByAdvertIntoANewSandbox) {
    Boot();
    auto* treasure = Open<UI_SandBoxTreasureMenu>();
    ASSERT_NE(treasure, nullptr);
    ASSERT_EQ(treasure->items.size(), 3u);
    ASSERT_EQ(treasure->treasureConfigs.size(), 3u);
    // The second slot is the preselected one; exactly one of the three toggles is on.
    EXPECT_FALSE(treasure->toggles[0]->isOn());
    EXPECT_TRUE(treasure->toggles[1]->isOn());
    EXPECT_FALSE(treasure->toggles[2]->isOn());
    for (size_t i = 0; i < 3; ++i) {
        const SandBoxTreasureConfig& offer = treasure->treasureConfigs[i];
        EXPECT_EQ(treasure->items[i]->itemID, offer.ItemID);
        EXPECT_NE(treasure->items[i]->icon->sprite(), nullptr) << offer.ItemID;
        // A count is written from 2 upwards: 3 gives "x3", while a single piece shows an empty
        // text.
        EXPECT_EQ(treasure->items[i]->countText->text(),
                  offer.Count >= 2 ? "x" + std::to_string(offer.Count) : "");
        EXPECT_FALSE(treasure->nameTexts[i]->text().empty());
    }
    // A copy, because opening the screen again draws new offers into the same list.
    const SandBoxTreasureConfig chosen = treasure->treasureConfigs[1];
    const std::vector<ItemData> levelItems = Users()->userData.itemDatas;
    int before = SandBoxCount(chosen.ItemID);

    bool builtNew = false;
    // Stands in for building the map and notes which kind was asked for: false means a new world,
    // not the saved one.
    treasure->links.loadSandBoxMap = [&](bool isLoadMap) { builtNew = !isLoadMap; };
    Tap("UI_SandBoxTreasureMenu/continueButton");
    EXPECT_TRUE(IsOpen<UI_SandBoxTreasureMenu>()) << "nothing is paid before the advert ends";
    EXPECT_TRUE(Game()->IsNotStarted());
    WatchAdvert();

    EXPECT_FALSE(IsOpen<UI_SandBoxTreasureMenu>());
    EXPECT_TRUE(Game()->IsProcessing());
    EXPECT_TRUE(Game()->isSandBox);
    EXPECT_TRUE(builtNew);
    EXPECT_EQ(SandBoxCount(chosen.ItemID), before + chosen.Count);
    // The treasure goes to the sandbox inventory; the level's items must be left exactly as they
    // were.
    EXPECT_EQ(Users()->userData.itemDatas, levelItems);
    EXPECT_TRUE(Event("EnterSandBox"));
    EXPECT_TRUE(Event("AD_SandBoxTreasure_" + std::to_string(chosen.ItemID)));
    // The remote policy asked for an interstitial on entering the sandbox.
    CloseInterstitial();
    EXPECT_TRUE(Event("AD_EnterSandBox"));
}

TEST_F(SandboxGame, ChoosingAnotherSlotTakesThatOfferAndBackStartsWithout) {
    Boot();
    auto* treasure = Open<UI_SandBoxTreasureMenu>();
    ASSERT_NE(treasure, nullptr);
    // No world is needed here, so building one is replaced by nothing.
    treasure->links.loadSandBoxMap = [](bool) {};
    const SandBoxTreasureConfig first = treasure->treasureConfigs[0];
    Tap("UI_SandBoxTreasureMenu/slot0");
    EXPECT_TRUE(treasure->toggles[0]->isOn());
    // Choosing one slot switches the preselected one off, as the toggles exclude each other.
    EXPECT_FALSE(treasure->toggles[1]->isOn());
    int before = SandBoxCount(first.ItemID);
    Tap("UI_SandBoxTreasureMenu/continueButton");
    WatchAdvert();
    EXPECT_EQ(SandBoxCount(first.ItemID), before + first.Count);
    EXPECT_TRUE(Event("AD_SandBoxTreasure_" + std::to_string(first.ItemID)));
    CloseInterstitial();

    // A second opening draws again, switches the second slot back on, and back pays nothing.
    Game()->GameNotStarted();
    // Empties the sandbox inventory, so that the last check of this test can ask for empty slots.
    Users()->ClearItemData(true);
    Open<UI_SandBoxTreasureMenu>();
    EXPECT_TRUE(treasure->toggles[1]->isOn());
    EXPECT_FALSE(treasure->toggles[0]->isOn());
    // The first visit also logged EnterSandBox; clearing makes sure the one found below comes from
    // the back button.
    capture.Clear();
    Tap("UI_SandBoxTreasureMenu/backButton");
    EXPECT_FALSE(IsOpen<UI_SandBoxTreasureMenu>());
    EXPECT_TRUE(Game()->IsProcessing() && Game()->isSandBox);
    EXPECT_TRUE(Event("EnterSandBox"));
    EXPECT_FALSE(capture.HasError("AD_SandBoxTreasure_"));
    CloseInterstitial();  // only an interstitial: back shows no rewarded advert
    for (const ItemData& d : Users()->userData.sandBoxItemDatas) EXPECT_FALSE(d.HasData());
}

TEST_F(SandboxGame, AnAdvertThatCannotShowOrIsClosedEarlyLeavesTheTreasureScreenOpen) {
    Boot();
    auto* treasure = Open<UI_SandBoxTreasureMenu>();
    ASSERT_NE(treasure, nullptr);
    // A result of false means that no advert began, and neither callback is called.
    treasure->links.showRewardedAds = [](CallBack<>, CallBack<>) { return false; };
    Tap("UI_SandBoxTreasureMenu/continueButton");
    EXPECT_TRUE(IsOpen<UI_SandBoxTreasureMenu>());
    EXPECT_TRUE(Game()->IsNotStarted());

    // The real advert, closed before its end: no reward, the screen stays.
    treasure->links.showRewardedAds = [](CallBack<> success, CallBack<> fail) {
        return SDKManager::Ins->ShowRewardedAds(std::move(success), std::move(fail));
    };
    // The fixture's adverts pay after half a second. With five seconds there is time to close one
    // after a single second, before its reward.
    HouseAdOptions longAdverts = Ads()->Options();
    longAdverts.rewardedSeconds = 5;
    Ads()->SetOptions(longAdverts);
    Tap("UI_SandBoxTreasureMenu/continueButton");
    ASSERT_NE(Ads()->Current(), nullptr);
    Seconds(1);
    ASSERT_TRUE(Ads()->Close());
    Frame();
    EXPECT_TRUE(IsOpen<UI_SandBoxTreasureMenu>());
    EXPECT_TRUE(Game()->IsNotStarted());
    // Neither of the two attempts may have entered the sandbox.
    EXPECT_FALSE(Event("EnterSandBox"));
}

// The sandbox visit from the main menu: the treasure offer taken by advert, a death, the rebirth by
// advert, a second death, the loss screen after six seconds and back to the menu.
TEST_F(SandboxGame, ASandboxVisitFromTheMainMenuToTheLossScreenAndBack) {
    Boot();
    ASSERT_TRUE(UI()->GetWindows("UI_Menu") && UI()->GetWindows("UI_Menu")->isOpening);
    Play({{{"tap_widget", "UI_Menu/sandBoxButton"}}, {{"wait", 3}}});
    auto* treasure = UI()->GetWindows<UI_SandBoxTreasureMenu>();
    ASSERT_TRUE(treasure && treasure->isOpening);
    const SandBoxTreasureConfig chosen = treasure->treasureConfigs.at(1);
    Tap("UI_SandBoxTreasureMenu/continueButton");
    WatchAdvert();
    CloseInterstitial();
    // The menu must be gone once the sandbox runs, even though the visit was started from it.
    EXPECT_FALSE(UI()->GetWindows("UI_Menu")->isOpening);
    EXPECT_TRUE(Game()->IsProcessing() && Game()->isSandBox);
    EXPECT_EQ(SandBoxCount(chosen.ItemID), chosen.Count);

    Seconds(4);
    Game()->GameFinished(false);  // the hero's death
    Frame();
    Frame();
    ASSERT_TRUE(IsOpen<UI_Rebirth>());
    Tap("UI_Rebirth/rebirthButton");
    WatchAdvert();
    EXPECT_FALSE(IsOpen<UI_Rebirth>());
    EXPECT_TRUE(Game()->IsProcessing() && Game()->isSandBox);
    // The revive goes on with the same inventory, so the treasure is neither lost nor paid a
    // second time.
    EXPECT_EQ(SandBoxCount(chosen.ItemID), chosen.Count);

    Seconds(2);
    Game()->GameFinished(false);
    Frame();
    // Just short of the six seconds, the dialog still has to be open; the 0.6 seconds further down
    // carry the time past the limit.
    Seconds(5.5f);
    EXPECT_TRUE(IsOpen<UI_Rebirth>());
    Seconds(0.6f);
    Frame();
    Frame();
    EXPECT_FALSE(IsOpen<UI_Rebirth>());
    ASSERT_TRUE(IsOpen<UI_SandBoxLose>());
    Tap("UI_SandBoxLose/reSetButton");
    Frame();
    EXPECT_TRUE(Game()->IsNotStarted());
    EXPECT_TRUE(UI()->GetWindows("UI_Menu")->isOpening);
    // Leaving the loss screen empties the sandbox inventory, the bought treasure included.
    EXPECT_EQ(SandBoxCount(chosen.ItemID), 0);
}

// The app's script of a sandbox start: the menu's sandbox button, the treasure taken by advert, the
// adverts closed with Escape.
TEST_F(SandboxGame, TheSandboxVisitScriptStartsASandboxWithTheTreasure) {
    Boot();
    // The path starts from the asset folder and not from the working directory, so the test can be
    // run from anywhere.
    std::ifstream file(std::string(FERNGRIT_ASSET_DIR) + "/../tests/game/ui_sandbox/sandbox_visit.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    Play(nlohmann::json::parse(text.str()));
    // The script itself has to close both adverts; one left open would still be covering the game.
    EXPECT_EQ(Ads()->Current(), nullptr);
    EXPECT_TRUE(Game()->IsProcessing() && Game()->isSandBox);
    EXPECT_FALSE(IsOpen<UI_SandBoxTreasureMenu>());
    EXPECT_TRUE(Event("EnterSandBox"));
    // Looks for the beginning of the event name, because the item at its end depends on the draw.
    EXPECT_TRUE(capture.HasInfo("GA埋点: AD_SandBoxTreasure_"));
}

// A death, the rebirth by advert, a second death and the loss screen after six seconds.
TEST_F(SandboxGame, DeathRebirthByAdvertSecondDeathAndLossAfterSixSeconds) {
    Boot();
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    Seconds(45);
    Game()->GameFinished(false);
    Frame();
    Frame();
    auto* rebirth = UI()->GetWindows<UI_Rebirth>();
    ASSERT_NE(rebirth, nullptr);
    ASSERT_TRUE(rebirth->isOpening);
    int reborn = 0;
    // Replaces the hero's real revival with a counter, so the test can tell whether it was asked
    // for, and how often.
    rebirth->links.playerRebirth = [&] { ++reborn; };
    EXPECT_EQ(rebirth->cancelText->text(), "Give up (5)");
    // Two full seconds and a small margin: the text goes from 5 over 4 to 3.
    Seconds(2.05f);

    EXPECT_EQ(rebirth->cancelText->text(), "Give up (3)");

    // Two presses start one advert; the countdown stands still while it covers the game.
    int adverts = 0;
    // Keeps the original link, so the wrapper can count the requests and still show a real advert.
    auto real = rebirth->links.showRewardedAds;
    rebirth->links.showRewardedAds = [&](CallBack<> success, CallBack<> fail) {
        ++adverts;
        return real(std::move(success), std::move(fail));
    };
    Play({{{"tap_widget", "UI_Rebirth/rebirthButton"}}, {{"wait", 1}}});
    EXPECT_TRUE(rebirth->isRebirthing);
    // Pressed directly, because the advert now covers the screen. isRebirthing is set, so this
    // press must not ask for another advert.
    rebirth->rebirthButton->Click();
    EXPECT_EQ(adverts, 1);
    WatchAdvert();
    EXPECT_EQ(reborn, 1);
    EXPECT_FALSE(rebirth->isOpening);
    // Must be cleared by the revive, or the button would stay blocked at the next death.
    EXPECT_FALSE(rebirth->isRebirthing);
    EXPECT_TRUE(Game()->IsProcessing() && Game()->isSandBox);

    // The second death: the countdown starts again at 5 and gives up after the sixth second.
    Seconds(3);
    Game()->GameFinished(false);
    Frame();
    ASSERT_TRUE(rebirth->isOpening);
    EXPECT_FALSE(rebirth->isRebirthing);
    EXPECT_EQ(rebirth->cancelText->text(), "Give up (5)");
    // The count runs 5, 4, 3, 2, 1, 0 and each number stands for a second, so "0" is still on
    // screen here and the dialog closes after the sixth second.
    Seconds(5.05f);
    EXPECT_EQ(rebirth->cancelText->text(), "Give up (0)");
    EXPECT_TRUE(rebirth->isOpening);
    EXPECT_FALSE(IsOpen<UI_SandBoxLose>());
    Seconds(1.0f);
    Frame();
    Frame();
    EXPECT_FALSE(rebirth->isOpening);
    auto* lose = UI()->GetWindows<UI_SandBoxLose>();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->isOpening);
    EXPECT_EQ(lose->timeText->text(), "Time: " + Game()->GetGameFinishTime());
    // The second death was not revived, so the counter stays at the one from before.
    EXPECT_EQ(reborn, 1);
}

// The loss screen says how the hero died, as a level's does.
TEST_F(SandboxGame, TheLossScreenSaysHowTheHeroDied) {
    // One way to die: a label for messages, the id of the expected line in the language service,
    // and the action that kills the hero.
    struct Case {
        const char* what;
        int text;
        std::function<void(Player&)> die;
    };
    Boot();
    // Fetched before the table, because the falling case captures it to find the height of the
    // dead zone.
    auto* map = Launcher()->GetManager<MapManager>();
    // The starving hero is set to 1 HP and then loses that point. The slain one takes a hit for
    // his full HP from a spot beside him. The falling one is moved to 5 units below the dead
    // zone's edge.
    const Case cases[] = {
        {"starved", 622, [](Player& p) { p.currentHP = 1, p.OnSurviveDamage(1); }},
        {"slain", 623,
         [](Player& p) {
             p.OnDamage(p.currentHP, p.gameObject()->Position() + fg::Vec2{1, 0}, 5);
         }},
        {"fell", 624,
         [map](Player& p) {
             p.ReSetPoition({p.gameObject()->Position().x, map->deadZoneY - 5});
         }},
    };
    auto* language = Launcher()->GetService<LanguageService>();
    for (const Case& c : cases) {
        ASSERT_TRUE(StartSandBox(*Launcher(), false)) << c.what;
        Seconds(1);
        c.die(*Launcher()->GetManager<PlayerManager>()->GetPlayer());
        Seconds(0.2f);
        auto* rebirth = UI()->GetWindows<UI_Rebirth>();
        ASSERT_TRUE(rebirth && rebirth->isOpening) << c.what;
        // The cause is shown on the loss screen, which is reached by giving up the revive.
        rebirth->cancelButton->Click();
        Frame();
        Frame();
        auto* lose = UI()->GetWindows<UI_SandBoxLose>();
        ASSERT_TRUE(lose && lose->isOpening) << c.what;
        ASSERT_NE(lose->causeText, nullptr);
        EXPECT_TRUE(lose->causeText->gameObject()->activeSelf()) << c.what;
        // Compared with the language service's line and not with a fixed sentence, so rewording
        // the text does not break the test.
        EXPECT_EQ(lose->causeText->text(), language->GetLanguage(c.text)) << c.what;
        // Back to the menu, so the next case starts its sandbox from a game that is not running.
        lose->reSetButton->Click();
        Frame();
        Frame();
    }
}

TEST_F(SandboxGame, AFailedAdvertFreesTheRebirthButtonAndALateRewardPaysNothing) {
    Boot();
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    Game()->GameFinished(false);
    Frame();
    Frame();
    auto* rebirth = UI()->GetWindows<UI_Rebirth>();
    ASSERT_NE(rebirth, nullptr);
    int reborn = 0;
    rebirth->links.playerRebirth = [&] { ++reborn; };

    // A refused request has to free the button at once, since no callback will come to do it.
    rebirth->links.showRewardedAds = [](CallBack<>, CallBack<>) { return false; };
    rebirth->rebirthButton->Click();
    EXPECT_FALSE(rebirth->isRebirthing);

    // The callbacks are kept here, so the test decides when the advert ends and how.
    CallBack<> pendingSuccess, pendingFail;
    rebirth->links.showRewardedAds = [&](CallBack<> success, CallBack<> fail) {
        pendingSuccess = std::move(success);
        pendingFail = std::move(fail);
        return true;
    };
    rebirth->rebirthButton->Click();
    EXPECT_TRUE(rebirth->isRebirthing);
    // A failure reported after the advert had begun has to free the button as well.
    pendingFail();
    EXPECT_FALSE(rebirth->isRebirthing);

    // An advert still running when the player gives up pays nothing when it ends.
    rebirth->rebirthButton->Click();
    Tap("UI_Rebirth/cancelButton");
    EXPECT_FALSE(rebirth->isOpening);
    EXPECT_TRUE(IsOpen<UI_SandBoxLose>());
    // The late reward arrives when the dialog is closed and the loss screen is open, so it must
    // neither revive the hero nor restart the game.
    pendingSuccess();
    EXPECT_EQ(reborn, 0);
    EXPECT_TRUE(Game()->IsFinished());
}

TEST_F(SandboxGame, TheLossScreenEmptiesTheSandboxInventoryAndGoesBackToTheMenu) {
    Boot();
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    // Two different items go into the sandbox inventory, so that emptying it can be seen below.
    ASSERT_TRUE(Users()->AddItem(4, 12));
    ASSERT_TRUE(Users()->AddItem(201, 1));
    const std::vector<ItemData> levelItems = Users()->userData.itemDatas;
    // 75.5 seconds are shown as 01:15. The extra half second keeps the result clear of the change
    // from one second to the next.
    Seconds(75.5f);
    Game()->GameFinished(false);
    Frame();
    Tap("UI_Rebirth/cancelButton");
    auto* lose = UI()->GetWindows<UI_SandBoxLose>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->timeText->text(), "Time: 01:15");
    int resets = 0;
    // Counts the request to put the hero back at the start, which must come exactly once for one
    // press.
    lose->links.resetPlayerToStartPoint = [&] { ++resets; };
    Tap("UI_SandBoxLose/reSetButton");
    EXPECT_FALSE(lose->isOpening);
    EXPECT_TRUE(Game()->IsNotStarted());
    EXPECT_EQ(resets, 1);
    for (const ItemData& d : Users()->userData.sandBoxItemDatas) EXPECT_FALSE(d.HasData());
    EXPECT_EQ(Users()->userData.itemDatas, levelItems);
}

// The saved world outlives the hero's death while the revive is still on offer (a game killed then keeps
// it); a paid revive continues that world, so it is saved again at once and its day and time go on.
TEST_F(SandboxGame, ARevivedHeroKeepsTheWorldSavedAndItsClock) {
    Boot();
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    auto* sky = Launcher()->GetManager<BackGroupManager>();
    auto* heroes = Launcher()->GetManager<PlayerManager>();
    ASSERT_TRUE(sky && heroes && heroes->player);
    sky->SetTime(22);  // late on day 2
    const int day = sky->GetTotalDay();
    Seconds(3);
    // Taken before the save and the death, as the lower bound for the clock after the revive.
    const float before = sky->GetTotalTime();
    Launcher()->GetManager<MapManager>()->SaveCurrentMap();
    Player* hero = heroes->player;
    // Twice the full HP kills in one hit, whatever HP the hero has left. The death then takes the
    // normal path through the hero and not a direct call to end the game.
    hero->OnDamage(hero->maxHP * 2, hero->gameObject()->Position(), 0);
    Frame();
    Frame();
    ASSERT_TRUE(IsOpen<UI_Rebirth>());
    EXPECT_TRUE(engine->store().Has("MapData")) << "the world is lost only when the revive is declined";
    Tap("UI_Rebirth/rebirthButton");
    WatchAdvert();
    ASSERT_TRUE(Game()->IsProcessing() && Game()->isSandBox);
    EXPECT_FALSE(hero->isDead);

    auto stored = engine->store().Get("MapData");
    ASSERT_TRUE(stored) << "the revived world is saved";
    std::optional<MapData> saved = MapDataFromJson(*stored);
    ASSERT_TRUE(saved);
    // A world of real size, so the save holds the blocks and not just the day and the time.
    EXPECT_GT(saved->blockIDs.size(), 1000u);
    EXPECT_EQ(saved->sandBoxDay, day);
    EXPECT_GE(saved->sandBoxTime, before);
    EXPECT_EQ(sky->GetTotalDay(), day);
    EXPECT_GE(sky->GetTotalTime(), before);
    // The clock may run on during the dialog and the advert, but by less than 2, so a restarted or
    // skipped day would show.
    EXPECT_LT(sky->GetTotalTime(), before + 2);
}

// Declining the revive (the button or the countdown) or closing the dialog without one deletes the world.
TEST_F(SandboxGame, TheWorldIsDeletedOnlyWhenTheReviveIsDeclined) {
    for (const char* how : {"cancel", "countdown", "closed"}) {
        SCOPED_TRACE(how);
        // Each way of declining gets its own boot, so a world deleted in one pass cannot hide a
        // failure in the next.
        Boot();
        ASSERT_TRUE(StartSandBox(*Launcher(), false));
        Seconds(1);
        Launcher()->GetManager<MapManager>()->SaveCurrentMap();
        ASSERT_TRUE(engine->store().Has("MapData"));
        Game()->GameFinished(false);
        Frame();
        Frame();
        ASSERT_TRUE(IsOpen<UI_Rebirth>());
        // Well within the six seconds of the countdown, so the dialog is still open and the world
        // must still be stored.
        Seconds(2);
        EXPECT_TRUE(engine->store().Has("MapData"));
        if (std::string(how) == "cancel") {
            Tap("UI_Rebirth/cancelButton");
        } else if (std::string(how) == "countdown") {
            // With the two seconds already spent this makes seven, past the end of the countdown.
            Seconds(5);
        } else {
            // Closes the window from outside, with no button pressed and no countdown run out;
            // this counts as declining too.
            UI()->CloseWindows<UI_Rebirth>();
        }
        Frame();
        EXPECT_FALSE(IsOpen<UI_Rebirth>());
        EXPECT_FALSE(engine->store().Has("MapData"));
        EXPECT_FALSE(Launcher()->GetService<MapService>()->HasMapData());
        // Destroys this engine before the next Boot. Assigning a new one would build it first and
        // destroy the old one afterwards, leaving two games alive at once.
        engine.reset();
    }
}

// The sky reads the save as the game starts, before a new world replaces it: a new world still starts on
// day 1 at noon.
TEST_F(SandboxGame, ANewWorldStartsOnDayOneAtNoonWhateverWasSaved) {
    Boot();
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    auto* sky = Launcher()->GetManager<BackGroupManager>();
    ASSERT_NE(sky, nullptr);
    sky->SetTime(21);
    Launcher()->GetManager<MapManager>()->SaveCurrentMap();
    // Makes sure the save really holds a later day; with day 1 stored, the check on the new world
    // could not tell the difference.
    ASSERT_GE(MapDataFromJson(*engine->store().Get("MapData"))->sandBoxDay, 2);
    Game()->GameNotStarted();
    Frame();
    // false asks for a new world although a save exists, so neither its day nor its time may be
    // taken over.
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    EXPECT_EQ(sky->GetTotalDay(), 1);
    EXPECT_NEAR(sky->GetThatDayTime(), 12, 0.01f);
    // Continuing a save still takes its day and time.
    sky->SetTime(21);
    Launcher()->GetManager<MapManager>()->SaveCurrentMap();
    const int day = sky->GetTotalDay();
    Game()->GameNotStarted();
    Frame();
    // true continues the save, so here the stored day and time must come back.
    ASSERT_TRUE(StartSandBox(*Launcher(), true));
    EXPECT_EQ(sky->GetTotalDay(), day);
    // A wider margin than for the new world, as the clock may move a little between setting and
    // saving.
    EXPECT_NEAR(sky->GetThatDayTime(), 21, 0.1f);
}

TEST_F(SandboxGame, TheLinesAreInChinese) {
    Boot("CN");
    ASSERT_TRUE(StartSandBox(*Launcher(), false));
    Game()->GameFinished(true);  // a sandbox game "won" ends the same way
    Frame();
    Frame();
    auto* rebirth = UI()->GetWindows<UI_Rebirth>();
    ASSERT_NE(rebirth, nullptr);
    // The Chinese line uses full-width brackets around the number, so it is a text of its own and
    // not the English pattern with another word.
    EXPECT_EQ(rebirth->cancelText->text(), "放弃（5）");
    Tap("UI_Rebirth/cancelButton");
    auto* lose = UI()->GetWindows<UI_SandBoxLose>();
    ASSERT_NE(lose, nullptr);
    // The game ended right after it began, so the time is still zero.
    EXPECT_EQ(lose->timeText->text(), "用时：00:00");
}

// Pictures of the three screens in both languages, written when FERNGRIT_SHOTS names a folder.
TEST_F(SandboxGame, TheHPLabelIsTranslated) {
    for (const char* language : {"EN", "CN"}) {
        // Drops the previous language's engine before the new one is built; on the first pass
        // there is nothing to drop.
        engine.reset();
        Boot(language);
        ASSERT_TRUE(StartSandBox(*Launcher(), false));
        Frame();
        auto* hud = UI()->GetWindows("UI_GameProcessing");
        ASSERT_NE(hud, nullptr);
        fg::GameObject* label = hud->gameObject()->FindDeep("HPLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<fg::Text>()->text(), std::string(language) == "CN" ? "生命" : "HP");
    }
}

TEST_F(SandboxGame, Screenshots) {
    const char* dir = std::getenv("FERNGRIT_SHOTS");
    // An unset variable and an empty one both skip the test, so ordinary runs write no files.
    if (!dir || !*dir) GTEST_SKIP() << "set FERNGRIT_SHOTS to a folder to write the screenshots";
    for (std::string language : {"EN", "CN"}) {
        engine.reset();
        // Booted with drawing on, unlike the other tests, because the pictures are taken from the
        // rendered frame.
        Boot(language, true);
        auto shot = [&](const std::string& name) {
            // Renders the current state before saving. The file name ends in the language, as in
            // treasure_EN.png.
            Frame();
            std::string file = std::string(dir) + "/" + name + "_" + language + ".png";
            EXPECT_TRUE(engine->graphics()->SavePng(file)) << file;
        };
        Open<UI_SandBoxTreasureMenu>();
        shot("treasure");
        UI()->CloseWindows<UI_SandBoxTreasureMenu>();
        ASSERT_TRUE(StartSandBox(*Launcher(), false));
        Seconds(3);
        Game()->GameFinished(false);
        // Late enough for the dialog to be open and well before its countdown ends.
        Seconds(1.1f);
        shot("rebirth");
        Tap("UI_Rebirth/cancelButton");
        shot("lose");
    }
}

}  // namespace
}  // namespace ferngrit
