#pragma once
// A rectangle of a texture with a pivot and a scale in pixels per world unit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace fg {

struct Sprite {
    std::string name;
    int texture = -1;                // index in Graphics' texture table; -1 when nothing is loaded
    int x = 0, y = 0, w = 0, h = 0;  // rectangle in the texture, pixels, top-left origin
    Vec2 pivot{0.5f, 0.5f};          // 0..1 from the rectangle's bottom-left
    float pixelsPerUnit = 32;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;  // for sliced drawing
    bool opaque = false;  // every pixel of the rectangle is opaque: drawn without blending when it can be
    // Every pixel is this one colour (0xAARRGGBB): drawn as a filled rectangle when it is not turned.
    bool solid = false;
    uint32_t solidArgb = 0;
    // Opaque, and each row one colour (a vertical gradient such as a sky): the rows' colours, top row
    // first, drawn as bands of filled rectangles. Empty otherwise.
    std::vector<uint32_t> rowArgb;
    // With borders: bit i set when piece i of the 9-slice (rows top to bottom, columns left to right) is
    // one colour, sliceArgb[i].
    uint16_t solidSlices = 0;
    uint32_t sliceArgb[9] = {};

    // The rectangle's size in world units.
    Vec2 SizeInUnits() const {
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
        return {static_cast<float>(w) / ppu, static_cast<float>(h) / ppu};
    }
    bool HasBorders() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }
};

}  // namespace fg
