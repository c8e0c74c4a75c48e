#pragma once
// The system's font for Chinese text, on desktops that have a font lookup (fontconfig); the build leaves
// the lookup out where there is none (FERNGRIT_FONTCONFIG=OFF, Android), and then nothing is found.
#include <optional>
#include <string>

namespace fg {

struct SystemFont {
    std::string path;
    int index = 0;  // face in a collection
    bool coversCjk = false;
};

// Whether this build can look fonts up at all.
bool HasSystemFontLookup();
// fontconfig's match for ":lang=zh-cn", or nothing.
std::optional<SystemFont> FindSystemCjkFont();

}  // namespace fg
