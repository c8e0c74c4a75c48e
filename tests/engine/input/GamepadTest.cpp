// Gamepads as SDL reports them: controller events become "pad ..." keys and axes, a pad plugged in while
// running is opened and one pulled out lets go of what it held; and the system's app notices.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"

namespace {

using fg::Input;

// Builds the event SDL would send, so no device is needed. "which" is the instance id of the pad,
// and giving different ids is how a test plays two pads at once.
SDL_Event PadButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 1) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The value is stored in 16 bits, so it must lie from -32768 to 32767. SDL counts a stick's Y
// downwards, and a trigger runs from 0 to 32767.
SDL_Event PadAxis(SDL_GameControllerAxis axis, int value, SDL_JoystickID pad = 1) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// For events where the type says it all. The other fields are zero, and a caller that needs one,
// such as the pad's id on removal, sets it afterwards.
SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(Gamepad, ButtonsReadAsPadKeysForOneFrame) {
    const struct {
        SDL_GameControllerButton button;
        const char* key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "pad a"},
        {SDL_CONTROLLER_BUTTON_B, "pad b"},
        {SDL_CONTROLLER_BUTTON_X, "pad x"},
        {SDL_CONTROLLER_BUTTON_Y, "pad y"},
        {SDL_CONTROLLER_BUTTON_START, "pad start"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad leftshoulder"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "pad rightshoulder"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "pad dpup"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad dpleft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new Input for each button, so nothing held in one case can leak into the next.
        Input in;
        in.BeginFrame();
        EXPECT_TRUE(in.HandleEvent(PadButton(c.button, true)));
        EXPECT_TRUE(in.GetKeyDown(c.key));
        EXPECT_TRUE(in.KeysUsed());
        in.EndFrame();
        in.BeginFrame();
        // The press is news only in its own frame, while GetKey goes on reading true until the
        // release.
        EXPECT_FALSE(in.GetKeyDown(c.key));
        EXPECT_TRUE(in.GetKey(c.key));
        // The press belongs to an earlier frame, so the release shows at once in this one.
        in.HandleEvent(PadButton(c.button, false));
        EXPECT_TRUE(in.GetKeyUp(c.key));
        in.EndFrame();
    }
}

TEST(Gamepad, SticksHaveYUpAndTriggersPressPastHalfWay) {
    Input in;
    in.BeginFrame();
    // Both ends of the range must read as exactly 1 in size. The negative end is one step longer,
    // so dividing -32768 by 32767 alone would overshoot.
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed away from the player
    // 12000 is under half of 32767, so the trigger does not count as pressed yet.
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));
    EXPECT_FLOAT_EQ(in.PadAxis("leftx"), 1);
    EXPECT_FLOAT_EQ(in.PadAxis("lefty"), 1);
    EXPECT_FALSE(in.GetKey("pad righttrigger"));
    // The press point lies between 12000 and 20000, and the release point between 3000 and 14000.
    // Keeping the two apart stops a trigger resting near one value from flickering between down
    // and up.
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000));
    EXPECT_TRUE(in.GetKeyDown("pad righttrigger"));
    in.EndFrame();
    in.BeginFrame();
    // Between the release and press points it stays held; below the release point it lets go.
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 14000));
    EXPECT_TRUE(in.GetKey("pad righttrigger"));
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 3000));
    EXPECT_TRUE(in.GetKeyUp("pad righttrigger"));
    // An axis name that is not known reads as centred.
    EXPECT_FLOAT_EQ(in.PadAxis("unknown"), 0);
    in.EndFrame();
}

TEST(Gamepad, TwoPadsShareButtonsAndTheFurthestStickCounts) {
    Input in;
    in.BeginFrame();
    in.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_A, true, 1));
    in.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_A, true, 2));
    // The larger distance from the centre wins and keeps its sign: 24000 beats 8000, so the answer
    // is negative.
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 8000, 1));
    in.HandleEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -24000, 2));
    EXPECT_NEAR(in.PadAxis("rightx"), -24000 / 32767.0f, 1e-5);
    in.EndFrame();
    in.BeginFrame();
    // Needs the buttons to be remembered per pad: "pad a" goes up only when the last pad holding
    // it lets go.
    in.HandleEvent(PadButton(SDL_CONTROLLER_BUTTON_A, false, 1));
    EXPECT_TRUE(in.GetKey("pad a"));  // the other pad still holds it
    EXPECT_FALSE(in.GetKeyUp("pad a"));
    // Pulling the second pad out lets go of what it held.
    SDL_Event removed = Of(SDL_CONTROLLERDEVICEREMOVED);
    // In a removal event this is the instance id, the same number the button and axis events
    // carry. In an added event SDL puts a device index here instead.
    removed.cdevice.which = 2;
    in.HandleEvent(removed);
    EXPECT_TRUE(in.GetKeyUp("pad a"));
    // Pad 1 sent nothing new, so its earlier 8000 must have been kept while pad 2 was winning.
    EXPECT_NEAR(in.PadAxis("rightx"), 8000 / 32767.0f, 1e-5);
    in.EndFrame();
}

// A virtual controller, as SDL offers without a device: plugged in, opened, read, pulled out.
TEST(Gamepad, AVirtualControllerIsOpenedWhenPluggedInAndClosedWhenPulledOut) {
    // The subsystem has to be running before a virtual pad can be attached.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        // Lives in an inner block so that it is destroyed before the subsystem is shut down at the
        // end of the test.
        Input in;
        in.BeginFrame();
        SDL_Event e;
        bool added = false;
        // Attaching the pad queues an added event, perhaps among others, so the whole queue is
        // passed on. Handling that event is what makes Input open the pad.
        while (SDL_PollEvent(&e)) {
            added = added || e.type == SDL_CONTROLLERDEVICEADDED;
            in.HandleEvent(e);
        }
        ASSERT_TRUE(added);
        EXPECT_EQ(in.PadCount(), 1);
        in.EndFrame();

        // SDL finds a joystick by instance id only once it has been opened, so a result here also
        // shows that Input opened it.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
        // The values set on a virtual pad reach SDL's event queue only with an update, so this
        // must come before the polling.
        SDL_GameControllerUpdate();
        in.BeginFrame();
        while (SDL_PollEvent(&e)) in.HandleEvent(e);
        EXPECT_TRUE(in.GetKeyDown("pad x"));
        EXPECT_FLOAT_EQ(in.PadAxis("leftx"), -1);
        in.EndFrame();

        // Detaching while X is down and the stick is pushed over: once the queue is handled, the
        // button must read as released and the stick as centred.
        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
        in.BeginFrame();
        while (SDL_PollEvent(&e)) in.HandleEvent(e);
        EXPECT_EQ(in.PadCount(), 0);
        EXPECT_TRUE(in.GetKeyUp("pad x"));
        EXPECT_FLOAT_EQ(in.PadAxis("leftx"), 0);
        in.EndFrame();
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(AppNotices, BackgroundStopsDrawingUntilTheForegroundNotice) {
    Input in;
    int pauses = 0, resumes = 0, lowMemory = 0;
    // The conditional picks one of the two counters by reference, and the increment then applies
    // to that one.
    auto p = in.OnPause().Subscribe([&](const bool& paused) { ++(paused ? pauses : resumes); });
    auto m = in.OnLowMemory().Subscribe([&](const fg::Unit&) { ++lowMemory; });
    in.BeginFrame();
    in.HandleEvent(Of(SDL_APP_WILLENTERBACKGROUND));
    // The second notice of the same trip to the background must not announce another pause.
    in.HandleEvent(Of(SDL_APP_DIDENTERBACKGROUND));
    EXPECT_EQ(pauses, 1);
    EXPECT_TRUE(in.DrawingSuspended());
    EXPECT_TRUE(in.Paused());
    in.HandleEvent(Of(SDL_APP_LOWMEMORY));
    EXPECT_EQ(lowMemory, 1);
    in.EndFrame();
    in.BeginFrame();
    // About to come back: the game resumes, but may draw only once it is back.
    in.HandleEvent(Of(SDL_APP_WILLENTERFOREGROUND));
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(in.DrawingSuspended());
    // Drawing is allowed again here, but the game was already told to resume, so the count stays
    // at 1.
    in.HandleEvent(Of(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(in.DrawingSuspended());
    EXPECT_EQ(resumes, 1);
    in.EndFrame();
    // A window losing the focus pauses without stopping the drawing.
    in.BeginFrame();
    // The game had resumed, so this is a new pause and is announced.
    in.InjectApp(Input::AppNotice::FocusLost);
    EXPECT_EQ(pauses, 2);
    EXPECT_FALSE(in.DrawingSuspended());
    in.EndFrame();
}

TEST(AppNotices, AndroidsBackKeyHasItsOwnName) {
    Input in;
    in.BeginFrame();
    SDL_Event e = Of(SDL_KEYDOWN);
    // The expected name is SDL's own name for this key in lower case.
    e.key.keysym.sym = SDLK_AC_BACK;
    in.HandleEvent(e);
    EXPECT_TRUE(in.GetKeyDown("ac back"));
    in.EndFrame();
}

}  // namespace
