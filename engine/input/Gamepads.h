#pragma once
// The gamepads plugged in (SDL's game controller API) or injected, by SDL joystick instance id: the
// buttons each holds and its axes. A button reads as a key named "pad " and SDL's button name; a button
// held on two pads is let go when both let go.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace fg {

class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();  // closes the pads it opened
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // The key a pad button reads as: "pad a", "pad dpup", ...
    static std::string KeyName(std::string_view button);

    int Count() const { return static_cast<int>(pads_.size()); }
    // With several pads, the one pushed furthest; 0 for an unknown name or with no pad.
    float Axis(std::string_view name) const;

    // Opens SDL's device (when its game controller subsystem is up).
    void Open(int deviceIndex);
    // Lets go of every pad.
    void CloseAll();
    bool Has(int pad) const { return pads_.contains(pad); }
    // The buttons the pad holds now.
    std::vector<std::string> Held(int pad) const;
    // Closes and forgets the pad (let go of its buttons first).
    void Remove(int pad);

    // A button as the pad reports it; true when the key it reads as changes (an unknown pad is added).
    bool Button(int pad, std::string_view name, bool down);
    struct AxisChange {
        bool pushed = false;          // far enough to count as the pad being used
        std::optional<bool> trigger;  // a trigger pressed (true) or let go (false) as a button
    };
    // `value` in SDL's sense, y down, -1 .. 1; stored with y up.
    AxisChange SetAxis(int pad, std::string_view name, float value);

  private:
    struct Pad {
        void* controller = nullptr;  // SDL_GameController, null for injected pads
        std::unordered_set<std::string> held;
        std::map<std::string, float, std::less<>> axes;
    };
    std::map<int, Pad> pads_;
};

}  // namespace fg
