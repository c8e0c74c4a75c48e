#include "tools/content/Icon.h"

#include <utility>

namespace ferngrit::content {
namespace {

constexpr int kGrid = 16;
constexpr Rgba kInk = Hex(0x1E1A24);

Image DrawSmall() {
    Image img(kGrid, kGrid);
    // Sky: a rounded square inside a one-pixel ink border.
    const Rgba sky = Hex(0x8FD3F4), skyLight = Hex(0xC4EBFB);
    img.Fill(2, 1, 12, 14, sky);
    img.Fill(1, 2, 14, 12, sky);
    img.Fill(2, 2, 3, 1, skyLight);
    img.Put(2, 3, skyLight);
    // Ground: grass over earth, speckled.
    const Rgba grass = Hex(0x5DBB3A), grassDark = Hex(0x3E8E2A), earth = Hex(0x8B5A2B);
    for (int x = 1; x < 15; ++x) {
        for (int y = 10; y < 15; ++y) {
            if ((x == 1 || x == 14) && y == 14) continue;
            Rgba c = y < 12 ? grass : earth;
            if (y == 12) c = grassDark;
            if (y > 12 && Noise01(x, y, 31) < 0.25f) c = Shade(earth, 0.75f);
            img.Put(x, y, c);
        }
    }
    // The hero: a round head, body, legs; one arm down, one holding the pickaxe up.
    const Rgba hero = kInk;
    for (auto [x, y] : {std::pair{6, 2}, {5, 3}, {6, 3}, {7, 3}, {6, 4}}) img.Put(x, y, hero);
    img.Line(6, 5, 6, 8, hero);
    img.Put(5, 9, hero);
    img.Put(7, 9, hero);
    img.Line(6, 6, 5, 7, hero);
    img.Line(6, 6, 8, 5, hero);
    // The pickaxe: a wooden handle and a stone-grey head.
    img.Line(9, 5, 11, 3, Hex(0x8A5A2C));
    img.Line(9, 2, 13, 2, Hex(0xB8BCC6));
    img.Put(9, 3, Hex(0x8E93A0));
    img.Put(13, 3, Hex(0x8E93A0));
    img.Outline(kInk);
    return img;
}

}  // namespace

Image DrawIcon(int size) {
    if (size <= 0 || size % kGrid != 0) return {};
    return DrawSmall().Scaled(size / kGrid);
}

}  // namespace ferngrit::content
