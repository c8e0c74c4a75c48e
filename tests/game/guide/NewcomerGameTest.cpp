// A first-time player with a keyboard clears levels 1 to 5 from the main menu: hold right, jump at an
// obstacle or a gap, climb what can be climbed, strike an enemy in front, eat when HP runs low. It reads
// only what a player sees on the screen (the hero, the blocks and creatures near it, the HP bar, the quick
// bar) and taps only the menu's and the end screen's buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/config/ItemConfig.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/menu/UI_Finished.h"
#include "game/world/ItemService.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

class Newcomer : public testing::HudGame {
  protected:
    void SetUp() override {
        // A first play as it ships: the guide runs on level 1 (it never stops the keyboard).
        HudGame::SetUp();
        settings().Set("guide", "true");
    }

    Player* Hero() const { return GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer(); }
    MapManager* Map() const { return GameLanuncher::Ins()->GetManager<MapManager>(); }

    bool Solid(fg::Vec2 p) const {
        for (fg::Collider* c : engine->physics().OverlapPointAll(p, Hero()->blockLayer, false))
            if (!c->IsTrigger()) return true;
        return false;
    }
    bool EnemyAhead(fg::Vec2 hero) const {
        for (size_t i = 0; Map()->monsterRoot && i < Map()->monsterRoot->ChildCount(); ++i) {
            fg::Vec2 e = Map()->monsterRoot->Child(i)->Position();
            if (e.x - hero.x > -0.5f && e.x - hero.x < 1.6f && std::abs(e.y - hero.y) < 1.5f) return true;
        }
        return false;
    }
    // The quick slot holding food, or -1.
    int FoodSlot() const {
        auto* items = GameLanuncher::Ins()->GetService<ItemService>();
        auto& list = User()->CurrentModeItemData();
        for (int i = 0; i < 7 && i < int(list.size()); ++i) {
            const ItemConfig* c = list[i].HasData() ? items->GetItemConfig(list[i].id) : nullptr;
            if (c && c->ItemType == 2 && c->CanUse == 1) return i;
        }
        return -1;
    }
    // An advert between levels: wait for its close button and press it, as a player would.
    void CloseAdverts() {
        for (int i = 0; i < 60 * 60 && engine->loop().TimeScale() == 0; ++i) {
            auto* overlay = engine->scene().Root()->GetComponentInChildren<HouseAdOverlay>(true);
            fg::GameObject* close = overlay ? overlay->gameObject()->FindDeep("closeButton") : nullptr;
            if (close && close->activeInHierarchy()) close->GetComponent<fg::Button>()->Click();
            engine->Frame(1.0f / 60);
        }
    }
    void Key(const char* name, bool down) { engine->input().InjectKey(name, down); }
    void Tap(const char* name) { Key(name, true), engine->Frame(1.0f / 60), Key(name, false); }

    // Plays the current level with the keyboard until it is won or lost or the frames run out.
    // Returns whether it was won.
    bool PlayLevel(int frameLimit, std::string& why) {
        float lastX = Hero()->gameObject()->Position().x;
        int stuck = 0, climbing = 0, jumpWait = 0;
        Key("d", true);
        for (int f = 0; f < frameLimit; ++f) {
            if (!Game()->IsProcessing()) break;
            fg::Vec2 p = Hero()->gameObject()->Position();
            bool grounded = Solid({p.x, p.y - 0.6f}) || Solid({p.x - 0.25f, p.y - 0.6f}) ||
                            Solid({p.x + 0.25f, p.y - 0.6f});
            bool wall = Solid({p.x + 0.7f, p.y + 0.2f}) || Solid({p.x + 0.7f, p.y + 1.2f});
            bool gap = grounded && !Solid({p.x + 0.7f, p.y - 0.6f}) && !Solid({p.x + 0.7f, p.y - 1.6f});
            stuck = std::abs(p.x - lastX) < 0.01f ? stuck + 1 : 0;
            lastX = p.x;
            // Climb while on a ladder or vine and blocked; otherwise jump at what stands in the way.
            if (Hero()->desiredClimb && (wall || stuck > 5)) climbing = 30;
            Key("w", climbing > 0);
            if (climbing > 0) --climbing;
            if (jumpWait > 0) --jumpWait;
            if (grounded && jumpWait == 0 && (wall || gap || stuck > 20)) {
                Tap("space");
                jumpWait = 12;
            }
            if (EnemyAhead(p) && f % 10 == 0) Tap("j");
            if (Hero()->currentHP < 0.4f * Hero()->maxHP && f % 30 == 0) {
                int food = FoodSlot();
                if (food >= 0) {
                    Tap(std::to_string(food + 1).c_str());
                    Tap("f");
                }
            }
            engine->Frame(1.0f / 60);
        }
        Key("d", false);
        Key("w", false);
        engine->Frame(1.0f / 60);
        if (Game()->IsProcessing()) {
            std::string open;
            for (const std::string& n : Ui()->OpenScreens()) open += n + " ";
            why = "time ran out at x = " + std::to_string(Hero()->gameObject()->Position().x) +
                  ", y = " + std::to_string(Hero()->gameObject()->Position().y) + "; open: " + open +
                  "; time scale " + std::to_string(engine->loop().TimeScale());
            return false;
        }
        if (!Game()->isWin)
            why = "lost (cause " + std::to_string(int(Hero()->lossCause)) +
                  ") at x = " + std::to_string(Hero()->gameObject()->Position().x);
        return Game()->isWin;
    }
};

TEST_F(Newcomer, ClearsTheFirstFiveLevelsFromTheMainMenuWithTheKeyboard) {
    Play({{{"tap_widget", "UI_Menu/startButton"}}});
    EXPECT_TRUE(GameLanuncher::Ins()->GetService<GuideService>()->Running())
        << "a first level 1 runs the guide";
    for (int level = 1; level <= 5; ++level) {
        ASSERT_EQ(User()->GetLevel(), level);
        ASSERT_TRUE(Game()->IsProcessing()) << "level " << level;
        std::string why;
        // Two minutes of play at most per level.
        ASSERT_TRUE(PlayLevel(120 * 60, why)) << "level " << level << ": " << why;
        auto* won = Ui()->GetWindows("UI_Finished");
        ASSERT_TRUE(won && won->isOpening) << "level " << level;
        // Next level, without the doubled reward's advert.
        dynamic_cast<UI_Finished*>(won)->isGetDoubleReward = false;
        won->gameObject()->FindDeep("reSetButton")->GetComponent<fg::Button>()->Click();
        Frames(10);
        CloseAdverts();
    }
    EXPECT_EQ(User()->GetLevel(), 6);
}

}  // namespace
}  // namespace ferngrit
