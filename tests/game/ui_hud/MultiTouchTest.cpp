// Two fingers on the play screen, fed as SDL reports them (SDL_FINGERDOWN / MOTION / UP, positions 0..1
// from the top-left): the stick held by one finger while the other taps jump and strike; a finger that
// starts on the stick and slides off keeps steering; and the touch controls give way to a gamepad.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <utility>

#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using testing::HudGame;

class MultiTouch : public HudGame {
  protected:
    static constexpr SDL_TouchID kScreen = 7;

    // A finger event at a screen point in pixels (bottom-left origin), then one frame.
    void Finger(Uint32 type, SDL_FingerID finger, fg::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = kScreen;
        e.tfinger.fingerId = finger;
        e.tfinger.x = at.x / 1920.0f;
        e.tfinger.y = 1.0f - at.y / 1080.0f;
        e.tfinger.pressure = 1;
        engine->input().HandleEvent(e);
        Frames(1);
    }
    fg::Vec2 CentreOf(UI_GameProcessing* hud, const char* name) {
        return Centre(hud->gameObject()->FindDeep(name));
    }
    // The stick base's centre in pixels (the test screen is the reference size).
    fg::Vec2 Base(UI_GameProcessing* hud) { return hud->myJoystickBG->anchoredPosition(); }
};

TEST_F(MultiTouch, OneFingerHoldsTheStickWhileTheOtherJumpsAndStrikes) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    const fg::Vec2 base = Base(hud);

    // SDL's finger ids are not small numbers and not the order the game counts in.
    const SDL_FingerID stick = 4001, other = 17;
    Finger(SDL_FINGERDOWN, stick, base + fg::Vec2{120, 0});
    ASSERT_TRUE(hud->isTouchDown);
    const int stickId = hud->currentTouchFingerId;
    ASSERT_NE(Last("PlayerMove"), nullptr);
    EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, 1);

    for (const auto& [button, event] :
         {std::pair{"jumpButton", "PlayerJump"}, {"attackButton", "PlayerAttack"}}) {
        SCOPED_TRACE(button);
        events.clear();
        Finger(SDL_FINGERDOWN, other, CentreOf(hud, button));
        EXPECT_EQ(Count(event), 1) << "the second finger presses " << button;
        Frames(3);
        EXPECT_EQ(Count(event), 1) << "one event per press, none while held";
        Finger(SDL_FINGERUP, other, CentreOf(hud, button));
        EXPECT_TRUE(hud->isTouchDown) << "the stick is still held";
        EXPECT_EQ(hud->currentTouchFingerId, stickId);
        EXPECT_EQ(Count("PlayerStop"), 0);
        ASSERT_NE(Last("PlayerMove"), nullptr) << "the hero walks on while the other finger taps";
        EXPECT_FLOAT_EQ(Last("PlayerMove")->move.x, 1);
    }

    // The stick finger lifts: only now the hero stops.
    Finger(SDL_FINGERUP, stick, base + fg::Vec2{120, 0});
    EXPECT_FALSE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerStop"), 1);
}

TEST_F(MultiTouch, AFingerThatSlidesOffTheStickKeepsSteeringAndPressesNothing) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    const fg::Vec2 base = Base(hud);
    const SDL_FingerID finger = 3;
    Finger(SDL_FINGERDOWN, finger, base + fg::Vec2{40, 0});
    ASSERT_TRUE(hud->isTouchDown);

    // Up and to the right, out of the zone and across the edible and throw-away buttons' row to the jump
    // button: the stick follows, the knob stops at its largest offset, no button is pressed.
    events.clear();
    const fg::Vec2 jump = CentreOf(hud, "jumpButton");
    for (float t = 0.25f; t <= 1.0f; t += 0.25f) Finger(SDL_FINGERMOTION, finger, base + (jump - base) * t);
    EXPECT_TRUE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerJump"), 0);
    EXPECT_EQ(Count("PlayerAttack"), 0);
    ASSERT_NE(Last("PlayerMove"), nullptr);
    EXPECT_GT(Last("PlayerMove")->move.x, 0.9f);
    fg::Vec2 knob = hud->myJoystickThumb->anchoredPosition();
    EXPECT_NEAR(std::sqrt(knob.x * knob.x + knob.y * knob.y), hud->maxJoystickThumbLenght, 0.01f);

    // Lifted over the jump button: the stick lets go, and the release is no click.
    Finger(SDL_FINGERUP, finger, jump);
    EXPECT_FALSE(hud->isTouchDown);
    EXPECT_EQ(Count("PlayerStop"), 1);
    EXPECT_EQ(Count("PlayerJump"), 0);
}

TEST_F(MultiTouch, TheTouchControlsHideWhileAGamepadPlaysAndComeBackAtTheFirstTouch) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    auto shown = [&](const char* name) { return testing::Shown(hud->gameObject(), name); };
    ASSERT_TRUE(shown("myJoystickBG") && shown("jumpButton") && shown("attackButton"));

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.which = 2;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    engine->input().HandleEvent(pad);
    Frames(1);
    pad.type = SDL_CONTROLLERBUTTONUP;
    engine->input().HandleEvent(pad);
    Frames(2);
    EXPECT_EQ(Count("PlayerJump"), 1);
    EXPECT_FALSE(hud->TouchControlsShown());
    EXPECT_FALSE(shown("myJoystickBG") || shown("jumpButton") || shown("attackButton"));
    EXPECT_TRUE(shown("pauseButton") && shown("openPackButton")) << "the rest of the screen stays";

    // The first touch, even on the world, brings them back.
    Finger(SDL_FINGERDOWN, 9, {1000, 700});
    Finger(SDL_FINGERUP, 9, {1000, 700});
    EXPECT_TRUE(hud->TouchControlsShown());
    EXPECT_TRUE(shown("myJoystickBG") && shown("jumpButton") && shown("attackButton"));
    Finger(SDL_FINGERDOWN, 10, CentreOf(hud, "jumpButton"));
    Finger(SDL_FINGERUP, 10, CentreOf(hud, "jumpButton"));
    EXPECT_EQ(Count("PlayerJump"), 2) << "and they work again";
}

}  // namespace
}  // namespace ferngrit
