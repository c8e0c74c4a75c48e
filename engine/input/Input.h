#pragma once
// Per-frame input: touches, mouse, keys, typed text and app notices, built from SDL events (SdlEvents) or
// injected by scripts and tests. Touches are kept by TouchState, pads by Gamepads.
//
// Positions are screen pixels with the origin at the BOTTOM-LEFT, y up: an SDL position (x, y) from the
// top-left becomes (x, height - y); finger positions (0..1) are scaled by the screen size first.
//
// A frame: BeginFrame(), then the frame's events (HandleEvent / Inject*), then the frame's code reads the
// state, then EndFrame(). "Down" and "up" last exactly one frame. A press and its release that arrive
// before the same frame are spread over two frames (down in this one, up in the next), so a quick tap is
// never lost.
//
// Keys are named by SDL's key names in lower case: "a" .. "z", "0" .. "9", "space", "return", "escape",
// "tab", "backspace", "delete", "left ctrl", "right ctrl", "left shift", "left alt", "up", "down", "left",
// "right", "keypad enter", "f1" .. "f12"; Android's back key is "ac back".
//
// Gamepads (SDL's game controller API, plugged in and out while running) read as keys named "pad " and
// SDL's button name: "pad a", "pad b", "pad x", "pad y", "pad back", "pad start", "pad leftshoulder",
// "pad rightshoulder", "pad leftstick", "pad rightstick", "pad dpup", "pad dpdown", "pad dpleft",
// "pad dpright", and the triggers pulled past half way as "pad lefttrigger", "pad righttrigger". Sticks
// are axes "leftx", "lefty", "rightx", "righty" in -1 .. 1 with y up, and the triggers 0 .. 1; with
// several pads the one pushed furthest counts. A button held on two pads is released when both let go.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/Gamepads.h"
#include "engine/input/TouchState.h"
#include "engine/rx/Subject.h"

union SDL_Event;

namespace fg {

class Input {
  public:
    static constexpr int kMouseButtons = 3;  // 0 left (primary), 1 right, 2 middle

    Input() = default;
    ~Input();  // closes the pads it opened
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The output size in pixels; SDL positions are flipped and finger positions scaled with it.
    void SetScreenSize(int width, int height);
    // The window size in SDL's window coordinates when it differs from the output (high-DPI): mouse
    // positions are scaled from it to output pixels. 0 x 0 (the default) means the same as the output.
    void SetWindowSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    void BeginFrame();
    void EndFrame();
    // Feeds one SDL event; returns true when it was an input or app event that was used.
    bool HandleEvent(const SDL_Event& event);

    // Touches, in the order they began. The mouse is never reported as a touch.
    int TouchCount() const { return touches_.Count(); }
    // Index 0 .. TouchCount() - 1; out of range gives an ended touch with finger id -1.
    const Touch& GetTouch(int index) const;
    const Touch* FindTouch(int fingerId) const;

    bool GetMouseButtonDown(int button = 0) const;
    bool GetMouseButton(int button = 0) const;
    bool GetMouseButtonUp(int button = 0) const;
    Vec2 MousePosition() const { return mouse_; }
    Vec2 MouseDelta() const { return mouseDelta_; }
    // Wheel steps this frame, positive away from the user.
    float MouseWheel() const { return wheel_; }

    // While text input is on, keys that type a character (letters, digits, "space") read as not pressed.
    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    // A press that did its work: it no longer reads as down this frame, so a later reader (another
    // screen the press just opened) does not act on it again.
    void ConsumeKeyDown(std::string_view name) { keysDown_.erase(std::string(name)); }

    // Gamepad axes by name (see above); 0 for an unknown name or with no pad.
    float PadAxis(std::string_view name) const;
    // Pads connected now (opened through SDL's game controller API).
    int PadCount() const { return pads_.Count(); }
    // Lets go of every pad (before SDL's game controller system is shut down).
    void ClosePads();
    // The pointer (mouse or a finger) moved or pressed this frame / a key or pad button went down or a
    // stick was pushed this frame.
    bool PointerUsed() const { return pointerUsed_; }
    bool KeysUsed() const { return keysUsed_; }
    // A pad button went down or a pad stick was pushed this frame (a part of KeysUsed).
    bool PadUsed() const { return padUsed_; }

    // UTF-8 typed this frame, and backspaces pressed this frame (key repeats included).
    const std::string& TextTyped() const { return text_; }
    int Backspaces() const { return backspaces_; }
    // Asks SDL for text events (and the on-screen keyboard on phones) while a field is focused. Without a
    // video subsystem only the flag changes.
    void StartTextInput();
    void StopTextInput();
    bool TextInputActive() const { return textInput_; }

    // The app lost focus, was minimised or went to the background this frame / came back this frame.
    bool Paused() const { return pausedThisFrame_; }
    bool Resumed() const { return resumedThisFrame_; }
    bool InBackground() const { return inBackground_; }
    // Between the system's "entering the background" and "entered the foreground" notices: the app must not
    // draw (a phone takes its surface away).
    bool DrawingSuspended() const { return drawingSuspended_; }
    // Stays true once asked (window closed, app terminating, or RequestQuit).
    bool QuitRequested() const { return quit_; }
    void RequestQuit();
    // true on pause, false on resume; raised once per change, as the notice arrives.
    Subject<bool>& OnPause() { return onPause_; }
    Subject<Unit>& OnQuit() { return onQuit_; }
    // The system is short of memory: drop what can be made again.
    Subject<Unit>& OnLowMemory() { return onLowMemory_; }

    // Injection (scripts and tests), with the same frame rules as events.
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    void InjectMouse(bool down, Vec2 position, int button = 0);
    void InjectMouseMove(Vec2 position);
    void InjectKey(std::string_view name, bool down);
    void InjectText(std::string_view utf8);
    void InjectPause(bool paused);
    // A pad button by its SDL name ("a", "dpup", ...) or an axis value, as pad `pad` reports it.
    void InjectPadButton(std::string_view name, bool down, int pad = 0);
    void InjectPadAxis(std::string_view name, float value, int pad = 0);

    // The notices a system sends an app, as SDL reports them.
    enum class AppNotice : uint8_t {
        EnterBackground,  // the app leaves the screen: pause notice, drawing stops
        EnterForeground,  // back on screen: resume notice, drawing goes on
        FocusLost,        // the window lost the focus: pause notice
        FocusGained,      // resume notice
        LowMemory,
        Quit,
    };
    void InjectApp(AppNotice notice);

    // Whether the mouse (fingerId -1) or the touch with that finger id is over a widget, as answered by
    // the hook the screen canvas installs. False without a hook or for a finger that is not down.
    bool IsPointerOverWidget(int fingerId = -1) const;
    bool IsOverWidget(Vec2 screenPos) const { return hitTest_ ? hitTest_(screenPos) : false; }
    void SetWidgetHitTest(std::function<bool(Vec2 screenPos)> hitTest) { hitTest_ = std::move(hitTest); }

  private:
    friend class SdlEvents;

    enum class Kind : uint8_t { Touch, Mouse, Key };
    struct Pending {
        Kind kind;
        int id = 0;  // finger or mouse button
        TouchPhase phase = TouchPhase::Began;
        bool down = false;
        Vec2 pos;
        std::string key;
    };
    bool Deferred(Kind kind, int id, std::string_view key) const;
    void ApplyTouch(int fingerId, TouchPhase phase, Vec2 pos);
    void ApplyMouse(int button, bool down, Vec2 pos);
    void ApplyKey(std::string_view name, bool down);
    void SetBackground(bool background);
    void PadButton(int pad, std::string_view name, bool down);
    void PadAxisChanged(int pad, std::string_view name, float value);
    void PadRemoved(int pad);

    int width_ = 1280;
    int height_ = 720;
    int windowW_ = 0;
    int windowH_ = 0;

    TouchState touches_;

    bool mouseHeld_[kMouseButtons] = {};
    bool mouseDown_[kMouseButtons] = {};
    bool mouseUp_[kMouseButtons] = {};
    Vec2 mouse_;
    Vec2 mouseDelta_;
    float wheel_ = 0;

    std::unordered_set<std::string> keysHeld_;
    std::unordered_set<std::string> keysDown_;
    std::unordered_set<std::string> keysUp_;

    std::string text_;
    int backspaces_ = 0;
    bool textInput_ = false;

    bool pausedThisFrame_ = false;
    bool resumedThisFrame_ = false;
    bool inBackground_ = false;
    bool quit_ = false;
    bool drawingSuspended_ = false;
    bool pointerUsed_ = false;
    bool keysUsed_ = false;
    bool padUsed_ = false;
    Subject<bool> onPause_;
    Subject<Unit> onQuit_;
    Subject<Unit> onLowMemory_;

    Gamepads pads_;  // by SDL joystick instance id (injected: the given number)

    std::vector<Pending> deferred_;
    std::function<bool(Vec2)> hitTest_;
};

}  // namespace fg
