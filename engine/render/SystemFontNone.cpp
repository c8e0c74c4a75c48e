/*
 * Stands in where no lookup exists: it never finds a font.
 */
#include "engine/render/SystemFont.h"

namespace fg {

bool HasSystemFontLookup() {
    return false;
}

std::optional<SystemFont> FindSystemCjkFont() {
    return std::nullopt;
}

}  // namespace fg
