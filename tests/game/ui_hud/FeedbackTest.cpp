// What the player sees of their actions in a level: the framed block in reach, the "too far" cue, the HP
// bar's pulse, a struck creature's flash and knock-back, and the loss screen's cause.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/creatures/AimHighlight.h"
#include "game/creatures/Enemy.h"
#include "game/shell/LanguageService.h"
#include "game/world/BaseBlock.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using testing::HudGame;
using testing::Shown;
using testing::TextOf;

class Feedback : public HudGame {
  protected:
    Player* Hero() const { return GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer(); }
    MapManager* Map() const { return GameLanuncher::Ins()->GetManager<MapManager>(); }
    std::string Lang(int id) const {
        return GameLanuncher::Ins()->GetService<LanguageService>()->GetLanguage(id);
    }
    // Puts the hero at x on level 1's ground and lets the camera settle on it.
    void HeroAt(float x) {
        Hero()->ReSetPoition({x, 0});
        Frames(30);
    }
    fg::Vec2 ScreenOf(fg::Vec2 world) const { return Hero()->mainCamera->WorldToScreen(world); }
    void MouseAt(fg::Vec2 screen) { Play({{{"mouse", "move"}, {"at", At(screen)}}}); }
    AimHighlight* Frame() const { return engine->scene().Root()->GetComponentInChildren<AimHighlight>(true); }
};

TEST_F(Feedback, TheBlockATapWouldBreakOrFillIsFramedOnlyWithinReach) {
    ASSERT_NE(StartGame(false), nullptr);
    HeroAt(1.8f);
    ASSERT_NE(Frame(), nullptr);
    // The log at (3, 0) is in reach: framed where it stands.
    MouseAt(ScreenOf({3, 0}));
    EXPECT_TRUE(Frame()->Shown());
    EXPECT_NEAR(Frame()->gameObject()->Position().x, 3, 1e-3);
    EXPECT_NEAR(Frame()->gameObject()->Position().y, 0, 1e-3);
    // Empty air with nothing placeable selected: no frame; with a block selected: the cell is framed.
    Fill({});
    MouseAt(ScreenOf({2.1f, 1.9f}));
    EXPECT_FALSE(Frame()->Shown());
    Fill({{0, 1, 3}});
    User()->SetCurrentSelectItemID(0);
    MouseAt(ScreenOf({2.1f, 1.9f}));
    EXPECT_TRUE(Frame()->Shown());
    EXPECT_NEAR(Frame()->gameObject()->Position().x, 2, 1e-3);
    EXPECT_NEAR(Frame()->gameObject()->Position().y, 2, 1e-3);
    EXPECT_EQ(Frame()->gameObject()->GetComponent<fg::SpriteRenderer>()->color(), Frame()->placeColor);
    // The pointer stays; a block placed there turns the frame into a break frame.
    Play({{{"tap", At(ScreenOf({2.1f, 1.9f}))}}});
    Frames(2);
    EXPECT_TRUE(Frame()->Shown());
    EXPECT_EQ(Frame()->gameObject()->GetComponent<fg::SpriteRenderer>()->color(), Frame()->breakColor);
    MouseAt(ScreenOf({7, 2}));
    EXPECT_FALSE(Frame()->Shown()) << "the mystery block is out of reach from x = 1.8";
    // Over a widget (the pack button): no frame either.
    MouseAt(Centre(Ui()->GetWindows<UI_GameProcessing>()->openPackButton->gameObject()));
    EXPECT_FALSE(Frame()->Shown());
}

TEST_F(Feedback, ATapOutOfReachShowsTooFarAndATapInReachDoesNot) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    HeroAt(1.8f);
    fg::GameObject* root = hud->gameObject();
    Play({{{"tap", At(ScreenOf({7, 2}))}}});
    EXPECT_TRUE(Shown(root, "tooFarText"));
    EXPECT_EQ(TextOf(root, "tooFarText"), Lang(621));
    // It reads on any sky: an opaque backing drawn beneath the text, shown and hidden with it.
    fg::GameObject* backing = root->FindDeep("tooFarText")->parent();
    auto* panel = backing->GetComponent<fg::Image>();
    ASSERT_NE(panel, nullptr) << "the cue has a backing";
    EXPECT_TRUE(backing->activeSelf());
    EXPECT_GT(panel->color().a, 0.6f);
    Frames(60);
    EXPECT_FALSE(backing->activeSelf());
    EXPECT_FALSE(Shown(root, "tooFarText")) << "a short cue";
    Play({{{"tap", At(ScreenOf({3, 0}))}}});
    EXPECT_FALSE(Shown(root, "tooFarText"));
}

TEST_F(Feedback, TheHPFillPulsesWhenHPDropsAndNotWhenItRisesAndNeverGrowsPastItsPanel) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    fg::Image* fill = hud->playerHPImage;
    const fg::Color rest = fill->color();
    auto lit = [&] { return fill->color().g > rest.g + 0.1f; };
    // Nothing of the bar is scaled: the frame and the fill stay inside the panel through the pulse.
    auto unscaled = [&] {
        for (fg::GameObject* o = fill->gameObject(); o; o = o->parent())
            if (o->localScale().x != 1 || o->localScale().y != 1) return false;
        return true;
    };
    auto& bus = GlobalEvent::Ins();
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 0.9f);
    bool pulsedInPlace = true;
    for (int i = 0; i < 12; ++i) Frames(1), pulsedInPlace = pulsedInPlace && unscaled();
    EXPECT_TRUE(lit());
    EXPECT_TRUE(pulsedInPlace) << "the frame never grows";
    Frames(60);
    EXPECT_EQ(fill->color(), rest);
    EXPECT_TRUE(unscaled());
    bus.ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow, 1.0f);
    Frames(10);
    EXPECT_EQ(fill->color(), rest) << "eating does not pulse";
    // The survival drain's tick is a drop like any other.
    auto* players = GameLanuncher::Ins()->GetManager<PlayerManager>();
    players->surviveDamage = 1;
    Hero()->currentHP = Hero()->maxHP = 20;
    bool pulsed = false;
    for (int i = 0; i < static_cast<int>(players->surviveDamageInterval * 60) + 60 && !pulsed; ++i) {
        Frames(1);
        pulsed = lit();
    }
    EXPECT_TRUE(pulsed);
    EXPECT_LT(Hero()->currentHP, 20);
    EXPECT_TRUE(unscaled());
}

TEST_F(Feedback, AStruckCreatureFlashesAndIsKnockedBack) {
    ASSERT_NE(StartGame(false), nullptr);
    Enemy* zombie = Map()->monsterRoot->GetComponentInChildren<Enemy>();
    ASSERT_NE(zombie, nullptr);
    fg::Vec2 at = zombie->gameObject()->Position();
    Hero()->ReSetPoition({at.x - 0.9f, at.y});
    Frames(2);
    at = zombie->gameObject()->Position();
    Hero()->ReSetRootDirction();  // face right
    auto* sprite = zombie->root->GetComponentInChildren<fg::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    fg::Color before = sprite->color();
    Hero()->attackCDTime = 0;
    float hp = zombie->CurrentHP();
    Hero()->Attack(0);
    EXPECT_LT(zombie->CurrentHP(), hp);
    Frames(1);
    EXPECT_LT(sprite->color().g, before.g * 0.5f) << "flashes red";
    Frames(12);
    EXPECT_GT(zombie->gameObject()->Position().x - at.x, 0.3f) << "carried away from the hero";
    Frames(30);
    EXPECT_FLOAT_EQ(sprite->color().g, before.g) << "its colours come back";
}

TEST_F(Feedback, TheLossScreenSaysWhy) {
    struct Case {
        const char* what;
        int text;
        std::function<void(Player&)> lose;
    };
    const Case cases[] = {
        {"starved", 622, [](Player& p) { p.currentHP = 1, p.OnSurviveDamage(1); }},
        {"slain", 623,
         [](Player& p) {
             p.OnDamage(p.currentHP, p.gameObject()->Position() + fg::Vec2{1, 0}, 5);
         }},
        {"fell", 624,
         [](Player& p) {
             p.ReSetPoition({5, -30});
         }},
    };
    ASSERT_NE(StartGame(false), nullptr);
    for (const Case& c : cases) {
        c.lose(*Hero());
        Frames(10);
        UIBase* lose = Ui()->GetWindows("UI_GameLose");
        ASSERT_TRUE(lose && lose->isOpening) << c.what;
        EXPECT_EQ(TextOf(lose->gameObject(), "causeText"), Lang(c.text)) << c.what;
        EXPECT_TRUE(Shown(lose->gameObject(), "causeText")) << c.what;
        // Retry (by the button's own click: the interstitial it may start covers the screen).
        lose->gameObject()->FindDeep("reSetButton")->GetComponent<fg::Button>()->Click();
        Frames(5);
        ASSERT_TRUE(Game()->IsProcessing()) << c.what;
        EXPECT_EQ(Hero()->lossCause, LossCause::None) << "a new try starts with no cause";
    }
}

}  // namespace
}  // namespace ferngrit
