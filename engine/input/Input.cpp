/*
 * Turns a stream of events into state that code can read for a whole frame. Touch, mouse button
 * and key events go through an Apply method, which updates the state, ignores a repeat, or puts
 * the event in deferred_ when it cannot share this frame with an earlier one. BeginFrame applies
 * what was put off; EndFrame clears the one-frame edges, while held keys, held buttons and the
 * pointer position carry over. Pad buttons take the key path, and quit, pause and low memory go
 * out through subjects at once.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/input/SdlEvents.h"

namespace fg {

Input::~Input() = default;

void Input::ClosePads() {
    pads_.CloseAll();
}

void Input::SetScreenSize(int width, int height) {
    // At least 1, so the size never reads as zero or negative.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Input::SetWindowSize(int width, int height) {
    windowW_ = std::max(0, width);
    windowH_ = std::max(0, height);
}

void Input::BeginFrame() {
    std::vector<Pending> pending;
    // Taken out first: an event that has to wait again goes into the emptied deferred_, not onto
    // the list being looped over.
    pending.swap(deferred_);
    for (const Pending& p : pending) {
        switch (p.kind) {
            case Kind::Touch:
                ApplyTouch(p.id, p.phase, p.pos);
                break;
            case Kind::Mouse:
                ApplyMouse(p.id, p.down, p.pos);
                break;
            case Kind::Key:
                ApplyKey(p.key, p.down);
                break;
        }
    }
}

void Input::EndFrame() {
    touches_.EndFrame();
    for (int b = 0; b < kMouseButtons; ++b) mouseDown_[b] = mouseUp_[b] = false;
    mouseDelta_ = {};
    wheel_ = 0;
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    backspaces_ = 0;
    pausedThisFrame_ = resumedThisFrame_ = false;
    pointerUsed_ = keysUsed_ = padUsed_ = false;
}

bool Input::HandleEvent(const SDL_Event& e) {
    return SdlEvents::Feed(*this, e);
}

const Touch& Input::GetTouch(int index) const {
    return touches_.Get(index);
}

const Touch* Input::FindTouch(int fingerId) const {
    return touches_.Find(fingerId);
}

bool Input::GetMouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouseDown_[button];
}
bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouseUp_[button];
}

namespace {

// Keys that type a character: while a text field is being edited they are its text, not commands.
bool TypesText(std::string_view name) {
    // "a" and "7" match; "return", "left" and "pad a" do not, so they still work while a field is
    // edited.
    return name.size() == 1 || name == "space";
}

}  // namespace

bool Input::GetKeyDown(std::string_view name) const {
    if (textInput_ && TypesText(name)) return false;
    return keysDown_.contains(std::string(name));
}
bool Input::GetKey(std::string_view name) const {
    // Only the answer is masked. keysHeld_ goes on tracking the key, so a letter still held when
    // text input stops reads as held again.
    if (textInput_ && TypesText(name)) return false;
    return keysHeld_.contains(std::string(name));
}
bool Input::GetKeyUp(std::string_view name) const {
    if (textInput_ && TypesText(name)) return false;
    return keysUp_.contains(std::string(name));
}

void Input::StartTextInput() {
    if (!textInput_ && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
    textInput_ = true;
}

void Input::StopTextInput() {
    if (textInput_ && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
    textInput_ = false;
}

void Input::RequestQuit() {
    if (quit_) return;
    // Set before the subject fires, so a subscriber that calls RequestQuit again returns at once.
    quit_ = true;
    onQuit_.OnNext(Unit{});
}

void Input::SetBackground(bool background) {
    // Losing the focus and then entering the background gives one pause, not two: the second
    // notice finds the state already set.
    if (background == inBackground_) return;
    inBackground_ = background;
    (background ? pausedThisFrame_ : resumedThisFrame_) = true;
    onPause_.OnNext(background);
}

void Input::InjectPause(bool paused) {
    SetBackground(paused);
}

void Input::InjectApp(AppNotice notice) {
    switch (notice) {
        case AppNotice::EnterBackground:
            // Set before the pause goes out, so subscribers already see it, and set even when a
            // lost focus has paused the app earlier. FocusGained resumes but leaves this flag
            // alone.
            drawingSuspended_ = true;
            SetBackground(true);
            break;
        case AppNotice::EnterForeground:
            drawingSuspended_ = false;
            SetBackground(false);
            break;
        case AppNotice::FocusLost:
            SetBackground(true);
            break;
        case AppNotice::FocusGained:
            SetBackground(false);
            break;
        case AppNotice::LowMemory:
            onLowMemory_.OnNext(Unit{});
            break;
        case AppNotice::Quit:
            RequestQuit();
            break;
    }
}

void Input::PadRemoved(int pad) {
    if (!pads_.Has(pad)) return;
    // Done while the pad is still known, so its keys go up, except where another pad holds the
    // same button.
    for (const std::string& b : pads_.Held(pad)) PadButton(pad, b, false);
    pads_.Remove(pad);
}

void Input::PadButton(int pad, std::string_view name, bool down) {
    if (!pads_.Button(pad, name, down)) return;
    if (down) keysUsed_ = padUsed_ = true;
    InjectKey(Gamepads::KeyName(name), down);
}

void Input::PadAxisChanged(int pad, std::string_view name, float value) {
    const Gamepads::AxisChange change = pads_.SetAxis(pad, name, value);
    if (change.pushed) keysUsed_ = padUsed_ = true;
    // Asks whether the optional has a value, not whether the trigger is down, so a release (false)
    // goes through too. The axis name doubles as the button name, which makes the key "pad
    // lefttrigger".
    if (change.trigger) PadButton(pad, name, *change.trigger);
}

void Input::InjectPadButton(std::string_view name, bool down, int pad) {
    PadButton(pad, name, down);
}

void Input::InjectPadAxis(std::string_view name, float value, int pad) {
    // Given with y up, as read.
    if (name == "lefty" || name == "righty") value = -value;
    // SetAxis flips y once more: a given 0.8 goes in as -0.8 and is stored as 0.8.
    PadAxisChanged(pad, name, value);
}

float Input::PadAxis(std::string_view name) const {
    return pads_.Axis(name);
}

// Whether an earlier event for the same finger, button or key is still waiting; a newer one must
// queue behind it or it would overtake. Touch and mouse entries carry an empty key and key entries
// id 0, so one comparison serves the three kinds.
bool Input::Deferred(Kind kind, int id, std::string_view key) const {
    for (const Pending& p : deferred_)
        if (p.kind == kind && p.id == id && p.key == key) return true;
    return false;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (Deferred(Kind::Touch, fingerId, {})) {
        deferred_.push_back({Kind::Touch, fingerId, phase, false, position, {}});
        return;
    }
    ApplyTouch(fingerId, phase, position);
}

void Input::ApplyTouch(int fingerId, TouchPhase phase, Vec2 pos) {
    pointerUsed_ = true;
    // TouchState decides whether the event fits into this frame; on false it waits for the next
    // BeginFrame.
    if (!touches_.Apply(fingerId, phase, pos))
        deferred_.push_back({Kind::Touch, fingerId, phase, false, pos, {}});
}

void Input::InjectMouse(bool down, Vec2 position, int button) {
    // ApplyMouse indexes its arrays unchecked, so a bad button has to stop here.
    if (button < 0 || button >= kMouseButtons) return;
    if (Deferred(Kind::Mouse, button, {})) {
        deferred_.push_back({Kind::Mouse, button, TouchPhase::Began, down, position, {}});
        return;
    }
    ApplyMouse(button, down, position);
}

void Input::InjectMouseMove(Vec2 position) {
    if (position != mouse_) pointerUsed_ = true;
    // Summed, so several moves in a frame give the whole distance: x going 10, 14, 20 gives 10.
    mouseDelta_ += position - mouse_;
    mouse_ = position;
}

void Input::ApplyMouse(int button, bool down, Vec2 pos) {
    // The opposite edge already happened this frame, so this one waits together with its position,
    // and the pointer does not move early.
    if (down ? mouseUp_[button] : mouseDown_[button]) {
        deferred_.push_back({Kind::Mouse, button, TouchPhase::Began, down, pos, {}});
        return;
    }
    InjectMouseMove(pos);
    // Tested after the move: a repeated press gives no second edge but still moves the pointer.
    if (down == mouseHeld_[button]) return;
    pointerUsed_ = true;
    mouseHeld_[button] = down;
    (down ? mouseDown_[button] : mouseUp_[button]) = true;
}

void Input::InjectKey(std::string_view name, bool down) {
    if (Deferred(Kind::Key, 0, name)) {
        deferred_.push_back({Kind::Key, 0, TouchPhase::Began, down, {}, std::string(name)});
        return;
    }
    ApplyKey(name, down);
}

void Input::ApplyKey(std::string_view name, bool down) {
    std::string key(name);
    // With "space" pressed and released in one frame, the release finds the key in keysDown_ and
    // waits. EndFrame clears that set, and the next BeginFrame applies the release.
    if (down ? keysUp_.contains(key) : keysDown_.contains(key)) {
        deferred_.push_back({Kind::Key, 0, TouchPhase::Began, down, {}, key});
        return;
    }
    if (down == keysHeld_.contains(key)) return;
    if (down) {
        // Counts fresh presses; a press of a key already held has returned above.
        if (key == "backspace") ++backspaces_;
        keysUsed_ = true;
        keysHeld_.insert(key);
        keysDown_.insert(key);
    } else {
        keysHeld_.erase(key);
        keysUp_.insert(key);
    }
}

void Input::InjectText(std::string_view utf8) {
    text_ += utf8;
}

bool Input::IsPointerOverWidget(int fingerId) const {
    if (!hitTest_) return false;
    // A negative id means the mouse, whose last position is tested whether or not a button is
    // down.
    if (fingerId < 0) return hitTest_(mouse_);
    const Touch* t = FindTouch(fingerId);
    return t != nullptr && hitTest_(t->position);
}

}  // namespace fg
