#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/platform/Log.h"

namespace fg {
namespace {

std::string LowerKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

int MouseIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool IsOver(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// A trigger counts as a button past half way, and is let go below a third (no chatter at the edge).
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.33f;
// A stick pushed this far counts as the keyboard being used (focus shows).
constexpr float kStickUsed = 0.5f;

std::string PadKey(std::string_view button) {
    return "pad " + std::string(button);
}

}  // namespace

Input::~Input() {
    ClosePads();
}

void Input::ClosePads() {
    for (auto& [id, p] : pads_)
        if (p.controller != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    pads_.clear();
}

void Input::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Input::SetWindowSize(int width, int height) {
    windowW_ = std::max(0, width);
    windowH_ = std::max(0, height);
}

void Input::BeginFrame() {
    std::vector<Pending> pending;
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
    std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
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

Vec2 Input::FromSdl(float x, float y) const {
    float sx = windowW_ > 0 ? static_cast<float>(width_) / static_cast<float>(windowW_) : 1.0f;
    float sy = windowH_ > 0 ? static_cast<float>(height_) / static_cast<float>(windowH_) : 1.0f;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

bool Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // made up from the mouse
            int id = FingerIdFor(e.tfinger.touchId, e.tfinger.fingerId, e.type != SDL_FINGERUP);
            if (id < 0) return false;
            Vec2 pos{e.tfinger.x * static_cast<float>(width_),
                     (1.0f - e.tfinger.y) * static_cast<float>(height_)};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            InjectTouch(id, phase, pos);
            if (e.type == SDL_FINGERUP) ReleaseFinger(id);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // made up from a touch
            InjectMouseMove(FromSdl(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            int button = MouseIndex(e.button.button);
            if (button < 0) return false;
            InjectMouse(e.type == SDL_MOUSEBUTTONDOWN,
                        FromSdl(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), button);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            wheel_ +=
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::string name = LowerKeyName(e.key.keysym.sym);
            if (name.empty()) return false;
            if (e.key.repeat != 0) {
                if (e.type == SDL_KEYDOWN && name == "backspace") ++backspaces_;  // held down: keeps erasing
                return true;
            }
            InjectKey(name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            PadRemoved(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (name == nullptr) return false;
            PadButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name =
                SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (name == nullptr) return false;
            PadAxisChanged(e.caxis.which, name, static_cast<float>(e.caxis.value) / 32767.0f);
            return true;
        }
        case SDL_TEXTINPUT:
            text_ += e.text.text;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetBackground(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetBackground(false);
                    return true;
                default:
                    return false;
            }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            InjectApp(AppNotice::EnterBackground);
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
            SetBackground(false);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            InjectApp(AppNotice::EnterForeground);
            return true;
        case SDL_APP_LOWMEMORY:
            InjectApp(AppNotice::LowMemory);
            return true;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            RequestQuit();
            return true;
        default:
            return false;
    }
}

const Touch& Input::GetTouch(int index) const {
    static const Touch kNone{-1, {}, {}, TouchPhase::Ended};
    if (index < 0 || index >= TouchCount()) return kNone;
    return touches_[static_cast<size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Input::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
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
bool TypesText(std::string_view name) { return name.size() == 1 || name == "space"; }

}  // namespace

bool Input::GetKeyDown(std::string_view name) const {
    if (textInput_ && TypesText(name)) return false;
    return keysDown_.contains(std::string(name));
}
bool Input::GetKey(std::string_view name) const {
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
    quit_ = true;
    onQuit_.OnNext(Unit{});
}

void Input::SetBackground(bool background) {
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

void Input::OpenPad(int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads_.contains(id)) {
        SDL_GameControllerClose(c);  // opened twice: SDL counts, one close evens it out
        return;
    }
    pads_[id].controller = c;
    const char* name = SDL_GameControllerName(c);
    log::Info("gamepad connected: {}", name != nullptr ? name : "unnamed");
}

void Input::PadRemoved(int pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    std::vector<std::string> held(it->second.held.begin(), it->second.held.end());
    for (const std::string& b : held) PadButton(pad, b, false);
    if (it->second.controller != nullptr)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
    pads_.erase(it);
    log::Info("gamepad disconnected");
}

void Input::PadButton(int pad, std::string_view name, bool down) {
    Pad& p = pads_[pad];
    std::string b(name);
    if (down == p.held.contains(b)) return;
    if (down) {
        p.held.insert(b);
    } else {
        p.held.erase(b);
        for (const auto& [id, other] : pads_)
            if (other.held.contains(b)) return;  // another pad still holds it
    }
    if (down) keysUsed_ = padUsed_ = true;
    InjectKey(PadKey(b), down);
}

void Input::PadAxisChanged(int pad, std::string_view name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "lefty" || name == "righty") value = -value;  // SDL's y points down
    Pad& p = pads_[pad];
    p.axes[std::string(name)] = value;
    if (std::abs(value) >= kStickUsed) keysUsed_ = padUsed_ = true;
    if (name == "lefttrigger" || name == "righttrigger") {
        bool held = p.held.contains(std::string(name));
        if (!held && value >= kTriggerPress) PadButton(pad, name, true);
        if (held && value < kTriggerRelease) PadButton(pad, name, false);
    }
}

void Input::InjectPadButton(std::string_view name, bool down, int pad) {
    PadButton(pad, name, down);
}

void Input::InjectPadAxis(std::string_view name, float value, int pad) {
    // Given with y up, as read.
    if (name == "lefty" || name == "righty") value = -value;
    PadAxisChanged(pad, name, value);
}

float Input::PadAxis(std::string_view name) const {
    float best = 0;
    for (const auto& [id, p] : pads_) {
        auto it = p.axes.find(name);
        if (it != p.axes.end() && std::abs(it->second) > std::abs(best)) best = it->second;
    }
    return best;
}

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
    Touch* t = Find(fingerId);
    auto defer = [&] { deferred_.push_back({Kind::Touch, fingerId, phase, false, pos, {}}); };
    switch (phase) {
        case TouchPhase::Began:
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (t == nullptr) {
                touches_.push_back({fingerId, pos, {}, TouchPhase::Began});
            } else if (IsOver(t->phase)) {
                defer();  // the same finger again after lifting it this frame: next frame
            } else {
                t->deltaPosition += pos - t->position;
                t->position = pos;
                if (t->phase != TouchPhase::Began && t->deltaPosition != Vec2{}) t->phase = TouchPhase::Moved;
            }
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (t == nullptr || IsOver(t->phase)) break;
            if (t->phase == TouchPhase::Began) {
                defer();  // began this frame: it ends in the next one
                break;
            }
            t->deltaPosition += pos - t->position;
            t->position = pos;
            t->phase = phase;
            break;
    }
}

void Input::InjectMouse(bool down, Vec2 position, int button) {
    if (button < 0 || button >= kMouseButtons) return;
    if (Deferred(Kind::Mouse, button, {})) {
        deferred_.push_back({Kind::Mouse, button, TouchPhase::Began, down, position, {}});
        return;
    }
    ApplyMouse(button, down, position);
}

void Input::InjectMouseMove(Vec2 position) {
    if (position != mouse_) pointerUsed_ = true;
    mouseDelta_ += position - mouse_;
    mouse_ = position;
}

void Input::ApplyMouse(int button, bool down, Vec2 pos) {
    if (down ? mouseUp_[button] : mouseDown_[button]) {
        deferred_.push_back({Kind::Mouse, button, TouchPhase::Began, down, pos, {}});
        return;
    }
    InjectMouseMove(pos);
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
    if (down ? keysUp_.contains(key) : keysDown_.contains(key)) {
        deferred_.push_back({Kind::Key, 0, TouchPhase::Began, down, {}, key});
        return;
    }
    if (down == keysHeld_.contains(key)) return;
    if (down) {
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
    if (fingerId < 0) return hitTest_(mouse_);
    const Touch* t = FindTouch(fingerId);
    return t != nullptr && hitTest_(t->position);
}

int Input::FingerIdFor(int64_t device, int64_t finger, bool create) {
    for (const FingerSlot& s : fingers_)
        if (s.device == device && s.finger == finger) return s.id;
    if (!create) return -1;
    int id = 0;
    auto used = [&](int candidate) {
        if (FindTouch(candidate) != nullptr) return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const FingerSlot& s) { return s.id == candidate; });
    };
    while (used(id)) ++id;
    fingers_.push_back({device, finger, id});
    return id;
}

void Input::ReleaseFinger(int id) {
    std::erase_if(fingers_, [id](const FingerSlot& s) { return s.id == id; });
}

}  // namespace fg
