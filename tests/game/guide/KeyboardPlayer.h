#pragma once
// A player with a keyboard, for the tests that clear levels: hold right, jump at an obstacle or a gap, climb
// what can be climbed, strike an enemy in front, eat when HP runs low, and (when told to) take the best
// weapon picked up into the hand. It reads only what a player sees (the hero, the blocks and creatures near
// it, the HP bar, the quick bar) and presses only the menu's and the end screens' buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/HouseAdOverlay.h"
#include "game/config/ItemConfig.h"
#include "game/ui/menu/UI_Finished.h"
#include "game/world/ItemService.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit::testing {

class KeyboardPlayer : public HudGame {
  protected:
    // Gear: the best weapon of the quick bar goes into the hand, the best food is eaten and the hand taken
    // back. Without it the first food is eaten (a first-time player).
    bool chooseGear = false;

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
    // The quick slot whose item is of `type` and usable: the first, or with `best` the one of the largest
    // effect; -1 when none.
    int Slot(int type, bool best) const {
        auto& list = User()->CurrentModeItemData();
        int found = -1;
        float value = 0;
        for (int i = 0; i < 7 && i < int(list.size()); ++i) {
            const ItemConfig* c = list[i].HasData() ? Items()->GetItemConfig(list[i].id) : nullptr;
            if (!c || c->ItemType != type || c->CanUse != 1) continue;
            if (!best) return i;
            if (found < 0 || c->EffectValue > value) found = i, value = c->EffectValue;
        }
        return found;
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
            // Climb while on a ladder or vine and blocked; otherwise jump at what stands in the way.
            if (Hero()->desiredClimb && (wall || stuck > 5)) climbing = 30;
            Key("w", climbing > 0);
            if (climbing > 0) --climbing;
            if (jumpWait > 0) --jumpWait;
            if (grounded && jumpWait == 0 && (wall || gap || stuck > 20)) {
                Tap("space");
                jumpWait = 12;
            }
            if (chooseGear && f % 30 == 0) {
                int weapon = Slot(1, true);
                if (weapon >= 0 && weapon != User()->GetCurrentSelectItemID())
                    Tap(std::to_string(weapon + 1).c_str());
            }
            if (EnemyAhead(p) && f % 10 == 0) Tap("j");
            if (Hero()->currentHP < 0.4f * Hero()->maxHP && f % 30 == 0) {
                int food = Slot(2, chooseGear);
                if (food >= 0) {
                    int hand = User()->GetCurrentSelectItemID();
                    Tap(std::to_string(food + 1).c_str());
                    Tap("f");
                    if (chooseGear) Tap(std::to_string(hand + 1).c_str());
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
            std::string open;
            for (const std::string& n : Ui()->OpenScreens()) open += n + " ";
            why = "time ran out" + where + "; open: " + open;
            return false;
        }
        if (!Game()->isWin) why = "lost (cause " + std::to_string(int(Hero()->lossCause)) + ")" + where;
        return Game()->isWin;
    }

    // With level `first` started, wins levels first .. last in a row (two minutes of play at most each),
    // going on from each win without the doubled reward's advert.
    void ClearLevels(int first, int last) {
        for (int level = first; level <= last; ++level) {
            ASSERT_EQ(User()->GetLevel(), level);
            ASSERT_TRUE(Game()->IsProcessing()) << "level " << level;
            std::string why;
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

}  // namespace ferngrit::testing
