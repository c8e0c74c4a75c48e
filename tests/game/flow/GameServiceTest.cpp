/*
 * Checks the game's state machine, its end-screen choice, its clock and its random creature
 * spawning. The end screen and the time text are static functions driven by tables of rows. The
 * other tests use a fixture whose links, together with a state subscription, append to one shared
 * log, so comparing the log checks the order of effects as well as their presence. A test that
 * needs a clean comparison clears the log before its next transition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/flow/GameService.h"
#include "game/shell/GameTestKit.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

struct GameFixture : ::testing::Test {
    GameTestKit kit;
    GameService game;
    std::vector<std::string> log;
    // Read through the level link at each call, so a test can change it between games. A
    // level-mode win at 7 leads to UI_Finished.
    int level = 7;

    void SetUp() override {
        kit.Put(
            "records/OrganismAssetConfigs.json",
            R"({"monsterCycle": 45, "monsters": ["Enemey_0", "Enemey_2"], "neutralOrganisms": ["Neutral_Sheep"]})");
        game.context = &kit.context;
        game.links.openScreen = [this](const std::string& s) { log.push_back("open " + s); };
        game.links.closeScreen = [this](const std::string& s) { log.push_back("close " + s); };
        game.links.level = [this] { return level; };
        game.links.checkOnReSetGuideStep = [this] { log.push_back("guide check"); };
        game.links.stopDragon = [this] { log.push_back("dragon off"); };
        // Names the object after its pool kind, which lets a test read back the kind that was
        // drawn.
        game.links.getPooled = [this](ePoolType kind, fg::GameObject* parent, fg::Vec2 at) {
            fg::GameObject* o = kit.scene.CreateObject(PoolTypeName(kind), parent);
            o->SetPosition(at);
            return o;
        };
        game.Init();
        kit.Frame();
        game.OnStart();
        // Subscribed after OnStart, so the log holds only the state changes a test causes itself.
        game.SubOnGameStateChange().Subscribe(
            [this](const eGameState& s) { log.push_back(std::string("state ") + GameStateName(s)); });
    }
};

TEST(GameEndScreen, ChoiceByModeResultAndLevel) {
    struct Row {
        bool sandBox, win;
        int level;
        const char* screen;
    };
    // Sandbox outranks the result, and a loss outranks the level. The last argument, 20, is the
    // interval: wins at 20 and 40 get the level-complete menu, while 7 and 21 do not.
    const Row rows[] = {
        {true, false, 3, "UI_Rebirth"},
        {true, true, 20, "UI_Rebirth"},
        {false, false, 20, "UI_GameLose"},
        {false, true, 7, "UI_Finished"},
        {false, true, 20, "UI_LevelCompleteMenu"},
        {false, true, 40, "UI_LevelCompleteMenu"},
        {false, true, 21, "UI_Finished"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GameService::EndScreenFor(r.sandBox, r.win, r.level, 20), r.screen)
            << r.sandBox << r.win << r.level;
}

TEST(GameTimeText, EveryFormatOfTheTable) {
    struct Row {
        float t;
        const char* format;
        const char* text;
    };
    // Minutes never roll into hours, so 3600 gives 60:00. Fractions are cut, not rounded: 125.678
    // with one decimal is 2:05.6. Formats without minutes put a colon before the fraction, so 7.25
    // gives 07:25. An unlisted format such as mm:ss yields the text "error".
    const Row rows[] = {
        {0, "#00:00", "00:00"},
        {75, "#00:00", "01:15"},
        {3600, "#00:00", "60:00"},
        {75, "#0:00", "1:15"},
        {125.678f, "0:00.0", "2:05.6"},
        {125.678f, "0:00.00", "2:05.67"},
        {125.678f, "0:00.000", "2:05.678"},
        {65.5f, "#0:00.0", "1:05.5"},
        {65.25f, "#0:00.00", "1:05.25"},
        {65.125f, "#0:00.000", "1:05.125"},
        {7.5f, "00.0", "07:5"},
        {7.25f, "00.00", "07:25"},
        {7.125f, "00.000", "07:125"},
        {5.5f, "#0.0", "5:5"},
        {7.125f, "#00.000", "07:125"},
        {5, "mm:ss", "error"},
        {5, "", "error"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GameService::FloatToTime(r.t, r.format), r.text) << r.t << " " << r.format;
}

TEST_F(GameFixture, TransitionsEmitBeforeTheyTouchScreens) {
    EXPECT_TRUE(game.IsNotStarted());
    EXPECT_TRUE(game.asyncLoadDone);
    game.GameProcessing(false);
    EXPECT_EQ(log, (std::vector<std::string>{"guide check", "state Processing", "open UI_GameProcessing",
                                             "dragon off"}));
    EXPECT_TRUE(game.IsProcessing());
    EXPECT_FALSE(game.isSandBox);

    log.clear();
    game.GameFinished(true);
    // Were this second end accepted, the log would gain entries and isWin would turn false.
    game.GameFinished(false);  // a second end in one game is ignored
    EXPECT_EQ(log,
              (std::vector<std::string>{"state Finished", "close UI_GameProcessing", "open UI_Finished"}));
    EXPECT_TRUE(game.isWin);

    log.clear();
    // The processing screen is closed again here, although finishing the game already closed it.
    game.GameNotStarted();
    EXPECT_EQ(log, (std::vector<std::string>{"state NotStarted", "close UI_GameProcessing", "open UI_Menu",
                                             "dragon off"}));

    log.clear();
    level = 1;
    game.GameProcessing(true);
    EXPECT_EQ(log.back(), "dragon off") << "not even on level 1";
    game.GameFinished(true);
    EXPECT_EQ(log.back(), "open UI_Rebirth");
}

TEST_F(GameFixture, ALateSubscriberHearsOnlyLaterTransitions) {
    game.GameProcessing(false);
    std::vector<eGameState> heard;
    // Subscribing does not replay the current Processing state.
    game.SubOnGameStateChange().Subscribe([&](const eGameState& s) { heard.push_back(s); });
    EXPECT_TRUE(heard.empty());
    game.GameFinished(false);
    EXPECT_EQ(heard, std::vector<eGameState>{eGameState::Finished});
}

TEST_F(GameFixture, GameTimeCountsProcessingSecondsOnScaledTime) {
    game.GameProcessing(false);
    // The kit runs 50 frames to a second.
    kit.Frames(45 * 50);  // 45 seconds played
    kit.loop.SetTimeScale(0);
    kit.Frames(30 * 50);  // 30 seconds paused
    kit.loop.SetTimeScale(1);
    EXPECT_NEAR(game.gameTime, 45, 1);
    // Whole seconds are cut, so a clock at 44.98 reads 00:44; frame rounding may land on either
    // side of 45.
    EXPECT_EQ(game.GetGameFinishTime(), game.gameTime >= 45 ? "00:45" : "00:44");
    game.GameFinished(false);
    // The clock freezes at the end of a game, and the next start resets it to zero.
    float ended = game.gameTime;
    kit.Frames(200);
    EXPECT_EQ(game.gameTime, ended);
    game.GameProcessing(true);
    EXPECT_EQ(game.gameTime, 0);
}

TEST_F(GameFixture, RandomCreaturesComeFromTheConfiguredKinds) {
    fg::GameObject* root = kit.scene.CreateObject("MonsterRoot");
    // Repeated draws give an unconfigured kind a chance to show up; the loop does not require both
    // names to appear.
    for (int i = 0; i < 20; ++i) {
        fg::GameObject* m = game.GetRandomMonster(root, fg::Vec2{3, 4});
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->name() == "Enemey_0" || m->name() == "Enemey_2") << m->name();
        EXPECT_EQ(m->parent(), root);
        EXPECT_FLOAT_EQ(m->Position().x, 3);
    }
    // With a single neutral kind configured, the draw has one possible outcome.
    EXPECT_EQ(game.GetRandomNeutralOrganisms(root, {})->name(), "Neutral_Sheep");
    EXPECT_EQ(game.organismConfigs.monsterCycle, 45);
}

}  // namespace
}  // namespace ferngrit
