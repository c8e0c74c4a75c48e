// The script next to this test, played through the real widgets and the house adverts as the app plays
// it: menu, skins, the wheel skin's trip to the wheel, a spin paid by a video, the reward, back.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>

#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;

TEST(Scripts, MenuSkinsWheelSpinReward) {
    MenuGame g;
    std::ifstream in(std::string(FERNGRIT_ASSET_DIR) + "/../tests/game/ui_shop/scripts/wheel_from_menu.json");
    std::stringstream text;
    text << in.rdbuf();
    auto script = std::make_unique<fg::InputScript>();
    ASSERT_TRUE(script->Load(text.str(), "wheel_from_menu.json"));
    std::vector<std::string> shots;
    script->SetScreenshot([&](const std::string& file) {
        shots.push_back(file);
        return true;
    });
    std::vector<std::string> openAtReward;
    script->SetDump([](const std::string&) { return true; });
    fg::InputScript* s = script.get();
    g.engine->SetScript(std::move(script));
    for (int i = 0; i < 6000 && !s->Done(); ++i) {
        g.Frame();
        if (openAtReward.empty() && g.IsOpen("UI_TurntableReward")) openAtReward = g.ui->OpenScreens();
    }
    ASSERT_TRUE(s->Done());
    EXPECT_EQ(s->Failures(), 0);
    g.engine->SetScript(nullptr);

    EXPECT_EQ(shots.size(), 7u);
    const auto& steps = g.users->userData.turntableStep;
    EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), 1) << "one spin, paid once";
    bool paid = false;
    for (const std::string& e : g.events.events) paid |= e.rfind("AD_FortuneWheel_", 0) == 0;
    EXPECT_TRUE(paid);
    EXPECT_FALSE(openAtReward.empty()) << "the reward pop-up showed";
    EXPECT_TRUE(g.IsOpen("UI_Menu"));
    EXPECT_FALSE(g.IsOpen("UI_Turntable"));
    EXPECT_FALSE(g.IsOpen("UI_SkinMenu"));
}

}  // namespace
}  // namespace ferngrit
