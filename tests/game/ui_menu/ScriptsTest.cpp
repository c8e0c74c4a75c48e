// The script files next to this test, played through the real widgets as the app plays them: a level from
// the menu to the won screen and the next level, and a sandbox visit that is saved and continued.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;

std::string ReadScript(const std::string& name) {
    std::ifstream in(std::string(FERNGRIT_ASSET_DIR) + "/../tests/game/ui_menu/scripts/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays a script file; screenshots are accepted without drawing and dumps keep the last state.
bool PlayFile(MenuGame& g, const std::string& name, nlohmann::ordered_json& lastDump) {
    auto script = std::make_unique<fg::InputScript>();
    if (!script->Load(ReadScript(name), name)) return false;
    script->SetScreenshot([](const std::string&) { return true; });
    script->SetDump([&](const std::string&) {
        lastDump = DumpState(*g.engine);
        return true;
    });
    fg::InputScript* s = script.get();
    g.engine->SetScript(std::move(script));
    for (int i = 0; i < 6000 && !s->Done(); ++i) g.Frame();
    bool ok = s->Done() && s->Failures() == 0;
    g.engine->SetScript(nullptr);
    return ok;
}

TEST(Scripts, LevelFromTheMenu) {
    MenuGame g;
    nlohmann::ordered_json dump;
    ASSERT_TRUE(PlayFile(g, "level_from_menu.json", dump));
    EXPECT_EQ(dump["record"]["level"], 2);
    EXPECT_EQ(dump["game"]["state"], "NotStarted");
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    EXPECT_TRUE(g.events.Has("LevelCompente_001"));
    EXPECT_TRUE(g.events.Has("LevelEnter_002"));
}

TEST(Scripts, SandBoxVisitSavedAndContinued) {
    MenuGame g;
    nlohmann::ordered_json dump;
    ASSERT_TRUE(PlayFile(g, "sandbox_from_menu.json", dump));
    EXPECT_EQ(dump["game"]["state"], "Processing");
    EXPECT_EQ(dump["game"]["isSandBox"], true);
    EXPECT_TRUE(g.engine->store().Has("MapData"));
    EXPECT_TRUE(g.events.Has("LoadSandBox"));
    EXPECT_FALSE(g.IsOpen("UI_Menu"));
}

}  // namespace
}  // namespace ferngrit
