/*
 * Feeds Input by its two ways in, the Inject calls and HandleEvent with hand-built SDL events, and
 * checks what the getters then answer. Time is counted in frames: a press or release is news for
 * one frame, while what is held carries over from one BeginFrame to the next. When both arrive
 * within one frame, the release waits for the following frame so that game code sees each of them.
 * Positions from SDL are converted to output pixels with the origin at the bottom left, while
 * injected ones are taken as they are. Pause and quit can be polled and are also sent to
 * subscribers.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"

namespace {

using fg::Input;
using fg::TouchPhase;
using fg::Vec2;

// A repeat other than 0 marks the copies that the system sends while a key stays down.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// The position is in window units with y counted downwards, as SDL gives it. "which" tells a real
// mouse from the one SDL makes up out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1. The default device number
// only has to differ from SDL_MOUSE_TOUCHID, which marks touches made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window notices share one event type, and the kind of notice is in a field of its own.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    in.BeginFrame();
    in.InjectTouch(3, TouchPhase::Began, {10, 20});
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.EndFrame();

    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.InjectTouch(3, TouchPhase::Moved, {15, 18});
    in.InjectTouch(3, TouchPhase::Moved, {25, 18});
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers the whole frame, not just the last move: from 10, 20 by way of 15, 18 to
    // 25, 18 is 15, -2.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{15, -2}));
    in.EndFrame();

    in.BeginFrame();
    // A new frame starts with no movement, though the finger is still down.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{}));
    in.InjectTouch(3, TouchPhase::Ended, {25, 18});
    // An ended touch can still be read in its last frame and is gone in the next.
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.EndFrame();

    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(in.FindTouch(3), nullptr);
    // An index past the end gives a touch with finger -1, so the caller gets a value it can test.
    EXPECT_EQ(in.GetTouch(0).fingerId, -1);
    in.EndFrame();
}

TEST(Input, KeysAndMouseAreDownAndUpForExactlyOneFrame) {
    Input in;
    in.BeginFrame();
    in.InjectKey("d", true);
    in.InjectMouse(true, {5, 6});
    EXPECT_TRUE(in.GetKeyDown("d"));
    // In the frame of the press, both the press and the held state read true.
    EXPECT_TRUE(in.GetKey("d"));
    EXPECT_TRUE(in.AnyKeyDown());
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButton(1));
    EXPECT_EQ(in.MousePosition(), (Vec2{5, 6}));
    in.EndFrame();

    // Two quiet frames: the held state lasts without new events, and the press is not reported
    // again.
    for (int frame = 0; frame < 2; ++frame) {
        in.BeginFrame();
        EXPECT_FALSE(in.GetKeyDown("d"));
        EXPECT_TRUE(in.GetKey("d"));
        EXPECT_FALSE(in.GetMouseButtonDown(0));
        EXPECT_TRUE(in.GetMouseButton(0));
        in.EndFrame();
    }

    in.BeginFrame();
    in.InjectKey("d", false);
    in.InjectMouse(false, {7, 8});
    EXPECT_TRUE(in.GetKeyUp("d"));
    EXPECT_FALSE(in.GetKey("d"));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    // Measured from the position of the press: 7, 8 less 5, 6.
    EXPECT_EQ(in.MouseDelta(), (Vec2{2, 2}));
    in.EndFrame();

    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyUp("d"));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    in.EndFrame();
}

TEST(Input, PressAndReleaseBeforeOneFrameAreSpreadOverTwo) {
    Input in;
    in.BeginFrame();
    in.InjectTouch(0, TouchPhase::Began, {1, 1});
    // The touch, the mouse button and the key each get their release in the same frame as the
    // press. Without the delay, code that polls once a frame could miss the press altogether.
    in.InjectTouch(0, TouchPhase::Ended, {2, 2});
    in.InjectMouse(true, {1, 1});
    in.InjectMouse(false, {1, 1});
    in.InjectKey("space", true);
    in.InjectKey("space", false);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_TRUE(in.GetKeyDown("space"));
    EXPECT_FALSE(in.GetKeyUp("space"));
    in.EndFrame();

    in.BeginFrame();
    // Nothing was sent in this frame; the releases kept back from the last one are delivered now,
    // the touch with its final position.
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{2, 2}));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetKeyUp("space"));
    in.EndFrame();

    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.GetKey("space"));
    in.EndFrame();
}

TEST(Input, SdlPositionsAreFlippedToABottomLeftOrigin) {
    Input in;
    in.SetScreenSize(1280, 720);
    in.BeginFrame();
    EXPECT_TRUE(in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20)));
    // The flip is height less y: 720 - 20 = 700.
    EXPECT_EQ(in.MousePosition(), (Vec2{100, 700}));
    EXPECT_TRUE(in.HandleEvent(Finger(SDL_FINGERDOWN, 55, 0.25f, 0.25f)));
    ASSERT_EQ(in.TouchCount(), 1);
    // A quarter of 1280 is 320. A quarter down from the top is 180, so 720 - 180 = 540.
    EXPECT_EQ(in.GetTouch(0).position, (Vec2{320, 540}));
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // A second finger gets the next small id, whatever SDL calls it.
    in.HandleEvent(Finger(SDL_FINGERDOWN, 9001, 1.0f, 1.0f));
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    // The far corner in SDL's terms is the bottom right, so y becomes 0.
    EXPECT_EQ(in.GetTouch(1).position, (Vec2{1280, 0}));
    in.EndFrame();

    // High-DPI: a 640 x 360 window over 1280 x 720 output pixels.
    in.SetWindowSize(640, 360);
    in.BeginFrame();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 60;
    in.HandleEvent(motion);
    EXPECT_EQ(in.MousePosition(), (Vec2{20, 600}));
    in.EndFrame();
}

TEST(Input, MouseAndTouchStayApart) {
    Input in;
    in.SetScreenSize(100, 100);
    in.BeginFrame();
    // SDL's copies of one device made up from the other are dropped.
    EXPECT_FALSE(in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.TouchCount(), 0);
    // A real mouse press is no touch.
    in.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.TouchCount(), 0);
    in.EndFrame();
}

TEST(Input, KeyNamesTextAndBackspace) {
    Input in;
    in.BeginFrame();
    // The names are in lower case and spelled out, as game code passes them to GetKey.
    const std::pair<SDL_Keycode, const char*> names[] = {
        {SDLK_a, "a"}, {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"}, {SDLK_LCTRL, "left ctrl"},
        {SDLK_1, "1"}, {SDLK_TAB, "tab"},     {SDLK_RETURN, "return"}, {SDLK_UP, "up"},
    };
    for (const auto& [sym, name] : names) {
        in.HandleEvent(Key(SDL_KEYDOWN, sym));
        EXPECT_TRUE(in.GetKeyDown(name)) << name;
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is an array of fixed size; snprintf stays within it and ends the string.
    // The character takes three bytes in UTF-8.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xe4\xbd\xa0");  // 你
    in.HandleEvent(text);
    in.InjectText("\xe5\xa5\xbd");  // 好
    // Text from SDL and injected text are joined in the order they came within the frame.
    EXPECT_EQ(in.TextTyped(), "\xe4\xbd\xa0\xe5\xa5\xbd");
    in.HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    in.HandleEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, 1));  // held: repeats erase too
    EXPECT_EQ(in.Backspaces(), 2);
    in.EndFrame();
    in.BeginFrame();
    // Space went down in the last frame and no release was sent, so it is still held.
    in.HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE, 1));  // a repeat is no new press
    EXPECT_FALSE(in.GetKeyDown("space"));
    EXPECT_TRUE(in.GetKey("space"));
    EXPECT_TRUE(in.TextTyped().empty());
    EXPECT_EQ(in.Backspaces(), 0);
    in.EndFrame();
}

TEST(Input, TypingIntoATextFieldIsNotAKeyCommand) {
    Input in;
    // Must be on before the keys arrive, because it decides how the presses below are read.
    in.StartTextInput();
    in.BeginFrame();
    for (SDL_Keycode sym : {SDLK_d, SDLK_c, SDLK_SPACE, SDLK_1, SDLK_ESCAPE, SDLK_RETURN, SDLK_LEFT})
        in.HandleEvent(Key(SDL_KEYDOWN, sym));
    // Letters, digits and space are the field's text; the editing and menu keys still work.
    for (const char* typed : {"d", "c", "space", "1"}) {
        EXPECT_FALSE(in.GetKeyDown(typed)) << typed;
        EXPECT_FALSE(in.GetKey(typed)) << typed;
    }
    for (const char* command : {"escape", "return", "left"}) EXPECT_TRUE(in.GetKeyDown(command)) << command;
    // No new press is sent after this, so the true result below shows that the key was recorded
    // during editing and only hidden from the reads.
    in.StopTextInput();
    EXPECT_TRUE(in.GetKey("d"));  // a held key reads again once editing ends
    in.EndFrame();
}

TEST(Input, PauseAndQuitNotices) {
    Input in;
    std::vector<bool> heard;
    int quits = 0;
    in.OnPause().Subscribe([&](const bool& paused) { heard.push_back(paused); });
    in.OnQuit().Subscribe([&] { ++quits; });

    in.BeginFrame();
    in.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Already paused by the lost focus, so subscribers are not told again: the list below holds a
    // single true for both notices.
    in.HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(in.Paused());
    EXPECT_TRUE(in.InBackground());
    in.EndFrame();
    in.BeginFrame();
    // Paused tells of a change in the current frame and clears with the next, although nothing has
    // resumed yet.
    EXPECT_FALSE(in.Paused());
    SDL_Event fg{};
    fg.type = SDL_APP_DIDENTERFOREGROUND;
    in.HandleEvent(fg);
    EXPECT_TRUE(in.Resumed());
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    in.HandleEvent(bg);
    in.EndFrame();
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(in.QuitRequested());
    in.HandleEvent(quit);
    // A second request changes nothing: the subscriber hears of quitting once, and QuitRequested
    // stays true after the frame ends.
    in.HandleEvent(quit);
    in.EndFrame();
    EXPECT_TRUE(in.QuitRequested());
    EXPECT_EQ(quits, 1);
}

TEST(Input, PointerOverWidgetAsksTheHook) {
    Input in;
    // With no hook set, no pointer counts as being over a widget.
    EXPECT_FALSE(in.IsPointerOverWidget());
    std::vector<Vec2> asked;
    // Stands in for the UI: the left 50 pixels are a widget. The mouse at 10 hits it and finger 4
    // at 80 does not.
    in.SetWidgetHitTest([&](Vec2 p) {
        asked.push_back(p);
        return p.x < 50;
    });
    in.InjectMouseMove({10, 10});
    in.InjectTouch(4, TouchPhase::Began, {80, 10});
    EXPECT_TRUE(in.IsPointerOverWidget());
    EXPECT_FALSE(in.IsPointerOverWidget(4));
    EXPECT_FALSE(in.IsPointerOverWidget(5));  // no such finger: not asked
    // Without an argument the mouse position is asked about, with a finger id that finger's
    // position. The two entries match the two calls that had a pointer to ask about.
    EXPECT_EQ(asked, (std::vector<Vec2>{{10, 10}, {80, 10}}));
}

}  // namespace
