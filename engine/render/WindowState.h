#pragma once
// The window as the player left it: size and position of the window when not full screen, and whether it
// was full screen. Kept in a small text file of `name = value` lines (x, y, width, height, fullscreen).
#include <optional>
#include <string>

namespace fg {

struct WindowState {
    int width = 1280;
    int height = 720;
    bool hasPosition = false;  // false: centred on the first display
    int x = 0;
    int y = 0;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// Sizes outside this range are not taken from a file (8K at most: a window buffer of 16384 pixels a side
// takes 1 GB).
inline constexpr int kMinWindowSide = 200;
inline constexpr int kMaxWindowSide = 7680;

// The state in the file; nothing when it is missing, and nothing with one error line when it cannot be
// used (a bad line, a size out of range).
std::optional<WindowState> LoadWindowState(const std::string& path);
// Writes the file through a temporary name (never half written); false with an error line on failure.
bool SaveWindowState(const std::string& path, const WindowState& state);

}  // namespace fg
