#pragma once
// Whether the game runs on a desktop system that has no display to open a window on (a Linux or BSD
// machine with neither X11 nor Wayland, and no SDL video driver named). Phones, the web, Windows and macOS
// always have one: there the answer is false.
namespace app {

bool DesktopWithoutDisplay();

}  // namespace app
