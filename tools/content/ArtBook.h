#pragma once
// Every sprite of the game, drawn in code: block tiles and item icons, creature and skin parts, sky,
// backdrop and screen art. Drawn on a 16-pixel-per-unit grid and doubled, so one block is 32 pixels.
#include <array>
#include <string>
#include <vector>

#include "tools/content/Image.h"

namespace ferngrit::content {

inline constexpr int kPixelsPerUnit = 32;
// Logical pixels are doubled when a sprite is stored.
inline constexpr int kArtScale = 2;

struct SpriteArt {
    std::string name;
    Image image;                         // stored pixels (already doubled)
    float pivotX = 0.5f, pivotY = 0.5f;  // from the bottom-left, 0..1
    bool hasPivot = false;
    std::array<int, 4> border{0, 0, 0, 0};  // left, right, top, bottom in stored pixels (9-slice)
    bool hasBorder = false;
};

struct SheetArt {
    std::string name;  // asset name: art/<name>.json and art/<name>.png
    std::vector<SpriteArt> sprites;
    bool package = false;  // a sprite package: its sprites are found only through the sheet
};

// All sheets, always the same pixels in the same order.
std::vector<SheetArt> DrawAllArt();

// The counts the tables rely on.
inline constexpr int kBodySkinCount = 8;
inline constexpr int kHeadSkinCount = 8;
inline constexpr int kWeaponSkinCount = 5;

}  // namespace ferngrit::content
