// Menus without a pointer on the real screens: where the focus goes on the main menu and in the backpack,
// a level played from the menu with keys only, and "back" closing exactly one thing per press.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/ui/UiSystem.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/ui/hud/UI_Packer.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;
using testing::ScriptedAdNetwork;

std::string FocusedName(MenuGame& g) {
    fg::GameObject* f = g.engine->ui().Focus().Focused();
    return f ? f->name() : "";
}

// Sets the focus directly, so a case does not depend on where the last one ended. ASSERT leaves
// only this helper: when the widget is missing, the test is marked as failed but its caller goes
// on.
void Focus(MenuGame& g, UIBase* screen, const std::string& widget) {
    fg::GameObject* o = screen->gameObject()->FindDeep(widget);
    ASSERT_NE(o, nullptr) << widget;
    g.engine->ui().Focus().Focus(o);
}

// One move: the widget focused before, the key or pad button pressed, and the widget focused
// after. The same name in from and to means the press finds nothing that way and the focus stays.
struct Step {
    const char* from;
    const char* key;
    const char* to;
};

// Arrows go by position on the screen and not through a fixed ring, so two buttons can lead to the
// same neighbour: muteButton is reached by left from startButton and by down from sandBoxButton.
TEST(MenuKeys, TheMainMenuOpensOnStartAndTheArrowsGoToTheNearestButton) {
    MenuGame g;
    EXPECT_EQ(FocusedName(g), "startButton");
    const Step cases[] = {
        {"startButton", "down", "sandBoxButton"},
        {"sandBoxButton", "up", "startButton"},
        {"startButton", "left", "muteButton"},  // the nearest, down and to the left
        {"toTurntableGetSkinButton", "right", "turntableButton"},
        {"toTurntableGetSkinButton", "down", "helpButton"},
        {"helpButton", "left", "skinMenuButton"},
        {"skinMenuButton", "right", "helpButton"},
        {"turntableButton", "up", "toTurntableGetSkinButton"},
        {"sandBoxButton", "down", "muteButton"},  // Continue is off without a saved world
        {"startButton", "right", "startButton"},
        {"helpButton", "pad dpleft", "skinMenuButton"},
    };
    UIBase* menu = g.ui->GetWindows("UI_Menu");
    for (const Step& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key);
        Focus(g, menu, c.from);
        ASSERT_TRUE(g.Play({{{"key", c.key}}}));
        EXPECT_EQ(FocusedName(g), c.to);
    }
}

// The focus starts on helpButton rather than on the menu's default, startButton; otherwise a
// dialog that reset the menu's focus would look the same as one that gave it back.
TEST(MenuKeys, ADialogOpensOnItsMainButtonAndClosingItGivesTheFocusBack) {
    MenuGame g;
    UIBase* menu = g.ui->GetWindows("UI_Menu");
    Focus(g, menu, "helpButton");
    g.Open("UI_Confirm");  // "start a new world? the saved one is lost": the safe answer first
    EXPECT_EQ(FocusedName(g), "backButton");
    ASSERT_TRUE(g.Play({{{"key", "return"}}, {{"wait", 2}}}));
    EXPECT_FALSE(g.IsOpen("UI_Confirm"));
    EXPECT_EQ(FocusedName(g), "helpButton");
}

// The grid is seven wide: down from slot 0 lands on 0 + 7 = 7, and left from 7, the start of the
// second row, stays there and does not wrap to 6. The quick slots lie above it, column by column.
TEST(MenuKeys, TheBackpackOpensOnTheFirstQuickSlotAndTheArrowsWalkItsGrid) {
    MenuGame g;
    ASSERT_TRUE(StartLevel(*g.launcher, 1));
    g.Frames(10);
    ASSERT_TRUE(g.Play({{{"key", "e"}}, {{"wait", 3}}}));
    ASSERT_TRUE(g.IsOpen("UI_Packer"));
    EXPECT_EQ(FocusedName(g), "UI_ItemListItem_0");
    const Step cases[] = {
        {"UI_ItemListItem_0", "right", "UI_ItemListItem_1"},
        {"UI_ItemListItem_3", "down", "UI_PackerItem_3"},
        {"UI_PackerItem_3", "up", "UI_ItemListItem_3"},
        {"UI_PackerItem_0", "down", "UI_PackerItem_7"},
        {"UI_PackerItem_7", "up", "UI_PackerItem_0"},
        {"UI_PackerItem_8", "left", "UI_PackerItem_7"},
        {"UI_PackerItem_7", "left", "UI_PackerItem_7"},
        {"UI_ItemListItem_6", "right", "closeButton"},
        {"UI_ItemListItem_2", "up", "closeButton"},
        {"UI_ItemListItem_0", "pad dpdown", "UI_PackerItem_0"},
    };
    UIBase* packer = g.ui->GetWindows("UI_Packer");
    for (const Step& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key);
        Focus(g, packer, c.from);
        ASSERT_TRUE(g.Play({{{"key", c.key}}}));
        EXPECT_EQ(FocusedName(g), c.to);
    }
}

// Space presses the focused slot; the hero behind the backpack does not jump on it as well.
TEST(MenuKeys, SpaceInTheBackpackIsTheFocusAndNoJump) {
    MenuGame g;
    ASSERT_TRUE(StartLevel(*g.launcher, 1));
    g.Frames(30);
    ASSERT_TRUE(g.Play({{{"key", "e"}}, {{"wait", 3}}}));
    ASSERT_TRUE(g.IsOpen("UI_Packer"));
    Player* hero = g.launcher->GetManager<PlayerManager>()->GetPlayer();
    ASSERT_NE(hero, nullptr);
    const float y = hero->gameObject()->Position().y;
    ASSERT_TRUE(g.Play({{{"key", "space"}}}));  // shows the focus
    // This second press acts on the focused slot. The 30 frames give a jump time to show in the
    // hero's height, and the 0.1 below allows for small movement.
    ASSERT_TRUE(g.Play({{{"key", "space"}}, {{"wait", 30}}}));
    EXPECT_LT(hero->gameObject()->Position().y, y + 0.1f);
}

// The jump that reached the flag (or the last key before a death) is still held as the end screen opens:
// it presses nothing there however long it stays down; released and pressed again, it presses at once.
TEST(MenuKeys, AnEndScreenIgnoresAKeyHeldAsItOpensAndTakesTheNextPress) {
    struct Case {
        const char* what;
        const char* key;
        bool win;
        const char* screen;
    };
    const Case cases[] = {{"won, space held", "space", true, "UI_Finished"},
                          {"won, enter held", "return", true, "UI_Finished"},
                          {"lost, space held", "space", false, "UI_GameLose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new game, since the last one ended its level and left its own screens
        // open or closed.
        MenuGame g;
        ASSERT_TRUE(StartLevel(*g.launcher, 1));
        g.Frames(30);
        // With down set to true the key is pressed and not released, so it stays held over the end
        // of the level until the step with down set to false.
        ASSERT_TRUE(g.Play({{{"key", c.key}, {"down", true}}}));
        if (c.win) {
            g.map->LevelClear();
        } else {
            g.launcher->GetManager<PlayerManager>()->GetPlayer()->OnSurviveDamage(1e6f);
        }
        // At most 600 frames are given, so a screen that fails to open ends in a failed check and
        // not in an endless loop.
        int opened = 0;
        while (opened < 600 && !g.IsOpen(c.screen)) g.Frame(), ++opened;
        ASSERT_TRUE(g.IsOpen(c.screen));
        g.Seconds(3);  // held well past any wait
        EXPECT_TRUE(g.IsOpen(c.screen)) << "the held key pressed nothing";
        EXPECT_FALSE(g.game->IsProcessing());
        EXPECT_EQ(g.users->GetLevel(), 1) << "no next level taken";
        // The release has to come first: a key that is already down makes no new press.
        ASSERT_TRUE(g.Play({{{"key", c.key}, {"down", false}}}));
        ASSERT_TRUE(g.Play({{{"key", c.key}}, {{"wait", 5}}}));
        EXPECT_FALSE(g.IsOpen(c.screen)) << "pressed again: the focused button acts";
    }
    // Not held: a press just after the screen opens is a press, with no wait.
    MenuGame g;
    ASSERT_TRUE(StartLevel(*g.launcher, 1));
    g.Frames(30);
    g.map->LevelClear();
    while (!g.IsOpen("UI_Finished")) g.Frame();
    ASSERT_TRUE(g.Play({{{"key", "space"}}, {{"wait", 5}}}));
    EXPECT_FALSE(g.IsOpen("UI_Finished"));
}

TEST(MenuKeys, EnterPicksAnItemUpInTheBackpackAndPutsItWhereTheFocusGoes) {
    MenuGame g;
    ASSERT_TRUE(StartLevel(*g.launcher, 1));
    g.Frames(10);
    g.Open("UI_Packer");
    auto& list = g.users->CurrentModeItemData();
    for (auto& d : list) d.SetDataEmpty();
    list[7 + 2] = ItemData{0, 3};  // the grid's third slot holds 3 earth
    // Writing into the list directly does not announce the change; this call does, so the screens
    // can show the new contents.
    g.users->itemListOnChangeed.OnNext(true);
    g.Frames(1);
    auto* packer = g.Screen<UI_Packer>();
    Focus(g, packer, "UI_PackerItem_2");
    ASSERT_TRUE(g.Play({{{"key", "return"}}}));
    // The picked index counts through the whole inventory, 7 + 2 = 9; -1 means that nothing is
    // held.
    EXPECT_EQ(packer->PickedIndex(), 9);
    // From UI_PackerItem_2, up reaches UI_ItemListItem_2 and left UI_ItemListItem_1, so the second
    // enter sets the 3 earth down at index 1.
    ASSERT_TRUE(g.Play({{{"key", "up"}}, {{"key", "left"}}, {{"key", "return"}}}));
    EXPECT_EQ(packer->PickedIndex(), -1);
    // Id 0 is a real item, earth, so whether a slot is empty is asked through HasData and not read
    // off the id.
    EXPECT_EQ(list[1].id, 0);
    EXPECT_EQ(list[1].count, 3);
    EXPECT_FALSE(list[9].HasData());
    EXPECT_EQ(g.users->GetCurrentSelectItemID(), 1);  // pressing a quick slot also selects it
}

// A file that cannot be opened gives an empty text and no error here.
std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(FERNGRIT_ASSET_DIR) + "/../tests/game/ui_input/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(MenuKeys, AScriptPlaysFromTheMenuToALevelAndBackWithKeysOnly) {
    MenuGame g;
    std::map<std::string, nlohmann::ordered_json> dumps;
    auto script = std::make_unique<fg::InputScript>();
    ASSERT_TRUE(script->Load(ReadScript("keys_menu_to_level.json"), "keys_menu_to_level.json"));
    // The dumps are caught in memory under the file names the script gives, so the checks below
    // can read them without going through the disk.
    script->SetDump([&](const std::string& file) {
        dumps[file] = DumpState(*g.engine);
        return true;
    });
    // The engine takes ownership of the script, so a plain pointer is kept to ask about its
    // progress; it is valid for as long as the engine holds the script.
    fg::InputScript* s = script.get();
    g.engine->SetScript(std::move(script));
    // The bound of 3000 frames turns a script that gets stuck into a failed check below.
    for (int i = 0; i < 3000 && !s->Done(); ++i) g.Frame();
    ASSERT_TRUE(s->Done());
    EXPECT_EQ(s->Failures(), 0);
    // Reading a missing name from the map would quietly create an empty entry, so the number of
    // dumps is checked before one is read.
    ASSERT_EQ(dumps.size(), 5u);

    EXPECT_EQ(dumps["level.json"]["game"]["state"], "Processing");
    EXPECT_EQ(dumps["level.json"]["game"]["isSandBox"], false);
    EXPECT_GT(dumps["walked.json"]["hero"]["x"].get<float>(),
              dumps["level.json"]["hero"]["x"].get<float>() + 1);
    EXPECT_EQ(dumps["paused.json"]["timeScale"], 0);
    // Resumed, the backpack opened and closed by back: playing again with nothing over the play screen.
    EXPECT_EQ(dumps["playing.json"]["timeScale"], 1);
    EXPECT_EQ(dumps["playing.json"]["screens"]["open"], nlohmann::ordered_json::array({"UI_GameProcessing"}));
    EXPECT_EQ(dumps["menu.json"]["game"]["state"], "NotStarted");
    EXPECT_EQ(dumps["menu.json"]["screens"]["open"], nlohmann::ordered_json::array({"UI_Menu"}));
    EXPECT_TRUE(g.events.Has("LevelEnter_001"));
}

// An ad network whose advert the test puts on screen, closable or not yet.
class CoveringAdNetwork : public ScriptedAdNetwork {
  public:
    bool IsShowingOverlay() const override { return showing; }
    // The result says whether the press was used up. An advert that may not close yet still
    // returns true, which keeps the press from the screen underneath; with no advert showing,
    // false lets it pass on.
    bool Back() override {
        if (!showing) return false;
        if (closable) showing = false;
        return true;
    }
    bool showing = false;
    bool closable = true;
};

TEST(MenuKeys, BackClosesTheTopmostThingOnlyOnePerPress) {
    struct Case {
        const char* name;
        std::function<void(MenuGame&, CoveringAdNetwork&)> setup;
        const char* key;
        std::vector<std::string> open;  // every open screen after the press, in registry order
        bool advert;                    // an advert still on screen after it
    };
    auto level = [](MenuGame& g) {
        ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
        g.Frames(10);
    };
    // The cases with an advert check that the press stops there: over the pause screen the advert
    // goes and UI_GamePause stays open.
    const Case cases[] = {
        {"the menu alone", [](MenuGame&, CoveringAdNetwork&) {}, "escape", {"UI_Menu"}, false},
        {"help over the menu",
         [](MenuGame& g, CoveringAdNetwork&) { g.Open("UI_HelpMenu"); },
         "escape",
         {"UI_Menu"},
         false},
        {"help, by the pad's B",
         [](MenuGame& g, CoveringAdNetwork&) { g.Open("UI_HelpMenu"); },
         "pad b",
         {"UI_Menu"},
         false},
        {"mode select over the menu",
         [](MenuGame& g, CoveringAdNetwork&) { g.Open("UI_SelectModeMenu"); },
         "ac back",
         {"UI_Menu"},
         false},
        {"the sandbox treasure offer: left, no world started",
         [](MenuGame& g, CoveringAdNetwork&) { ASSERT_TRUE(g.Tap("UI_Menu/sandBoxButton")); },
         "escape",
         {"UI_Menu"},
         false},
        {"playing: pauses",
         [&](MenuGame& g, CoveringAdNetwork&) { level(g); },
         "escape",
         {"UI_GameProcessing", "UI_GamePause"},
         false},
        {"paused: resumes",
         [&](MenuGame& g, CoveringAdNetwork&) {
             level(g);
             g.Open("UI_GamePause");
         },
         "escape",
         {"UI_GameProcessing"},
         false},
        {"the backpack: closes, no pause",
         [&](MenuGame& g, CoveringAdNetwork&) {
             level(g);
             g.Open("UI_Packer");
         },
         "ac back",
         {"UI_GameProcessing"},
         false},
        {"an advert over the pause screen: the advert only",
         [&](MenuGame& g, CoveringAdNetwork& ads) {
             level(g);
             g.Open("UI_GamePause");
             ads.showing = true;
         },
         "escape",
         {"UI_GameProcessing", "UI_GamePause"},
         false},
        {"an advert that may not close yet: nothing",
         [&](MenuGame& g, CoveringAdNetwork& ads) {
             level(g);
             ads.showing = true;
             ads.closable = false;
         },
         "escape",
         {"UI_GameProcessing"},
         true},
        {"the sandbox's first tips: they go, the game goes on",
         [](MenuGame& g, CoveringAdNetwork&) {
             // This makes the sandbox open with its first tips. The check at the end of the setup
             // makes sure they are really up before the press, or the case would pass without
             // having tested them.
             g.users->userData.sandBoxGuidComplete = false;
             ASSERT_TRUE(StartSandBox(*g.launcher, false));
             // The world is started by code and not from the menu, so the menu is closed by hand
             // to leave the play screen alone in the expected list.
             g.ui->CloseWindows("UI_Menu");
             g.Frames(5);
             UIBase* hud = g.ui->GetWindows("UI_GameProcessing");
             ASSERT_TRUE(hud && hud->gameObject()->FindDeep("sandBoxTipsButton")->activeInHierarchy());
         },
         "escape",
         {"UI_GameProcessing"},
         false},
        {"an advert over the menu's help",
         [](MenuGame& g, CoveringAdNetwork& ads) {
             g.Open("UI_HelpMenu");
             ads.showing = true;
         },
         "ac back",
         {"UI_Menu", "UI_HelpMenu"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game, so it is destroyed after it; the game is handed its address.
        CoveringAdNetwork ads;
        MenuGame g(false, 1280, 720, nullptr, &ads);
        c.setup(g, ads);
        // One press per case, so a press that closed two things would leave a screen missing from
        // the list.
        ASSERT_TRUE(g.Play({{{"key", c.key}}}));
        std::vector<std::string> open = g.ui->OpenScreens();
        // Both lists are sorted, so what counts is which screens are open, not their order.
        std::sort(open.begin(), open.end());
        std::vector<std::string> expected = c.open;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(open, expected);
        EXPECT_EQ(ads.showing, c.advert);
    }
}

}  // namespace
}  // namespace ferngrit
