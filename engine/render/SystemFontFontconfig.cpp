/*
 * Asks fontconfig for its best match for simplified Chinese and returns the file, the face index
 * and whether the font really has Chinese glyphs. Configuration, pattern and match are each
 * destroyed here.
 */
#include <fontconfig/fontconfig.h>

#include "engine/render/SystemFont.h"

namespace fg {
namespace {

constexpr FcChar32 kCjkProbe = 0x4E2D;  // 中

}  // namespace

bool HasSystemFontLookup() {
    return true;
}

std::optional<SystemFont> FindSystemCjkFont() {
    std::optional<SystemFont> found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (pattern != nullptr) {
        // Both substitutions must come before FcFontMatch, which expects a completed pattern.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        if (match != nullptr) {
            FcChar8* file = nullptr;
            int index = 0;
            FcCharSet* charset = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
                SystemFont font;
                // The string belongs to match, so it is copied before match is destroyed.
                font.path = reinterpret_cast<const char*>(file);
                if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) font.index = index;
                // A match is only the closest font, so its character set is tested too.
                font.coversCjk = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                                 FcCharSetHasChar(charset, kCjkProbe);
                found = font;
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace fg
