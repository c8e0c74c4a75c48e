/*
 * Keeps the pads in one map by id and turns their reports into key edges and merged axis values.
 * An entry is made by opening a device or by the first report under a new id, so injected pads
 * need no SDL device. Button tells the caller whether to pass on a press or release. SetAxis only
 * returns a trigger's crossing: the caller hands it to Button, which updates the held set that the
 * next SetAxis compares against.
 */
#include "engine/input/Gamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace fg {
namespace {

// A trigger counts as a button past half way, and is let go below a third (no chatter at the edge).
constexpr float kTriggerPress = 0.5f;
constexpr float kTriggerRelease = 0.33f;
// A stick pushed this far counts as the keyboard being used (focus shows).
constexpr float kStickUsed = 0.5f;

}  // namespace

Gamepads::~Gamepads() {
    CloseAll();
}

std::string Gamepads::KeyName(std::string_view button) {
    return "pad " + std::string(button);
}

void Gamepads::CloseAll() {
    for (auto& [id, p] : pads_)
        if (p.controller != nullptr) SDL_GameControllerClose(static_cast<SDL_GameController*>(p.controller));
    pads_.clear();
}

void Gamepads::Open(int deviceIndex) {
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

// A copy, so a caller can loop over it while Button erases from the pad's own set.
std::vector<std::string> Gamepads::Held(int pad) const {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return {};
    return {it->second.held.begin(), it->second.held.end()};
}

void Gamepads::Remove(int pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end()) return;
    if (it->second.controller != nullptr)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
    pads_.erase(it);
    log::Info("gamepad disconnected");
}

bool Gamepads::Button(int pad, std::string_view name, bool down) {
    Pad& p = pads_[pad];
    std::string b(name);
    if (down == p.held.contains(b)) return false;
    if (down) {
        p.held.insert(b);
        // True even when another pad holds the same button; Input finds the key already held and
        // ignores the second press.
        return true;
    }
    p.held.erase(b);
    for (const auto& [id, other] : pads_)
        if (other.held.contains(b)) return false;  // another pad still holds it
    return true;
}

Gamepads::AxisChange Gamepads::SetAxis(int pad, std::string_view name, float value) {
    AxisChange change;
    value = std::clamp(value, -1.0f, 1.0f);
    if (name == "lefty" || name == "righty") value = -value;  // SDL's y points down
    Pad& p = pads_[pad];
    p.axes[std::string(name)] = value;
    change.pushed = std::abs(value) >= kStickUsed;
    if (name == "lefttrigger" || name == "righttrigger") {
        // A pull to 0.6 presses, easing back to 0.4 keeps it held and 0.3 lets go; a fresh pull to
        // 0.4 does nothing.
        bool held = p.held.contains(std::string(name));
        if (!held && value >= kTriggerPress) change.trigger = true;
        if (held && value < kTriggerRelease) change.trigger = false;
    }
    return change;
}

float Gamepads::Axis(std::string_view name) const {
    float best = 0;
    for (const auto& [id, p] : pads_) {
        auto it = p.axes.find(name);
        // Compared by size, returned with its sign: -0.9 on one pad beats 0.6 on another. On a tie
        // the lower id stays, as the map runs in id order.
        if (it != p.axes.end() && std::abs(it->second) > std::abs(best)) best = it->second;
    }
    return best;
}

}  // namespace fg
