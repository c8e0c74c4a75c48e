#pragma once
// The fonts the game uses, for tests that draw text: the font the build bundles with the assets, read
// through the same asset source, with the system's lookup left as the last resort.
#include <memory>
#include <string>

#include "engine/assets/RwFileSource.h"
#include "engine/render/TextRenderer.h"

namespace rt {

inline fg::TextRenderer::Fonts GameFonts(bool systemLookup = true) {
    fg::TextRenderer::Fonts fonts;
    if (auto bytes = fg::RwFileSource(FERNGRIT_BUILD_ASSET_DIR).Read("fonts/wqy-microhei.ttc")) {
        fonts.bundled = std::make_shared<const std::string>(std::move(*bytes));
        fonts.bundledName = "fonts/wqy-microhei.ttc";
    }
    fonts.systemLookup = systemLookup;
    return fonts;
}

}  // namespace rt
