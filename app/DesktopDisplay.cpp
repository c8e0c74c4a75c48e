/*
 * Tells from environment variables whether a desktop Unix build lacks a display; other builds
 * answer false.
 */
#include "app/DesktopDisplay.h"

#include <cstdlib>

namespace app {
namespace {

[[maybe_unused]] bool Unset(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value == nullptr || *value == 0;
}

}  // namespace

bool DesktopWithoutDisplay() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__) && !defined(__APPLE__)
    return Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && Unset("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

}  // namespace app
