// Nothing of the play screen lies over the band where the level's ground and goal are (from a block below
// the hero's feet to four above, the whole width), nor over a mystery block, a harm block or the flag near
// that band (down to two blocks below the feet), wherever the hero stands on the way through the early
// levels; every button, shown or not yet, is wholly on screen; and the guide's Skip button leaves the
// backpack's slots free. Screens from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/ui/hud/UI_ItemListItem.h"
#include "game/ui/hud/UI_PackerItem.h"
#include "game/world/Block_Harm.h"
#include "game/world/Block_Random.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

struct Size {
    int width, height;
};

std::string Shown(const fg::UiRect& r) {
    return "[" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) + "]";
}

class GroundBand : public ::testing::TestWithParam<Size> {
  protected:
    std::unique_ptr<testing::BootedGame> booted;
    fg::Engine* engine = nullptr;

    void SetUp() override {
        testing::BootOptions options;
        options.settings = {{"guide", "false"}};
        options.width = GetParam().width;
        options.height = GetParam().height;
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
    // A world rectangle on screen (pixels, bottom-left origin).
    static fg::UiRect OnScreen(fg::Camera* camera, fg::Vec2 lo, fg::Vec2 hi) {
        fg::Vec2 a = camera->WorldToScreen(lo), b = camera->WorldToScreen(hi);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
};

// The play screen's widgets that are drawn over the world (the conditional ones are shown for the test).
const char* const kHud[] = {"StatusPanel",         "ItemBar",
                            "openPackButton",      "pauseButton",
                            "levelTreasureButton", "levelTreasureCloseTimeText",
                            "randomBlockBG",       "worldTimeBG",
                            "myJoystickBG",        "jumpButton",
                            "attackButton",        "edibleItemButton",
                            "sleepButton",         "igniteTNTButton",
                            "abandonButton"};

TEST_P(GroundBand, TheHudLeavesTheGroundAndTheGoalInSight) {
    const Size size = GetParam();
    auto* users = GameLanuncher::Ins()->GetService<UserDataService>();
    auto* game = GameLanuncher::Ins()->GetService<GameService>();
    auto* ui = GameLanuncher::Ins()->GetManager<UIManager>();
    auto* map = GameLanuncher::Ins()->GetManager<MapManager>();
    Player* hero = GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer();
    const fg::UiRect screen{0, 0, float(size.width), float(size.height)};
    int standing = 0;
    for (int level = 1; level <= 5; ++level) {
        users->SetLevel(level);
        ui->GetWindows("UI_Menu")->gameObject()->FindDeep("startButton")->GetComponent<fg::Button>()->Click();
        Frames(10);
        ASSERT_TRUE(game->IsProcessing()) << level;
        auto* hud = ui->GetWindows<UI_GameProcessing>();
        ASSERT_NE(hud, nullptr);
        fg::GameObject* flag = map->mapRoot ? map->mapRoot->FindDeep("Flag") : nullptr;
        ASSERT_NE(flag, nullptr) << level;
        const fg::Vec2 start = hero->gameObject()->Position();
        const fg::Vec2 goal = flag->Position();
        // Things the player must see: every mystery block, harm block and the flag.
        std::vector<fg::GameObject*> marks{flag};
        for (auto* b : map->mapRoot->GetComponentsInChildren<Block_Random>())
            marks.push_back(b->gameObject());
        for (auto* b : map->mapRoot->GetComponentsInChildren<Block_Harm>()) marks.push_back(b->gameObject());

        // The hero is dropped at eight places from the start to the flag and stands where it lands.
        for (int step = 0; step <= 8; ++step) {
            hero->currentHP = hero->maxHP;
            float x = start.x + (goal.x - 1 - start.x) * float(step) / 8.0f;
            hero->ReSetPoition({x, std::max(start.y, goal.y) + 3});
            Frames(60);
            if (!game->IsProcessing()) break;
            if (hero->body->Velocity().y < -1) continue;  // still falling (a pit)
            ++standing;
            for (const char* name : {"edibleItemButton", "sleepButton", "igniteTNTButton", "abandonButton",
                                     "levelTreasureButton"})
                if (fg::GameObject* o = hud->gameObject()->FindDeep(name)) o->SetActive(true);
            Frames(1);
            const fg::Vec2 feet = hero->gameObject()->Position();
            fg::Camera* camera = hero->mainCamera;
            fg::UiRect band = OnScreen(camera, {feet.x - 100, feet.y - 1}, {feet.x + 100, feet.y + 4});
            band.x = 0;
            band.width = float(size.width);
            std::vector<std::pair<std::string, fg::UiRect>> keep{{"the ground band", band}};
            // Marks far above the hero (the top of the view, under the status and item bars) are not asked
            // for; those from two blocks below the feet up to the band's top are, as far as they reach.
            for (fg::GameObject* m : marks) {
                fg::Vec2 p = m->Position();
                float bottom = std::max(p.y - 0.5f, feet.y - 2),
                      top = std::min(p.y + (m == flag ? 1.5f : 0.5f), feet.y + 4);
                if (bottom >= top) continue;
                fg::UiRect r = OnScreen(camera, {p.x - 0.5f, bottom}, {p.x + 0.5f, top});
                if (r.Overlaps(screen)) keep.push_back({m->name() + " at " + std::to_string(p.x), r});
            }
            for (const char* name : kHud) {
                fg::GameObject* o = hud->gameObject()->FindDeep(name);
                ASSERT_NE(o, nullptr) << name;
                if (!o->activeInHierarchy()) continue;
                fg::UiRect r = o->GetComponent<fg::RectTransform>()->ScreenRect();
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.width + 0.5f &&
                            r.y + r.height <= screen.height + 0.5f)
                    << name << " " << Shown(r) << " leaves the " << size.width << "x" << size.height
                    << " screen";
                for (const auto& [what, k] : keep)
                    EXPECT_FALSE(r.Overlaps(k))
                        << "level " << level << ": " << name << " " << Shown(r) << " covers " << what << " "
                        << Shown(k) << " at " << size.width << "x" << size.height << ", hero at " << feet.x
                        << ", " << feet.y;
            }
        }
        game->GameNotStarted();
        Frames(10);
    }
    EXPECT_GT(standing, 20) << "the hero stood at enough places to look from";
}

TEST_P(GroundBand, SkipLeavesTheBackpackSlotsFree) {
    auto* ui = GameLanuncher::Ins()->GetManager<UIManager>();
    ui->GetWindows("UI_Menu")->gameObject()->FindDeep("startButton")->GetComponent<fg::Button>()->Click();
    Frames(10);
    ui->OpenWindows("UI_Packer");
    ui->OpenWindows("UI_GuideMenu");
    Frames(5);
    UIBase* guide = ui->GetWindows("UI_GuideMenu");
    UIBase* packer = ui->GetWindows("UI_Packer");
    ASSERT_TRUE(guide && packer && guide->isOpening && packer->isOpening);
    fg::GameObject* skip = guide->gameObject()->FindDeep("skipButton");
    ASSERT_TRUE(skip && skip->activeInHierarchy());
    const fg::UiRect s = skip->GetComponent<fg::RectTransform>()->ScreenRect();
    std::vector<fg::GameObject*> slots;
    for (auto* p : packer->gameObject()->GetComponentsInChildren<UI_PackerItem>())
        slots.push_back(p->gameObject());
    for (auto* p : packer->gameObject()->GetComponentsInChildren<UI_ItemListItem>())
        slots.push_back(p->gameObject());
    for (const char* name : {"closeButton", "Recipes"})
        if (fg::GameObject* o = packer->gameObject()->FindDeep(name)) slots.push_back(o);
    ASSERT_GE(slots.size(), 21u);
    for (fg::GameObject* o : slots) {
        fg::UiRect r = o->GetComponent<fg::RectTransform>()->ScreenRect();
        EXPECT_FALSE(s.Overlaps(r)) << "Skip " << Shown(s) << " covers " << o->name() << " " << Shown(r);
    }
}

// 4:3, 16:9 and 21:9 at 1080 rows, and a 720p window.
INSTANTIATE_TEST_SUITE_P(Screens, GroundBand,
                         ::testing::Values(Size{1440, 1080}, Size{1920, 1080}, Size{2520, 1080},
                                           Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& i) {
                             return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

}  // namespace
}  // namespace ferngrit
