/*
 * Classifies a sprite's rectangle by scanning the texture's kept pixels, so drawing can swap a
 * textured copy for plain fills. Inspect settles opacity first through RegionOpaque, because the
 * row bands at its end depend on it, then looks for one-colour slices and one-colour rows. An
 * unloaded texture, unknown pixels or a rectangle outside the texture ends the scan with nothing
 * claimed.
 */
#include "engine/render/SpriteInspector.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace fg {

bool SpriteInspector::RegionOpaque(int texture, int x, int y, int w, int h) const {
    if (textures_.Get(texture) == nullptr) return false;
    const TextureTable::Pixels& p = textures_.PixelsOf(texture);
    if (!p.known) return false;
    int rows = static_cast<int>(p.argb.size()) / p.w;
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > p.w || y + h > rows) return false;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if ((p.argb[static_cast<size_t>(j) * p.w + i] >> 24) != 0xFF) return false;
    return true;
}

void SpriteInspector::Inspect(Sprite& s) const {
    // An opaque flag that is already set stays set and skips the scan; pixels can add opacity but
    // not take it away.
    s.opaque = s.opaque || RegionOpaque(s.texture, s.x, s.y, s.w, s.h);
    s.solid = false;
    s.rowArgb.clear();
    s.solidSlices = 0;
    if (textures_.Get(s.texture) == nullptr || !textures_.PixelsOf(s.texture).known) return;
    const TextureTable::Pixels& p = textures_.PixelsOf(s.texture);
    int rows = static_cast<int>(p.argb.size()) / p.w;
    if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > p.w || s.y + s.h > rows) return;
    auto at = [&](int i, int j) { return p.argb[static_cast<size_t>(s.y + j) * p.w + s.x + i]; };
    if (s.HasBorders()) {
        // Cut positions of the 9-slice. A width of 16 with side borders of 4 gives xs 0, 4, 12,
        // 16, so piece 5 (row 1, column 2) spans x 12 to 16.
        const int xs[4] = {0, s.borderLeft, s.w - s.borderRight, s.w};
        const int ys[4] = {0, s.borderTop, s.h - s.borderBottom, s.h};
        for (int piece = 0; piece < 9; ++piece) {
            int i0 = xs[piece % 3], i1 = xs[piece % 3 + 1], j0 = ys[piece / 3], j1 = ys[piece / 3 + 1];
            // A zero border or borders that overlap leave an empty piece; its bit stays clear.
            if (i0 < 0 || j0 < 0 || i1 > s.w || j1 > s.h || i0 >= i1 || j0 >= j1) continue;
            uint32_t c = at(i0, j0);
            bool one = true;
            for (int j = j0; j < j1 && one; ++j)
                for (int i = i0; i < i1 && one; ++i) one = at(i, j) == c;
            if (!one) continue;
            s.solidSlices = static_cast<uint16_t>(s.solidSlices | (1u << piece));
            s.sliceArgb[piece] = c;
        }
    }
    std::vector<uint32_t> rowColours(static_cast<size_t>(s.h));
    for (int j = 0; j < s.h; ++j) {
        uint32_t c = at(0, j);
        // One differing pixel ends the row search, but the solid slices found above are kept.
        for (int i = 1; i < s.w; ++i)
            if (at(i, j) != c) return;  // not banded, so not solid either
        rowColours[static_cast<size_t>(j)] = c;
    }
    if (std::all_of(rowColours.begin(), rowColours.end(), [&](uint32_t c) { return c == rowColours[0]; })) {
        s.solid = true;
        s.solidArgb = rowColours[0];
        return;
    }
    // Rows of one pixel are no bands worth drawing as fills; only opaque bands replace the copy exactly.
    if (s.w > 1 && s.opaque) s.rowArgb = std::move(rowColours);
}

}  // namespace fg
