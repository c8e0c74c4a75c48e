// The guide on a first level 1, booted with the real game: its step table, skip and completion stored for
// good, and the stick steering by itself only while it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/creatures/WonderGesture.h"
#include "game/progress/UserData.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/UI_GuideMenu.h"
#include "game/ui/hud/UI_ItemListItem.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using json = nlohmann::json;

class GuideGame : public testing::HudGame {
  protected:
    void SetUp() override { Boot(nullptr); }

    // Boots the game, on a store holding `record` as the player record when given.
    void Boot(const std::string* record) {
        engine = nullptr;
        booted.reset();
        boot.settings = {{"guide", guideSetting}};
        boot.beforeBoot = nullptr;
        if (record)
            boot.beforeBoot = [text = *record](fg::Engine& e) {
                e.store().Set(UserDataService::kStoreKey, text);
            };
        HudGame::SetUp();
    }

    const char* guideSetting = "true";

    // Seconds between two hunger bites in this mode.
    static float HungerInterval(const PlayerManager& players, bool sandBox) {
        return sandBox && players.sandBoxSurviveDamageInterval > 0 ? players.sandBoxSurviveDamageInterval
                                                                   : players.surviveDamageInterval;
    }

    GuideService* Guide() const { return GameLanuncher::Ins()->GetService<GuideService>(); }
    UI_GuideMenu* Menu() const { return Ui()->GetWindows<UI_GuideMenu>(); }
    bool MenuOpen() const { return Menu() && Menu()->isOpening; }
    int Step() const { return User()->userData.guideStep; }
    Player* Hero() const { return GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer(); }

    // Starts level 1 from the menu's start button; the hero does not starve meanwhile.
    void StartLevel() {
        Play({{{"tap_widget", "UI_Menu/startButton"}}});
        Frames(5);
        auto* players = GameLanuncher::Ins()->GetManager<PlayerManager>();
        players->surviveDamage = 0;
    }
    void HeroTo(float x) {
        Hero()->ReSetPoition({x, 0});
        Frames(3);
    }
    // The main hole's centre, in canvas units from the canvas centre.
    fg::Vec2 Hole() const {
        return Menu()->unMask->gameObject()->GetComponent<fg::RectTransform>()->anchoredPosition();
    }
    fg::Vec2 MinorHole() const {
        return Menu()->minorMask->gameObject()->GetComponent<fg::RectTransform>()->anchoredPosition();
    }
    // A tap at a canvas point (centre origin); the test screen is the reference size.
    void TapCanvas(fg::Vec2 p) { Play({{{"tap", {p.x + 960, p.y + 540}}}}); }
    fg::Vec2 MarkerCanvas(const char* screen, const char* marker) const {
        fg::GameObject* o = Ui()->GetWindows(screen)->gameObject()->FindDeep(marker);
        return Guide()->MarkerPoint(o);
    }
    fg::Vec2 MaskCanvas(int k) const {
        return Guide()->FixWorldToScreenPoint(
            GameLanuncher::Ins()->GetManager<MapManager>()->GetRootGuideMaskPoint(k));
    }
    static void Near(fg::Vec2 a, fg::Vec2 b, const char* what) {
        // The camera eases after the hero, and a followed hole after the camera.
        EXPECT_NEAR(a.x, b.x, 25) << what;
        EXPECT_NEAR(a.y, b.y, 25) << what;
    }
    UserData Stored() const {
        auto text = engine->store().Get(UserDataService::kStoreKey);
        return text ? UserData::FromText(*text).value_or(UserData{}) : UserData{};
    }
};

TEST_F(GuideGame, EachStepAdvancesOnItsTapsOrThresholdAndATapOutsideTheHoleIsIgnored) {
    StartLevel();
    ASSERT_TRUE(Guide()->Running());
    ASSERT_TRUE(MenuOpen());
    EXPECT_FALSE(User()->userData.guideComplete);
    EXPECT_TRUE(Guide()->IsGuideIng());

    // 1: the stick's hole until the hero passes x = 2.
    EXPECT_EQ(Step(), 1);
    Near(Hole(), MarkerCanvas("UI_GameProcessing", "myJoystickBG"), "stick hole");
    EXPECT_EQ(Menu()->maskClickCount, GuideService::kDisplayOnly);
    HeroTo(1.5f);
    EXPECT_EQ(Step(), 1);
    HeroTo(2.1f);
    EXPECT_EQ(Step(), 2);

    // 2: the two logs, one tap each, on the world markers; a tap beside the hole counts for nothing.
    Near(Hole(), MaskCanvas(0), "Mask_0");
    TapCanvas(Hole() + fg::Vec2{300, 300});
    Near(Hole(), MaskCanvas(0), "still Mask_0");
    TapCanvas(Hole());
    Near(Hole(), MaskCanvas(1), "Mask_1");
    TapCanvas(Hole());
    Near(Hole(), MarkerCanvas("UI_GameProcessing", "myJoystickBG"), "back to the stick");
    EXPECT_EQ(Step(), 2);

    // 3 lasts a frame: the pack button's hole stays while step 4 waits for the backpack.
    HeroTo(3.2f);
    EXPECT_EQ(Step(), 4);
    Near(Hole(), MarkerCanvas("UI_GameProcessing", "openPackGuide"), "pack hole");
    EXPECT_EQ(Guide()->guideSteping, 0);
    Ui()->OpenWindows("UI_Packer");
    Frames(5);
    EXPECT_EQ(Guide()->guideSteping, 4);
    Near(Hole(), MarkerCanvas("UI_Packer", "compositeGuide"), "first recipe");
    TapCanvas(Hole());
    Near(Hole(), MarkerCanvas("UI_Packer", "compositeSwordGuide"), "sword recipe");
    TapCanvas(Hole());
    // What the player holds now: a log, an apple, planks and the sword. The hole goes to the sword's slot
    // and later to the first block that can be placed, wherever they are.
    Fill({{0, 6, 1}, {1, 300, 1}, {2, 10, 2}, {3, 101, 1}});
    auto slot = [&](int i) {
        return Guide()->MarkerPoint(Ui()->GetWindows<UI_GameProcessing>()->items[size_t(i)]->gameObject());
    };
    TapCanvas(Hole());  // closes the backpack
    Near(Hole(), slot(3), "the sword's slot");
    TapCanvas(Hole());
    Near(Hole(), MarkerCanvas("UI_GameProcessing", "myJoystickBG"), "stick after the sword");

    // 5 to 9 by their thresholds; 7 shows the jump hole beside the stick and every tap in it jumps.
    HeroTo(6.1f);
    EXPECT_EQ(Step(), 5);
    Near(Hole(), MaskCanvas(2), "Mask_2");
    HeroTo(8.1f);
    EXPECT_EQ(Step(), 6);
    Near(Hole(), slot(0), "the log's slot");
    HeroTo(12.1f);
    EXPECT_EQ(Step(), 7);
    Record();
    for (int i = 0; i < 3; ++i) TapCanvas(MinorHole());
    // Each tap jumps twice: the guide's jump on release and the button's own on press.
    EXPECT_EQ(Count("PlayerJump"), 6);
    GlobalEvent::Ins().Clear();
    HeroTo(14.1f);
    EXPECT_EQ(Step(), 8);
    EXPECT_FALSE(Menu()->minorMask->gameObject()->activeSelf());
    Near(Hole(), MaskCanvas(4), "Mask_4");
    HeroTo(20.1f);
    EXPECT_EQ(Step(), 9);
    HeroTo(25.1f);
    EXPECT_EQ(Step(), 10);

    // 10 ends the guide for good at x = 27.
    HeroTo(27.1f);
    EXPECT_EQ(Step(), GuideService::kDoneStep);
    EXPECT_TRUE(User()->userData.guideComplete);
    EXPECT_FALSE(Guide()->Running());
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Stored().guideStep, GuideService::kDoneStep);
    EXPECT_TRUE(Stored().levelModeGuideComplete);
}

// A newcomer as slow as a first-time player: one thing at a time, with a second's pause after each, doing
// what the guide shows (tapping its hole, walking when it shows the stick). Nothing hurts the hero before
// the guide teaches the sword (step 9), and the level is cleared.
TEST_F(GuideGame, ASlowNewcomerFollowsTheGuideThroughLevelOneUnhurtBeforeTheAttackStep) {
    StartLevel();
    ASSERT_TRUE(MenuOpen());
    Player* hero = Hero();
    const float fullHP = hero->currentHP;
    auto pause = [&] { Frames(60); };
    auto nearStick = [&] {
        return (Hole() - MarkerCanvas("UI_GameProcessing", "myJoystickBG")).Length() < 40;
    };
    int lastStep = 0, worstHPBeforeAttack = 0, tipOverHole = 0;
    float lowestBeforeAttack = fullHP;
    for (int action = 0; action < 120 && Game()->IsProcessing(); ++action) {
        const int step = MenuOpen() ? Step() : GuideService::kDoneStep;
        lastStep = std::max(lastStep, step);
        if (step < 9) lowestBeforeAttack = std::min(lowestBeforeAttack, hero->currentHP);
        if (!MenuOpen() || step >= 10) {
            // The climb to the flag, striking whatever stands in the way.
            Play({{{"key", "j"}},
                  {{"key", "d"}, {"down", true}},
                  {{"key", "w"}, {"down", true}},
                  {{"wait", 60}},
                  {{"key", "w"}, {"down", false}},
                  {{"key", "d"}, {"down", false}}});
        } else if (Menu()->minorMask->gameObject()->activeSelf()) {
            // The jump hole beside the stick: jump while walking on.
            Play({{{"key", "d"}, {"down", true}}, {{"wait", 10}}});
            TapCanvas(MinorHole());
            Play({{{"wait", 20}}, {{"key", "d"}, {"down", false}}});
        } else if (nearStick()) {
            // Walking on, with a jump at whatever stands in the way (taught by step 7).
            const float x = hero->gameObject()->Position().x;
            Play({{{"hold", "d"}, {"frames", 45}}});
            if (step > 7 && hero->gameObject()->Position().x < x + 0.2f)
                Play({{{"key", "d"}, {"down", true}},
                      {{"key", "space"}},
                      {{"wait", 30}},
                      {{"key", "d"}, {"down", false}}});
        } else {
            TapCanvas(Hole());
        }
        pause();
        // The tip never covers what it asks for.
        if (MenuOpen() && Menu()->tipsRT) {
            fg::Vec2 tip = Menu()->TipCentre(), half = Menu()->tipsRT->sizeDelta() * 0.5f;
            for (const fg::Image* hole : {Menu()->unMask, Menu()->minorMask}) {
                if (!hole->gameObject()->activeInHierarchy()) continue;
                auto* rt = hole->gameObject()->GetComponent<fg::RectTransform>();
                fg::Vec2 c = rt->anchoredPosition(), h = rt->sizeDelta() * 0.5f;
                if (c.x > 2000) continue;  // parked off screen
                bool meets = std::abs(c.x - tip.x) < h.x + half.x && std::abs(c.y - tip.y) < h.y + half.y;
                tipOverHole += meets;
                if (meets)
                    ADD_FAILURE() << "step " << Step() << ": the tip covers a hole at " << c.x << ", " << c.y;
            }
        }
        if (step < 9) worstHPBeforeAttack += hero->currentHP < fullHP;
    }
    EXPECT_GE(lastStep, 9) << "the guide reached the attack step";
    EXPECT_EQ(tipOverHole, 0) << "times the tip covered a hole";
    EXPECT_EQ(worstHPBeforeAttack, 0)
        << "hurt before the attack step (lowest HP " << lowestBeforeAttack << ")";
    EXPECT_FLOAT_EQ(lowestBeforeAttack, fullHP);
    EXPECT_FALSE(Game()->IsProcessing())
        << "the level ended (hero at x = " << hero->gameObject()->Position().x << ", step " << Step() << ")";
    EXPECT_TRUE(Game()->isWin);
}

TEST_F(GuideGame, SkippingIsStoredAndTheGuideNeverReturns) {
    StartLevel();
    ASSERT_TRUE(MenuOpen());
    Play({{{"tap_widget", "UI_GuideMenu/skipButton"}}});
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(Guide()->Running());
    EXPECT_FALSE(Guide()->IsGuideIng());
    EXPECT_EQ(Stored().guideStep, GuideService::kDoneStep);

    // Leave and play level 1 again: no guide.
    Game()->GameNotStarted();
    Frames(5);
    StartLevel();
    EXPECT_FALSE(Guide()->Running());
    EXPECT_FALSE(MenuOpen());
}

TEST_F(GuideGame, TheStickSteersByItselfOnlyWhileTheGuideRuns) {
    StartLevel();
    Record();
    fg::Vec2 base = Centre(Ui()->GetWindows<UI_GameProcessing>()->myJoystickBG->gameObject());
    auto holdLeft = [&] {
        events.clear();
        Play({{{"touch", "down"}, {"finger", 0}, {"at", At(base + fg::Vec2{-100, 0})}},
              {{"wait", 3}},
              {{"touch", "up"}, {"finger", 0}}});
        return Last("PlayerMove") ? Last("PlayerMove")->move : fg::Vec2{};
    };
    fg::Vec2 guided = holdLeft();
    EXPECT_FLOAT_EQ(guided.x, 1) << "full right whatever the finger does";
    Guide()->SkipGuide();
    Frames(2);
    fg::Vec2 free = holdLeft();
    EXPECT_FLOAT_EQ(free.x, -1);
}

TEST_F(GuideGame, AGuideLeftMidWaySteersNoLaterGame) {
    // Left by a quit (as SIGTERM ends a run) or by the app going to the background, mid-guide: the
    // record is saved while the guide's screen is open.
    for (const char* notice : {"quit", "pause"}) {
        SCOPED_TRACE(notice);
        guideSetting = "true";
        Boot(nullptr);
        StartLevel();
        HeroTo(3.2f);
        ASSERT_TRUE(MenuOpen());
        Play({{{"app", notice}}});
        auto text = engine->store().Get(UserDataService::kStoreKey);
        ASSERT_TRUE(text);
        UserData left = UserData::FromText(*text).value_or(UserData{});
        ASSERT_FALSE(left.guideComplete);
        ASSERT_TRUE(left.isGuideing) << "the field is still written, for older versions";

        // Later runs with the guide off: a sandbox and level 1 play freely.
        guideSetting = "false";
        for (bool sandBox : {true, false}) {
            SCOPED_TRACE(sandBox ? "sandbox" : "level 1");
            Boot(&*text);
            EXPECT_FALSE(User()->userData.isGuideing);
            auto* hud = StartGame(sandBox);
            ASSERT_NE(hud, nullptr);
            EXPECT_FALSE(Guide()->IsGuideIng());
            auto* players = GameLanuncher::Ins()->GetManager<PlayerManager>();
            players->surviveDamage = 1;
            Frames(30);
            const float x0 = Hero()->gameObject()->Position().x;
            const float hp0 = Hero()->currentHP;
            const int treasure = hud->levelTreasureCloseTime;
            // The hero's own move handler back, so that it walks.
            GlobalEvent::Ins().AddEvent(eGlobalEvent::PlayerMove, CallBack<fg::Vec2>([this](fg::Vec2 v) {
                                            events.push_back(Named("PlayerMove"));
                                            events.back().move = v;
                                            Hero()->SetInputDirction(v);
                                        }),
                                        true);
            fg::Vec2 base = Centre(hud->myJoystickBG->gameObject());
            Play({{{"touch", "down"}, {"finger", 0}, {"at", At(base + fg::Vec2{-100, 0})}},
                  {{"wait", int(HungerInterval(*players, sandBox) * 60) + 60}},
                  {{"touch", "up"}, {"finger", 0}}});
            float steer = 0;
            for (const testing::BusRecord& e : events)
                if (e.name == "PlayerMove") steer = std::max(steer, e.move.x);
            EXPECT_LE(steer, 0) << "the stick held left never steers right";
            if (!sandBox) {
                EXPECT_LT(Hero()->gameObject()->Position().x, x0 - 0.5f) << "and the hero walks left";
            }
            EXPECT_LT(Hero()->currentHP, hp0) << "hunger runs";
            if (!sandBox) {
                EXPECT_LT(hud->levelTreasureCloseTime, treasure) << "the treasure counts down";
            }
        }
    }
}

TEST_F(GuideGame, TheHeroDoesNotStarveWhileTheGuideRuns) {
    StartLevel();
    auto* players = GameLanuncher::Ins()->GetManager<PlayerManager>();
    players->surviveDamage = 1;
    float hp = Hero()->currentHP;
    Frames(int(players->surviveDamageInterval * 60) * 2 + 30);
    EXPECT_FLOAT_EQ(Hero()->currentHP, hp);
    Guide()->SkipGuide();
    Frames(int(players->surviveDamageInterval * 60) + 30);
    EXPECT_LT(Hero()->currentHP, hp);
}

TEST_F(GuideGame, TheLevelTreasureOfferWaitsWhileTheGuideRuns) {
    StartLevel();
    auto* hud = Ui()->GetWindows<UI_GameProcessing>();
    ASSERT_NE(hud, nullptr);
    const int left = hud->levelTreasureCloseTime;
    Frames(10 * 60);
    EXPECT_EQ(hud->levelTreasureCloseTime, left);
    Guide()->SkipGuide();
    Frames(3 * 60 + 10);
    EXPECT_LT(hud->levelTreasureCloseTime, left);
}

TEST_F(GuideGame, TheSwipeInTheSceneAsksTheScreenManagerForTheOwnershipScreen) {
    auto* gesture = engine->scene().Root()->GetComponentInChildren<WonderGesture>(true);
    ASSERT_NE(gesture, nullptr) << "the gesture lives in the game scene";
    Frames(2);
    ASSERT_EQ(gesture->rect.max, (fg::Vec2{1110, 1080})) << "sized from the 1920 x 1080 screen";
    fg::log::Capture capture;
    auto stroke = [&](std::vector<fg::Vec2> points) {
        for (fg::Vec2 p : points) gesture->Step(true, p);
        gesture->Step(false, {});
    };
    const fg::Vec2 centre{960, 1000}, left{400, 1000}, right{1500, 1000};
    stroke({centre, left});
    stroke({centre, left});
    stroke({centre, right});
    stroke({centre, right});
    stroke({centre});
    Frames(3);
    UIBase* notice = Ui()->GetWindows("UI_Ownership");
    bool asked = notice && notice->isOpening;
    for (const std::string& line : capture.Errors())
        asked = asked || line.find("UI_Ownership") != std::string::npos;
    EXPECT_TRUE(asked) << "the notice opens (or, where its screen does not exist, the request logs a line)";
}

struct NoGuideSetting : GuideGame {
    NoGuideSetting() { guideSetting = "false"; }
};

TEST_F(NoGuideSetting, TheSettingTurnsTheGuideOff) {
    StartLevel();
    EXPECT_FALSE(Guide()->Running());
    EXPECT_FALSE(MenuOpen());
}

TEST_F(GuideGame, OnlyAFirstLevelOneInLevelModeRunsTheGuide) {
    struct Case {
        const char* what;
        int level;
        int step;
        bool levelGuideDone;
        bool runs;
    };
    const Case cases[] = {
        {"fresh record", 1, 1, false, true},
        {"left mid-way", 1, 6, false, true},
        {"finished or skipped", 1, 11, false, false},
        {"level 1 again after the guide was done", 1, 6, true, false},
        {"level 2", 2, 1, false, false},
    };
    for (const Case& c : cases) {
        User()->userData.level = c.level;
        User()->userData.guideStep = c.step;
        User()->userData.levelModeGuideComplete = c.levelGuideDone;
        Game()->isSandBox = false;
        EXPECT_EQ(Guide()->ShouldRun(), c.runs) << c.what;
    }
    User()->userData.level = 1;
    User()->userData.guideStep = 1;
    User()->userData.levelModeGuideComplete = false;
    Game()->isSandBox = true;
    EXPECT_FALSE(Guide()->ShouldRun()) << "sandbox";
}

}  // namespace
}  // namespace ferngrit
