// The goal flag of the early levels is never hidden under a button of the play screen when the hero walks
// up to it, on screens from 4:3 to 21:9.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

class FlagInView : public ::testing::TestWithParam<int> {
  protected:
    std::unique_ptr<testing::BootedGame> booted;
    fg::Engine* engine = nullptr;

    void SetUp() override {
        testing::BootOptions options;
        options.settings = {{"guide", "false"}};
        options.width = GetParam();
        options.height = 1080;
        options.settleFrames = 120;
        booted = std::make_unique<testing::BootedGame>(options);
        engine = &booted->engine();
        ASSERT_TRUE(booted->loaded());
    }
    void TearDown() override {
        engine = nullptr;
        booted.reset();
    }
    void Frames(int n) { booted->Frames(n, 1.0f / 60); }
};

TEST_P(FlagInView, NoButtonCoversTheFlagOfLevelsOneToFive) {
    auto* users = GameLanuncher::Ins()->GetService<UserDataService>();
    auto* game = GameLanuncher::Ins()->GetService<GameService>();
    auto* ui = GameLanuncher::Ins()->GetManager<UIManager>();
    auto* map = GameLanuncher::Ins()->GetManager<MapManager>();
    Player* hero = GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer();
    for (int level = 1; level <= 5; ++level) {
        users->SetLevel(level);
        auto* start =
            ui->GetWindows("UI_Menu")->gameObject()->FindDeep("startButton")->GetComponent<fg::Button>();
        start->Click();
        Frames(10);
        ASSERT_TRUE(game->IsProcessing()) << level;
        fg::GameObject* flag = map->mapRoot ? map->mapRoot->FindDeep("Flag") : nullptr;
        ASSERT_NE(flag, nullptr) << level;
        fg::Vec2 f = flag->Position();
        auto* hud = ui->GetWindows<UI_GameProcessing>();
        ASSERT_NE(hud, nullptr);
        // The hero walks up to the flag: dropped at each of the eight columns before it, it lands on what
        // stands there and the camera follows.
        for (int d = 8; d >= 1; --d) {
            hero->currentHP = hero->maxHP;
            hero->ReSetPoition({f.x - float(d), f.y + 2});
            Frames(45);
            // Only places to stand on the way count: not a fall into a pit (still falling), nor the top of
            // a mystery block above the flag that no jump reaches.
            if (!game->IsProcessing()) break;
            if (hero->body->Velocity().y < -1 || hero->gameObject()->Position().y > f.y + 1.6f) continue;
            fg::Vec2 lo = hero->mainCamera->WorldToScreen({f.x - 0.5f, f.y - 0.5f});
            fg::Vec2 hi = hero->mainCamera->WorldToScreen({f.x + 0.5f, f.y + 1.5f});
            fg::UiRect flagRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            EXPECT_GT(flagRect.x, 0) << "level " << level << " flag on screen";
            EXPECT_LT(flagRect.x + flagRect.width, float(GetParam())) << "level " << level;
            for (const char* name :
                 {"pauseButton", "levelTreasureButton", "openPackButton", "ItemBar", "StatusPanel",
                  "randomBlockBG", "jumpButton", "attackButton", "edibleItemButton", "abandonButton"}) {
                fg::GameObject* o = hud->gameObject()->FindDeep(name);
                if (!o || !o->activeInHierarchy()) continue;
                fg::UiRect r = o->GetComponent<fg::RectTransform>()->ScreenRect();
                EXPECT_FALSE(r.Overlaps(flagRect))
                    << "level " << level << ": " << name << " covers the flag " << d
                    << " blocks ahead at width " << GetParam() << ", hero at "
                    << hero->gameObject()->Position().x << ", " << hero->gameObject()->Position().y
                    << ", flag at " << f.x << ", " << f.y;
            }
        }
        game->GameNotStarted();
        Frames(10);
    }
}

// 4:3, 16:9 and 21:9 at 1080 rows.
INSTANTIATE_TEST_SUITE_P(AspectRatios, FlagInView, ::testing::Values(1440, 1920, 2520));

}  // namespace
}  // namespace ferngrit
