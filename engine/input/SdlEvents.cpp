/*
 * Translates one SDL event at a time into changes on an Input object. Feed switches on the event
 * type, converts positions to output pixels, turns SDL codes into names or small button numbers,
 * and passes the result to Input's own methods; the wheel and backspace counts are raised
 * directly. A finger event first gets its id from the touch table, and a lift gives that id back
 * afterwards. Nothing is stored here between events, and an event that is not used comes back as
 * false.
 */
#include "engine/input/SdlEvents.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace fg {
namespace {

// Key names reach Input in lower case, so SDL's "Left Shift" arrives as "left shift". A key SDL
// has no name for gives an empty string, which Feed rejects.
std::string LowerKeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // The cast matters because names can hold UTF-8 bytes above 127, and tolower is undefined for
    // negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// The numbering is 0 left, 1 right, 2 middle, unlike SDL's own, which puts middle before right.
// Extra buttons give -1 and are dropped by Feed.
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

}  // namespace

// With an 800x600 window and 1600x1200 output both scales are 2, so SDL's (100, 50) becomes (200,
// 1100). A window size of 0 falls back to a scale of 1 instead of dividing by zero.
Vec2 SdlEvents::FromSdl(const Input& in, float x, float y) {
    float sx = in.windowW_ > 0 ? static_cast<float>(in.width_) / static_cast<float>(in.windowW_) : 1.0f;
    float sy = in.windowH_ > 0 ? static_cast<float>(in.height_) / static_cast<float>(in.windowH_) : 1.0f;
    return {x * sx, static_cast<float>(in.height_) - y * sy};
}

bool SdlEvents::Feed(Input& in, const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // made up from the mouse
            // A down or a motion may create an id, but a lift may not: a finger that was never
            // seen going down gets -1 and its event is ignored.
            const int id =
                in.touches_.FingerIdFor(e.tfinger.touchId, e.tfinger.fingerId, e.type != SDL_FINGERUP);
            if (id < 0) return false;
            // SDL gives finger positions as fractions of the window, so they scale straight by the
            // output size without FromSdl: (0.25, 0.25) on 1600x1200 is (400, 900).
            Vec2 pos{e.tfinger.x * static_cast<float>(in.width_),
                     (1.0f - e.tfinger.y) * static_cast<float>(in.height_)};
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            in.InjectTouch(id, phase, pos);
            // Released only after the touch has been injected under this id. The table still
            // avoids the number while a touch that uses it is listed.
            if (e.type == SDL_FINGERUP) in.touches_.ReleaseFinger(id);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // made up from a touch
            in.InjectMouseMove(FromSdl(in, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            int button = MouseIndex(e.button.button);
            if (button < 0) return false;
            in.InjectMouse(e.type == SDL_MOUSEBUTTONDOWN,
                           FromSdl(in, static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                           button);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // Several wheel events add up. A flipped device reports the opposite sign, so it is
            // negated to give the same direction as a normal one.
            in.wheel_ +=
                static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::string name = LowerKeyName(e.key.keysym.sym);
            if (name.empty()) return false;
            // The system's auto-repeat must not look like a fresh press, so repeats never reach
            // InjectKey. They still count as used.
            if (e.key.repeat != 0) {
                // Held down: keeps erasing.
                if (e.type == SDL_KEYDOWN && name == "backspace") ++in.backspaces_;
                return true;
            }
            in.InjectKey(name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            in.pads_.Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            in.PadRemoved(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (name == nullptr) return false;
            in.PadButton(e.cbutton.which, name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name =
                SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (name == nullptr) return false;
            // Scales SDL's signed 16-bit value so that 32767 becomes 1.0 and 16384 about 0.5.
            in.PadAxisChanged(e.caxis.which, name, static_cast<float>(e.caxis.value) / 32767.0f);
            return true;
        }
        case SDL_TEXTINPUT:
            in.InjectText(e.text.text);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // Minimizing and losing focus can both arrive for one user action, so
                // SetBackground may be called twice in a row with the same value.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    in.SetBackground(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    in.SetBackground(false);
                    return true;
                default:
                    return false;
            }
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            in.InjectApp(Input::AppNotice::EnterBackground);
            return true;
        // Coming back takes two steps: this event only clears the background state, and the
        // EnterForeground notice waits until SDL says the app is in front.
        case SDL_APP_WILLENTERFOREGROUND:
            in.SetBackground(false);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            in.InjectApp(Input::AppNotice::EnterForeground);
            return true;
        case SDL_APP_LOWMEMORY:
            in.InjectApp(Input::AppNotice::LowMemory);
            return true;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            in.RequestQuit();
            return true;
        default:
            return false;
    }
}

}  // namespace fg
