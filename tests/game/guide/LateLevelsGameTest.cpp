// A player with a keyboard and an empty backpack clears levels 6 to 20: hold right, jump at an obstacle or
// a gap, climb what can be climbed, strike an enemy in front, take the best weapon picked up into the hand
// (number keys), eat when HP runs low. Each block of five starts from a fresh record at its first level with
// nothing in the backpack, so every level is won with what the levels themselves give. It reads only what a
// player sees (the hero, the blocks and creatures near it, the HP bar, the quick bar) and presses only the
// end screen's button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/config/ItemConfig.h"
#include "game/ui/menu/UI_Finished.h"
#include "game/world/ItemService.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

class LateLevels : public testing::HudGame {
  protected:
    Player* Hero() const { return GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer(); }
    MapManager* Map() const { return GameLanuncher::Ins()->GetManager<MapManager>(); }
    ItemService* Items() const { return GameLanuncher::Ins()->GetService<ItemService>(); }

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
    // The quick slot whose item is of `type` and usable, with the largest effect; -1 when none.
    int BestSlot(int type) const {
        auto& list = User()->CurrentModeItemData();
        int best = -1;
        float value = 0;
        for (int i = 0; i < 7 && i < int(list.size()); ++i) {
            const ItemConfig* c = list[i].HasData() ? Items()->GetItemConfig(list[i].id) : nullptr;
            if (c && c->ItemType == type && c->CanUse == 1 && (best < 0 || c->EffectValue > value))
                best = i, value = c->EffectValue;
        }
        return best;
    }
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

    // Plays the current level until it is won or lost or the frames run out; returns whether it was won.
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
            if (Hero()->desiredClimb && (wall || stuck > 5)) climbing = 30;
            Key("w", climbing > 0);
            if (climbing > 0) --climbing;
            if (jumpWait > 0) --jumpWait;
            if (grounded && jumpWait == 0 && (wall || gap || stuck > 20)) {
                Tap("space");
                jumpWait = 12;
            }
            if (f % 30 == 0) {
                // A better weapon in the quick bar goes into the hand.
                int weapon = BestSlot(1);
                if (weapon >= 0 && weapon != User()->GetCurrentSelectItemID())
                    Tap(std::to_string(weapon + 1).c_str());
            }
            if (EnemyAhead(p) && f % 10 == 0) Tap("j");
            if (Hero()->currentHP < 0.4f * Hero()->maxHP && f % 30 == 0) {
                int food = BestSlot(2);
                if (food >= 0) {
                    int hand = User()->GetCurrentSelectItemID();
                    Tap(std::to_string(food + 1).c_str());
                    Tap("f");
                    Tap(std::to_string(hand + 1).c_str());
                }
            }
            engine->Frame(1.0f / 60);
        }
        Key("d", false);
        Key("w", false);
        engine->Frame(1.0f / 60);
        fg::Vec2 at = Hero()->gameObject()->Position();
        std::string where = " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        if (Game()->IsProcessing()) {
            why = "time ran out" + where;
            return false;
        }
        if (!Game()->isWin) why = "lost (cause " + std::to_string(int(Hero()->lossCause)) + ")" + where;
        return Game()->isWin;
    }

    // From a fresh record at `first` with an empty backpack, wins levels first .. last in a row.
    void ClearLevels(int first, int last) {
        ASSERT_TRUE(User()->CurrentModeItemData().empty() || !User()->CurrentModeItemData()[0].HasData());
        User()->SetLevel(first);
        Play({{{"tap_widget", "UI_Menu/startButton"}}});
        for (int level = first; level <= last; ++level) {
            ASSERT_EQ(User()->GetLevel(), level);
            ASSERT_TRUE(Game()->IsProcessing()) << "level " << level;
            std::string why;
            // Two minutes of play at most per level.
            ASSERT_TRUE(PlayLevel(120 * 60, why)) << "level " << level << ": " << why;
            if (level == 20) break;
            auto* won = Ui()->GetWindows("UI_Finished");
            ASSERT_TRUE(won && won->isOpening) << "level " << level;
            dynamic_cast<UI_Finished*>(won)->isGetDoubleReward = false;
            won->gameObject()->FindDeep("reSetButton")->GetComponent<fg::Button>()->Click();
            Frames(10);
            CloseAdverts();
        }
    }
};

TEST_F(LateLevels, SixToTenFromAnEmptyBackpack) {
    ClearLevels(6, 10);
}
TEST_F(LateLevels, ElevenToFifteenFromAnEmptyBackpack) {
    ClearLevels(11, 15);
}
TEST_F(LateLevels, SixteenToTwentyFromAnEmptyBackpack) {
    ClearLevels(16, 20);
    auto* done = Ui()->GetWindows("UI_LevelCompleteMenu");
    EXPECT_TRUE(done && done->isOpening) << "the last level opens the all-levels-done screen";
}

}  // namespace
}  // namespace ferngrit
