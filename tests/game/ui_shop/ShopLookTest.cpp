// Pictures of the skin screen, the wheel, the gifts, the treasure and the small dialogs in both languages,
// for a person to look at:
//   test_game_ui_shop --gtest_also_run_disabled_tests --gtest_filter='*ShopLook*'
// writes them under the build's test-tmp/shop-shots.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/render/Graphics.h"
#include "game/ui/dialogs/UI_GiftMenu.h"
#include "game/ui/wheel/TurntableService.h"
#include "game/ui/wheel/UI_TurntableReward.h"
#include "game/world/WorldStart.h"
#include "tests/game/ui_menu/MenuGame.h"

namespace ferngrit {
namespace {

using testing::MenuGame;

// Walks one game, once per language, through the skin screen, the wheel, the small dialogs, a
// level's treasure and the sandbox gifts, and saves a picture at each stop. The stops share that
// one game, so gold, owned skins and open windows carry over and the order of the taps matters. A
// picture that fails to save is reported and the walk goes on, while a failed tap ends it, since
// the later stops depend on it.
class ShopLook : public ::testing::TestWithParam<const char*> {};

TEST_P(ShopLook, DISABLED_Screenshots) {
    std::string language = GetParam();
    std::filesystem::path dir = std::filesystem::path(FERNGRIT_TEST_TMP) / "shop-shots";
    std::filesystem::create_directories(dir);
    MenuGame g(true, 1280, 720, language.c_str());
    g.AdvertsRewardAtOnce();
    // Three frames run before saving, so the picture shows the result of the last tap. The ASSERT
    // here leaves just the lambda, not the test.
    auto shot = [&](const std::string& name) {
        g.Frames(3);
        ASSERT_NE(g.engine->graphics(), nullptr);
        EXPECT_TRUE(g.engine->graphics()->SavePng((dir / (name + "_" + language + ".png")).string()));
    };
    // 320 gold is 30 short of body skin 3 at 350, so the gold button below raises the shortage
    // notice.
    g.users->AddOnSubGold(320);
    g.users->UnlockSkin(SkinType::Body, 2);
    ASSERT_TRUE(g.Tap("UI_Menu/skinMenuButton"));
    g.Frames(10);
    shot("skins_body");
    ASSERT_TRUE(g.Tap("UI_SkinMenu/SkinItem_2"));
    shot("skins_body_owned");
    ASSERT_TRUE(g.Tap("UI_SkinMenu/SkinItem_3"));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/goldUnlockButton"));
    shot("gold_not_enough");
    // The notice closes itself after three seconds; waiting 3.2 keeps it out of the next pictures.
    g.Seconds(3.2f);
    ASSERT_TRUE(g.Tap("UI_SkinMenu/handSkinButton"));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/SkinItem_4"));
    shot("skins_head_advert");
    ASSERT_TRUE(g.Tap("UI_SkinMenu/weaponSkinButton"));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/SkinItem_1"));
    shot("skins_weapon_gold");
    // Weapon skin 2 is won on the wheel, so selecting it brings up the button tapped next.
    ASSERT_TRUE(g.Tap("UI_SkinMenu/SkinItem_2"));
    ASSERT_TRUE(g.Tap("UI_SkinMenu/toTurntableButton"));
    g.Frames(5);
    shot("wheel");
    ASSERT_TRUE(g.Tap("UI_Turntable/startButton"));
    // Adverts reward at once here, so the spin is already under way: 2.5 seconds catches it
    // turning, and 3.5 more reaches the reward pop-up.
    g.Seconds(2.5f);
    shot("wheel_spinning");
    g.Seconds(3.5f);
    shot("wheel_reward");
    ASSERT_TRUE(g.Tap("UI_TurntableReward/continueButton"));
    g.ui->OpenWindowsAsync<UI_TurntableReward>().Subscribe([](UI_TurntableReward* const& p) {
        if (p) p->showRewards = {"0,0,100", "2,20,1", "1,5,1"};
    });
    shot("wheel_reward_three");
    g.ui->CloseWindows("UI_TurntableReward");
    ASSERT_TRUE(g.Tap("UI_Turntable/backButton"));

    ASSERT_TRUE(g.Tap("UI_Menu/helpButton"));
    shot("help");
    ASSERT_TRUE(g.Tap("UI_HelpMenu/backButton"));

    // The text is encrypted with the same key that goes into the settings, and both entries are in
    // place before the window opens.
    g.engine->settings().Set("cipher_key", "31415926535897932384626433832795");
    g.engine->settings().Set("ownership_ciphertext",
                             fg::Base64Encode(fg::Aes256EcbEncrypt("Ferngrit © 2026 Ferngrit Studio",
                                                                   "31415926535897932384626433832795")));
    g.Open("UI_Ownership");
    shot("ownership");
    g.Seconds(3.2f);

    g.Open("UI_DebugMenu");
    ASSERT_TRUE(g.Tap("UI_DebugMenu/addGoldButton"));
    shot("debug");
    ASSERT_TRUE(g.Tap("UI_DebugMenu/closeButton"));

    ASSERT_TRUE(g.Tap("UI_Menu/startButton"));
    g.Frames(30);
    ASSERT_TRUE(g.Tap("UI_GameProcessing/levelTreasureButton"));
    g.Frames(70);
    shot("level_treasure");
    ASSERT_TRUE(g.Tap("UI_LevelTreasureMenu/backButton"));
    g.game->GameNotStarted();
    g.Frames(5);

    ASSERT_TRUE(StartSandBox(*g.launcher, false));
    g.ui->CloseWindows("UI_Menu");
    g.Frames(30);
    for (int type = 0; type < 2; ++type) {
        // The type is set as the window is handed over, ahead of the frames that draw it.
        g.ui->OpenWindowsAsync<UI_GiftMenu>().Subscribe([type](UI_GiftMenu* const& gift) {
            if (gift) gift->giftType = type;
        });
        g.Frames(8);
        shot("gift_" + std::to_string(type));
        g.ui->CloseWindows("UI_GiftMenu");
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopLook, ::testing::Values("EN", "CN"));

}  // namespace
}  // namespace ferngrit
