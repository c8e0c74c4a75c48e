/*
 * Runs the game headless but with drawing switched on, takes it from the menu through a level and
 * a sandbox, and saves a PNG at each stop. The test body runs once per language; the language goes
 * into the settings before the engine is built and into the name of each picture. Screens are
 * brought into a telling state by writing inventory slots and sending events directly, then a few
 * frames are run so that the picture shows the result. No picture is compared with a reference:
 * the checks are that a graphics object exists and that each file could be saved.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Graphics.h"
#include "game/world/BackGroupManager.h"
#include "game/world/MapService.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using json = nlohmann::json;

// Pictures of the play screen and the backpack in both languages, for a person to look at:
//   test_game_ui_hud --gtest_also_run_disabled_tests --gtest_filter='HudLook*'
// writes them under the build's test-tmp/hud-shots.
class HudLook : public ::testing::TestWithParam<const char*> {};

// The DISABLED_ prefix makes GoogleTest pass over this test in an ordinary run; renaming it
// without the prefix would add the drawing to every run.
TEST_P(HudLook, DISABLED_Screenshots) {
    std::string language = GetParam();
    std::filesystem::path dir = std::filesystem::path(FERNGRIT_TEST_TMP) / "hud-shots";
    std::filesystem::create_directories(dir);
    // The event hub is reached through a static Ins() and so outlives the engine of one run. It is
    // cleared before booting and again at the end, because the next language builds its own engine
    // in the same process.
    GlobalEvent::Ins().Clear();
    fg::Settings settings;
    settings.Set("language", language);
    fg::EngineOptions options;
    options.headless = true;
    options.draw = true;
    options.memoryStore = true;
    options.seed = 7;
    options.width = 1920;
    options.height = 1080;
    fg::Engine engine(options, settings);
    RegisterHudScreens(engine.registry());
    RegisterMenuScreens(engine.registry());
    BootGame(engine);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    };
    frames(120);
    auto* launcher = GameLanuncher::Ins();
    auto* user = launcher->GetService<UserDataService>();
    auto* game = launcher->GetService<GameService>();
    auto* ui = launcher->GetManager<UIManager>();
    auto* maps = launcher->GetService<MapService>();
    auto* mapManager = launcher->GetManager<MapManager>();
    // Two frames pass first so that changes made just before the call are in the picture. The
    // ASSERT returns from the lambda only: without graphics the test fails, but the steps after
    // this shot still run.
    auto shot = [&](const std::string& name) {
        frames(2);
        ASSERT_NE(engine.graphics(), nullptr);
        EXPECT_TRUE(engine.graphics()->SavePng((dir / (name + "_" + language + ".png")).string()));
    };
    auto fill = [&] {
        auto& list = user->CurrentModeItemData();
        const int kinds[][2] = {{101, 1}, {1, 24}, {6, 9},  {300, 3}, {202, 7}, {10, 12},
                                {4, 40},  {7, 8},  {22, 1}, {3, 16},  {25, 2},  {302, 4}};
        // Stops at the shorter of the 12 pairs and the slot list, so a smaller inventory is not
        // overrun. Slots past the twelfth keep what they held.
        for (size_t i = 0; i < std::size(kinds) && i < list.size(); ++i)
            list[i] = ItemData{kinds[i][0], kinds[i][1]};
        // The slots were written straight into the list, so the change has to be announced by
        // hand.
        user->itemListOnChangeed.OnNext(true);
    };

    shot("menu");
    ui->CloseWindows("UI_Menu");
    game->GameProcessing(false);
    maps->LoadWindowNow();
    mapManager->ReSetMap();
    frames(30);
    fill();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 0.7f);
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, 3);
    shot("hud_level");

    ui->OpenWindows("UI_Packer");
    frames(3);
    shot("packer_level");
    ui->CloseWindows("UI_Packer");

    // Ends the level before the sandbox begins. UI_Menu is then closed a second time, just as
    // before the level.
    game->GameNotStarted();
    frames(2);
    ui->CloseWindows("UI_Menu");
    game->GameProcessing(true);
    mapManager->LoadSandBoxMap(false);
    if (auto* sky = launcher->GetManager<BackGroupManager>()) sky->SetTime(21);
    frames(30);
    // Called directly once the hour is set, so the picture does not depend on when the screen
    // would next refresh its clock.
    ui->GetWindows<UI_GameProcessing>()->UpdateWorldTime();
    fill();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, true);
    shot("hud_sandbox_tips");
    // The tips are pictured first and clicked away here, which leaves the plain sandbox screen for
    // the next shot.
    ui->GetWindows<UI_GameProcessing>()->sandBoxTipsButton->Click();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, true,
                                      std::string("Home sweet home"));
    shot("hud_sandbox");
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, false,
                                      std::string());
    ui->OpenWindows("UI_Packer");
    frames(3);
    shot("packer_sandbox");
    GlobalEvent::Ins().Clear();
}

INSTANTIATE_TEST_SUITE_P(Languages, HudLook, ::testing::Values("EN", "CN"));

}  // namespace
}  // namespace ferngrit
