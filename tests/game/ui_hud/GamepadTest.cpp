// A gamepad on the play screen, fed as SDL reports a controller: the same bus events as the stick and the
// buttons, and the right stick's cursor breaking and placing under the reach rule of taps.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/time/FrameLoop.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using testing::HudGame;

class GamepadHud : public HudGame {
  protected:
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 3;
        e.cbutton.button = static_cast<Uint8>(b);
        engine->input().HandleEvent(e);
    }
    void Axis(SDL_GameControllerAxis a, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = static_cast<Sint16>(std::lround(value * 32767));
        engine->input().HandleEvent(e);
    }
    // Pressed for a frame, released the next.
    void Press(SDL_GameControllerButton b) {
        Button(b, true);
        Frames(1);
        Button(b, false);
        Frames(2);
    }
    bool IsOpen(const char* screen) {
        UIBase* s = Ui()->GetWindows(screen);
        return s && s->isOpening;
    }
    Player* Hero() { return GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer(); }
};

TEST_F(GamepadHud, ButtonsRaiseTheEventsOfTheButtonsTheyStandFor) {
    ASSERT_NE(StartGame(false), nullptr);
    const struct {
        SDL_GameControllerButton button;
        const char* event;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "PlayerJump"},
        {SDL_CONTROLLER_BUTTON_X, "PlayerAttack"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "CheckPlayerWeapon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        events.clear();
        Press(c.button);
        EXPECT_EQ(Count(c.event), 1);
    }
    // B eats, but only while the eat button shows (food selected).
    events.clear();
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Count("PlayerEdibleItem"), 0);
    Fill({{0, 300, 2}});
    User()->SetCurrentSelectItemID(0);
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, 0);
    Frames(1);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(Count("PlayerEdibleItem"), 1);
}

TEST_F(GamepadHud, TheShouldersStepThroughTheQuickBarRoundItsEnds) {
    ASSERT_NE(StartGame(false), nullptr);
    User()->SetCurrentSelectItemID(0);
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(User()->GetCurrentSelectItemID(), 6);
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(User()->GetCurrentSelectItemID(), 1);
}

TEST_F(GamepadHud, TheLeftStickAndTheDpadWalkAsTheTouchStickDoes) {
    ASSERT_NE(StartGame(false), nullptr);
    // Tilted part way to the right and a little up: full speed in that direction, as the stick sends it.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -0.3f);  // SDL's y points down
    Frames(2);
    ASSERT_NE(Last("PlayerMove"), nullptr);
    EXPECT_NEAR(Last("PlayerMove")->move.x, 0.894f, 1e-3);
    EXPECT_NEAR(Last("PlayerMove")->move.y, 0.447f, 1e-3);
    // Inside the dead zone the hero stops.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
    Frames(2);
    EXPECT_EQ(Count("PlayerStop"), 1);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Frames(2);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, -1);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.y, 0);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Frames(2);
    EXPECT_EQ(Count("PlayerStop"), 2);
}

TEST_F(GamepadHud, YOpensTheBackpackStartPausesAndBClosesWhatOpened) {
    ASSERT_NE(StartGame(false), nullptr);
    Press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(IsOpen("UI_Packer"));
    // In the backpack B is "back": it closes the backpack and eats nothing.
    events.clear();
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(IsOpen("UI_Packer"));
    EXPECT_EQ(Count("PlayerEdibleItem"), 0);
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(IsOpen("UI_GamePause"));
    EXPECT_FLOAT_EQ(engine->loop().TimeScale(), 0);
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(IsOpen("UI_GamePause"));
    EXPECT_FLOAT_EQ(engine->loop().TimeScale(), 1);
    // Start again: paused, and Start resumes.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(IsOpen("UI_GamePause"));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(IsOpen("UI_GamePause"));
}

TEST_F(GamepadHud, TheCursorPlacesAndBreaksWithinReachOnly) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    Frames(60);  // the hero lands
    fg::PhysicsWorld& physics = engine->physics();
    const fg::LayerMask blocks = Hero()->blockLayer;
    Fill({{0, 0, 5}});
    User()->SetCurrentSelectItemID(0);

    // A short push up and to the right: the cursor shows and moves from beside the hero.
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);
    Frames(6);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
    Frames(1);
    const GamepadControls& pad = hud->Pad();
    ASSERT_TRUE(pad.CursorShown());
    fg::Vec2 cell = pad.CursorWorld();
    ASSERT_TRUE(Hero()->InTapReach(cell));
    ASSERT_EQ(physics.OverlapPoint(cell, blocks, true), nullptr);

    // The strike button breaks only, the trigger places only.
    Press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(physics.OverlapPoint(cell, blocks, true), nullptr);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(2);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Frames(2);
    EXPECT_NE(physics.OverlapPoint(cell, blocks, true), nullptr);
    EXPECT_EQ(User()->CurrentModeItemData()[0].count, 4);
    Press(SDL_CONTROLLER_BUTTON_X);
    Frames(2);
    EXPECT_EQ(physics.OverlapPoint(cell, blocks, true), nullptr);

    // Pushed to its range, the cursor is out of reach: the trigger does nothing.
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);
    Frames(90);
    Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
    Frames(1);
    cell = pad.CursorWorld();
    ASSERT_FALSE(Hero()->InTapReach(cell));
    bool occupied = physics.OverlapPoint(cell, blocks, true) != nullptr;
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(2);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Frames(2);
    EXPECT_EQ(physics.OverlapPoint(cell, blocks, true) != nullptr, occupied);
    EXPECT_EQ(User()->CurrentModeItemData()[0].count, 4);

    // The mouse hides the cursor.
    Play({{{"mouse", "move"}, {"at", {10, 10}}}});
    EXPECT_FALSE(pad.CursorShown());
}

}  // namespace
}  // namespace ferngrit
