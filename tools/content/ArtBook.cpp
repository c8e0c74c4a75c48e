/*
 * Paints the game's sprites in code and returns them grouped in sheets. DrawAllArt calls small
 * painter functions, each of which fills an Image in logical pixels; Make enlarges the result and
 * names it, and a pivot or border is added where the sprite needs one. The painters share only
 * constant colours and look tables, and their irregular details come from hashes of a position and
 * a seed. Later strokes cover earlier ones, so the order of steps inside a painter is part of the
 * picture, and Outline comes after the shapes it has to surround.
 */
#include "tools/content/ArtBook.h"

#include <cmath>
#include <functional>

namespace ferngrit::content {
namespace {

constexpr Rgba kInk = Hex(0x1E1A24);  // outlines
constexpr Rgba kWhite = Hex(0xFFFFFF);

// --- helpers -----------------------------------------------------------------------------------------

SpriteArt Make(std::string name, const Image& logical) {
    // The picture is enlarged here, after it is finished, so painters work in small coordinates.
    // Outlines and bevels drawn before this call grow with it and stay whole art pixels.
    SpriteArt s;
    s.name = std::move(name);
    s.image = logical.Scaled(kArtScale);
    return s;
}

// px and py are fractions of the sprite's width and height, so one pair fits a shape at several
// sizes; the lamb uses the sheep's pivots. y counts up from the bottom edge: the flag's foot has
// 0.0, the tip of the upward finger 1.0.
SpriteArt WithPivot(SpriteArt s, float px, float py) {
    s.pivotX = px;
    s.pivotY = py;
    s.hasPivot = true;
    return s;
}

// Border in logical pixels.
SpriteArt WithBorder(SpriteArt s, int l, int r, int t, int b) {
    // The image is already enlarged at this point, so each side is multiplied by the same factor
    // to keep covering the same drawn pixels. The order is left, right, top, bottom.
    s.border = {l * kArtScale, r * kArtScale, t * kArtScale, b * kArtScale};
    s.hasBorder = true;
    return s;
}

// Speckled fill: each pixel is base, or dark / light with the given chances.
void Speckle(Image& img, Rgba base, Rgba dark, Rgba light, uint32_t seed, float pDark, float pLight,
             int x0 = 0, int y0 = 0, int w = 16, int h = 16) {
    // The noise comes from the position and the seed, so one seed repeats one pattern. pDark takes
    // the low end and pLight the high end: with 0.22 and 0.12 a value under 0.22 is dark, one over
    // 0.88 is light, and the rest keep the base colour. The dark test comes first and wins if the
    // two ranges overlap.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            float n = Noise01(x, y, seed);
            img.Put(x, y, n < pDark ? dark : n > 1.0f - pLight ? light : base);
        }
}

// Light top-left rim and dark bottom-right rim: the tile reads as a block next to its neighbours.
void Bevel(Image& img, float light = 1.12f, float dark = 0.78f) {
    // Shades the pixels already there, so it has to run after the tile is painted, and running it
    // twice would double the effect.
    int w = img.Width(), h = img.Height();
    for (int x = 0; x < w; ++x) {
        img.Put(x, 0, Shade(img.At(x, 0), light));
        img.Put(x, h - 1, Shade(img.At(x, h - 1), dark));
    }
    // The corners belong to the rows above: starting at 1 and stopping before h - 1 keeps them
    // from being shaded twice. The top right corner is therefore light and the bottom left one
    // dark.
    for (int y = 1; y < h - 1; ++y) {
        img.Put(0, y, Shade(img.At(0, y), light));
        img.Put(w - 1, y, Shade(img.At(w - 1, y), dark));
    }
}

Image Dirt(uint32_t seed) {
    Image img(16, 16);
    Speckle(img, Hex(0x8B5A2B), Hex(0x6B4220), Hex(0xA6733D), seed, 0.22f, 0.12f);
    // The modulo and the added 1 keep each pebble in 1 to 14, off the outermost pixels that Bevel
    // shades. Two pebbles can fall on the same pixel, so five is the most that show.
    for (int i = 0; i < 5; ++i) {
        int x = int(Hash(i, 1, seed) % 14) + 1, y = int(Hash(i, 2, seed) % 14) + 1;
        img.Put(x, y, Hex(0x9C9088));  // pebbles
    }
    return img;
}

Image Stone(uint32_t seed) {
    Image img(16, 16);
    Speckle(img, Hex(0x8C8C8C), Hex(0x747474), Hex(0xA2A2A2), seed, 0.2f, 0.15f);
    Rgba crack = Hex(0x5E5E5E);
    img.Line(2, 4, 6, 6, crack);
    img.Line(10, 10, 13, 12, crack);
    img.Line(9, 2, 11, 3, crack);
    return img;
}

// Each ore has its own shape as well as its colour, outlined dark, so they tell apart at a glance and
// in the night's tint: coal in round lumps, iron in bars, gold in big nuggets, diamond in cut stones.
enum class OreShape { Lump, Bar, Nugget, Gem };

Image Ore(Rgba gem, Rgba gemLight, OreShape shape, uint32_t seed) {
    // Seed 4 is the one the plain stone block (id 4) uses, so an ore tile has the same stone
    // behind it. `seed` itself only nudges the lumps; the other shapes have fixed places.
    Image img = Stone(4);
    Rgba edge = Hex(0x1E1E24);
    // Copies a character picture with its top left corner at x, y. A dot matches none of the tests
    // and leaves the stone showing. Each row ends at its terminating zero, while the number of
    // rows is passed in and has to agree with the array.
    auto stamp = [&](int x, int y, const char* const* rows, int h) {
        for (int r = 0; r < h; ++r)
            for (int c = 0; rows[r][c]; ++c) {
                char k = rows[r][c];
                if (k == 'o') img.Put(x + c, y + r, edge);
                if (k == '#') img.Put(x + c, y + r, gem);
                if (k == '+') img.Put(x + c, y + r, gemLight);
                if (k == '-') img.Put(x + c, y + r, Shade(gem, 0.7f));
            }
    };
    static const char* lump[] = {".oo.", "o+#o", "o#-o", ".oo."};
    static const char* bar[] = {"oooooo", "o++##o", "o##--o", "oooooo"};
    static const char* nugget[] = {".oooo.", "o++##o", "o+###o", "o##-#o", ".oooo."};
    static const char* cut[] = {"..o..", ".o+o.", "o+##o", ".o#o.", "..o.."};
    switch (shape) {
        case OreShape::Lump: {
            // Each lump moves by 0 or 1 pixel each way. The picture is 4 wide and 4 high, so the
            // furthest start of 11 + 1 = 12 ends at 15, the tile's last column or row.
            const int spots[5][2] = {{2, 2}, {9, 3}, {5, 8}, {11, 10}, {2, 11}};
            for (int i = 0; i < 5; ++i)
                stamp(spots[i][0] + int(Hash(i, 0, seed) % 2), spots[i][1] + int(Hash(i, 1, seed) % 2), lump,
                      4);
            break;
        }
        case OreShape::Bar:
            stamp(2, 3, bar, 4);
            stamp(8, 8, bar, 4);
            stamp(1, 11, bar, 4);
            break;
        case OreShape::Nugget:
            stamp(2, 2, nugget, 5);
            stamp(9, 8, nugget, 5);
            break;
        case OreShape::Gem:
            stamp(2, 2, cut, 5);
            stamp(9, 4, cut, 5);
            stamp(5, 9, cut, 5);
            break;
    }
    return img;
}

void Bricks(Image& img, Rgba brick, Rgba mortar, uint32_t seed) {
    // Mortar fills the tile first and the bricks leave it showing: 7 of every 8 columns and 3 of
    // every 4 rows are brick.
    img.Fill(0, 0, 16, 16, mortar);
    for (int row = 0; row < 4; ++row) {
        int off = row % 2 ? 4 : 0;
        // Odd rows are shifted by 4, so column -1 supplies the piece cut by the left edge. In row
        // 1 it starts at -4 and shows 3 pixels, while column 1 starts at 12 and shows 4; together
        // they make one 7-pixel brick across two neighbouring tiles.
        for (int col = -1; col < 2; ++col) {
            int x = col * 8 + off;
            Rgba c = Shade(brick, 0.9f + 0.2f * Noise01(col, row, seed));
            img.Fill(std::max(x, 0), row * 4, std::min(x + 7, 16) - std::max(x, 0), 3, c);
            if (x >= 0) img.Fill(x, row * 4, 7, 1, Shade(c, 1.12f));
        }
    }
}

// --- blocks and items ----------------------------------------------------------------------------------

Image Grass() {
    Image img = Dirt(1);
    Rgba g = Hex(0x5DBB3A), gd = Hex(0x3E8E2A), gl = Hex(0x8AD95A);
    // The turf hangs to an uneven depth: 3 to 5 rows of green per column, then one dark pixel, so
    // 4 to 6 rows of the dirt are covered. Bevel later lightens the top row over this.
    for (int x = 0; x < 16; ++x) {
        int depth = 3 + int(Hash(x, 0, 7) % 3);
        for (int y = 0; y < depth; ++y) img.Put(x, y, Noise01(x, y, 9) < 0.2f ? gl : g);
        img.Put(x, depth, gd);
    }
    return img;
}

Image Mystery() {
    Image img(16, 16, Hex(0xE8A317));
    img.Frame(0, 0, 16, 16, Hex(0x9A5B0C));
    img.Frame(1, 1, 14, 14, Hex(0xF7C948));
    for (int p : {2, 13}) {
        img.Put(p, 2, Hex(0x9A5B0C));
        img.Put(p, 13, Hex(0x9A5B0C));
    }
    // A big question mark.
    Rgba q = Hex(0xFFF4D6), qs = Hex(0x9A5B0C);
    const char* rows[] = {"..####..", ".##..##.", ".....##.", "....##..",
                          "...##...", "...##...", "........", "...##..."};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y][x] == '#') {
                // The shadow of cell (x, y) falls where the letter cell (x + 1, y + 1) goes. That
                // cell is visited later in this order and paints over it, so shadow remains only
                // outside the strokes. Scanning the other way would put shadow on top of the
                // letter.
                img.Put(x + 5, y + 5, qs);
                img.Put(x + 4, y + 4, q);
            }
    return img;
}

Image Log() {
    Image img(16, 16);
    for (int x = 0; x < 16; ++x) {
        // A stripe pattern of period 4, which divides 16, so the bark runs on without a break into
        // the next tile. Remainder 1 is the groove, 3 the light ridge, 0 and 2 the middle tone.
        Rgba c = (x % 4 == 1) ? Hex(0x5A3A1E) : (x % 4 == 3 ? Hex(0x7A5230) : Hex(0x6B4526));
        for (int y = 0; y < 16; ++y) img.Put(x, y, Noise01(x, y, 21) < 0.12f ? Shade(c, 0.8f) : c);
    }
    img.Fill(6, 5, 3, 2, Hex(0x4A2E16));  // knot
    img.Put(7, 5, Hex(0x8A6038));
    return img;
}

Image Leaves() {
    Image img(16, 16);
    Speckle(img, Hex(0x3F9B35), Hex(0x2C7428), Hex(0x63C44C), 31, 0.28f, 0.2f);
    for (int i = 0; i < 6; ++i) img.Put(int(Hash(i, 3, 5) % 16), int(Hash(i, 4, 5) % 16), Hex(0x1F5A1D));
    return img;
}

// Harmful at a glance: dark steel spikes with blood-red points on a black and yellow warning plate.
Image Spikes() {
    Image img(16, 16);
    // Dividing x + y by 2 before taking the parity makes the diagonal stripes two pixels wide.
    for (int x = 0; x < 16; ++x)
        for (int y = 12; y < 16; ++y) img.Put(x, y, ((x + y) / 2) % 2 ? Hex(0x1A1A1A) : Hex(0xF2C018));
    img.Fill(0, 12, 16, 1, Hex(0x101010));
    for (int s = 0; s < 4; ++s) {
        int cx = s * 4 + 2;
        for (int y = 1; y < 12; ++y) {
            // The spike widens in steps: half is 0 in rows 1 to 5, 1 in rows 6 to 10 and 2 in row
            // 11, which gives widths of 2, 4 and 6. With centres 4 apart, the row of 6 joins the
            // spikes at the foot. Left of the centre keeps the full colour, right of it is darker.
            int half = (y - 1) / 5;
            Rgba body = y < 5 ? (y < 3 ? Hex(0xFF3030) : Hex(0xC01818)) : (Hex(0x4A4A55));
            for (int x = cx - half - 1; x <= cx + half; ++x) img.Put(x, y, x < cx ? body : Shade(body, 0.7f));
        }
    }
    return img;
}

Image Magma() {
    Image img(16, 16);
    Speckle(img, Hex(0x3A1410), Hex(0x24100C), Hex(0x54201A), 41, 0.3f, 0.2f);
    Rgba hot = Hex(0xFF8A1E), hotter = Hex(0xFFD24A);
    // Each crack is a chain of lines sharing end points, and the bright pixels below sit on those
    // joints. The upper one enters at row 5 on the left and leaves at row 6 on the right, so
    // neighbouring magma tiles nearly join up.
    img.Line(0, 5, 5, 7, hot);
    img.Line(5, 7, 9, 4, hot);
    img.Line(9, 4, 15, 6, hot);
    img.Line(3, 12, 8, 11, hot);
    img.Line(8, 11, 13, 14, hot);
    img.Put(5, 7, hotter);
    img.Put(9, 4, hotter);
    img.Put(8, 11, hotter);
    return img;
}

Image Planks() {
    Image img(16, 16);
    // Four boards of 4 rows: the last row of each is the gap below it. The upright seam is only 3
    // tall, as the gap already has its colour, and it alternates between columns 11 and 5 so that
    // joints do not line up.
    for (int board = 0; board < 4; ++board) {
        Rgba c = Shade(Hex(0xB9874B), 0.92f + 0.14f * Noise01(board, 0, 51));
        img.Fill(0, board * 4, 16, 4, c);
        img.Fill(0, board * 4 + 3, 16, 1, Hex(0x7A5228));
        for (int x = 0; x < 16; ++x)
            if (Noise01(x, board, 52) < 0.2f) img.Put(x, board * 4 + 1, Shade(c, 0.88f));
        int seam = (board % 2) ? 5 : 11;
        img.Fill(seam, board * 4, 1, 3, Hex(0x7A5228));
    }
    return img;
}

Image Bedrock() {
    Image img(16, 16);
    Speckle(img, Hex(0x3A3A40), Hex(0x202024), Hex(0x5A5A62), 61, 0.35f, 0.18f);
    return img;
}

Image Glass() {
    Image img(16, 16, Hex(0xBFE8F5, 70));
    img.Frame(0, 0, 16, 16, Hex(0xE6F7FC));
    img.Frame(1, 1, 14, 14, Hex(0x8CC8DC, 200));
    img.Line(3, 6, 6, 3, Hex(0xFFFFFF, 220));
    img.Line(4, 9, 9, 4, Hex(0xFFFFFF, 160));
    return img;
}

Image Snow() {
    Image img(16, 16);
    Speckle(img, Hex(0xF4F8FC), Hex(0xD6E4F0), Hex(0xFFFFFF), 71, 0.18f, 0.1f);
    return img;
}

Image Sapling() {
    Image img(16, 16);
    Rgba stem = Hex(0x6B4526);
    img.Fill(7, 8, 2, 8, stem);
    img.Ellipse(5, 7, 3, 2.2f, Hex(0x4FAE3E));
    img.Ellipse(11, 6, 3, 2.2f, Hex(0x4FAE3E));
    img.Ellipse(8, 3.5f, 2.5f, 2.5f, Hex(0x6CC955));
    img.Outline(Hex(0x1F4A1A));
    return img;
}

Image Flower() {
    Image img(16, 16);
    img.Fill(7, 8, 2, 8, Hex(0x3E8E2A));
    img.Ellipse(5, 12, 2.5f, 1.4f, Hex(0x4FAE3E));
    for (auto [x, y] : {std::pair{8, 3}, {5, 6}, {11, 6}, {8, 8}})
        img.Disc(float(x), float(y), 2.2f, Hex(0xE84A5F));
    img.Disc(8, 6, 1.6f, Hex(0xFFD23F));
    img.Outline(Hex(0x4A1A22));
    return img;
}

Image Bed() {
    Image img(16, 16);
    img.Fill(0, 8, 16, 4, Hex(0xC8343C));  // blanket
    img.Fill(0, 8, 16, 1, Hex(0xE5555C));
    img.Fill(0, 7, 5, 3, Hex(0xF2F2F2));    // pillow
    img.Fill(0, 12, 16, 2, Hex(0x8A5A2C));  // frame
    img.Fill(0, 14, 2, 2, Hex(0x6B4526));
    img.Fill(14, 14, 2, 2, Hex(0x6B4526));
    img.Fill(0, 4, 2, 8, Hex(0x8A5A2C));  // headboard
    return img;
}

Image Ladder() {
    Image img(16, 16);
    Rgba rail = Hex(0x8A5A2C), railLight = Hex(0xB07A42);
    // The rails run the full height, so ladders placed on top of each other join. The rungs start
    // at rows 2, 7 and 12 and the next tile's first one at 18: steps of 5, 5 and 6, which look
    // even.
    img.Fill(2, 0, 2, 16, rail);
    img.Fill(12, 0, 2, 16, rail);
    img.Fill(2, 0, 1, 16, railLight);
    img.Fill(12, 0, 1, 16, railLight);
    for (int y : {2, 7, 12}) {
        img.Fill(4, y, 8, 2, Hex(0xA06C38));
        img.Fill(4, y + 1, 8, 1, Hex(0x6B4526));
    }
    return img;
}

Image Vine() {
    Image img(16, 16);
    Rgba v = Hex(0x3E8E2A), leaf = Hex(0x5DBB3A);
    for (int strand : {3, 8, 12}) {
        for (int y = 0; y < 16; ++y) {
            // The sine is scaled by 1.2 and rounded, so a strand sways by -1, 0 or 1. The furthest
            // leaf is at 12 + 1 + 2 = 15, still on the tile. Adding the strand to y shifts the
            // phase, so the three do not bend together.
            int x = strand + int(std::lround(std::sin((y + strand) * 0.6) * 1.2));
            img.Put(x, y, v);
            // Leaves come on rows 2, 7 and 12 for the first two strands and 3, 8 and 13 for the
            // third. Row 0 is never among them, so the leaf at y - 1 stays on the picture.
            if ((y + strand) % 5 == 0) {
                img.Put(x + 1, y, leaf);
                img.Put(x + 2, y, leaf);
                img.Put(x + 1, y - 1, leaf);
            }
        }
    }
    return img;
}

Image Tnt() {
    Image img(16, 16, Hex(0xC8342C));
    for (int x = 0; x < 16; x += 4) img.Fill(x, 0, 1, 16, Hex(0xA02620));
    img.Fill(0, 5, 16, 6, Hex(0xF2EEE6));
    img.Fill(0, 5, 16, 1, Hex(0xD0CAC0));
    img.Fill(0, 10, 16, 1, Hex(0xD0CAC0));
    img.Text(2, 5, "TNT", Hex(0x1E1A24));
    // Bevelled here, while its ItemArts entry says false; doing both would shade the rim twice.
    // Workbench does the same, which also gives the craft icon its rim.
    Bevel(img);
    return img;
}

Image Sign() {
    Image img(16, 16);
    img.Fill(7, 10, 2, 6, Hex(0x6B4526));
    img.Fill(1, 2, 14, 9, Hex(0xB9874B));
    img.Frame(1, 2, 14, 9, Hex(0x7A5228));
    for (int y : {4, 6, 8}) img.Fill(3, y, 10, 1, Hex(0x5A3A1E));
    return img;
}

Image Workbench() {
    Image img = Planks();
    img.Fill(0, 0, 16, 5, Hex(0xC99A5A));
    img.Fill(0, 4, 16, 1, Hex(0x7A5228));
    img.Frame(0, 0, 16, 5, Hex(0x8A5A2C));
    // a saw and a hammer on the front
    img.Fill(3, 7, 4, 2, Hex(0xC8C8D0));
    img.Fill(7, 7, 2, 2, Hex(0x6B4526));
    img.Fill(10, 7, 4, 2, Hex(0x707078));
    img.Fill(11, 9, 2, 5, Hex(0x6B4526));
    Bevel(img);
    return img;
}

// A sword pointing up-right; `blade` and `light` give the material.
Image Sword(Rgba blade, Rgba light, Rgba hilt) {
    Image img(16, 16);
    // Each step moves one pixel right and one up: two blade pixels with a light one above the left
    // of them. Over nine steps the blade goes from (5, 10) to (14, 2), and the single pixel after
    // the loop at (14, 1) is the point.
    for (int i = 0; i < 9; ++i) {
        img.Put(5 + i, 10 - i, blade);
        img.Put(6 + i, 10 - i, blade);
        img.Put(5 + i, 9 - i, light);
    }
    img.Put(14, 1, light);
    // The guard is drawn after the blade and crosses its lower end. The grip ends at the bottom
    // left, which is where the weapon skins put their pivot.
    img.Line(2, 9, 6, 13, Hex(0x4A3A2A));  // guard
    img.Line(3, 9, 6, 12, hilt);
    img.Line(1, 14, 4, 11, Hex(0x6B4526));  // grip
    img.Put(0, 15, hilt);
    img.Outline(kInk);
    return img;
}

Image Axe(Rgba head) {
    const char* rows[] = {"................", "........###.....", ".......#####X...", "......######XX..",
                          "......#######X..", "......######XX..", ".......####X....", ".......hh.......",
                          "......hh........", ".....hh.........", "....hh..........", "...hh...........",
                          "..hh............", ".hh.............", "................", "................"};
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            char c = rows[y][x];
            // `#` is the head, `X` its lighter edge. The handle runs down to the left, so in each
            // of its rows x + y is 14 for the left pixel and 15 for the right one; the parity test
            // therefore gives it a dark side and a light side instead of a chequer pattern.
            if (c == '#') img.Put(x, y, head);
            if (c == 'X') img.Put(x, y, Shade(head, 1.45f));
            if (c == 'h') img.Put(x, y, (x + y) % 2 ? Hex(0x8A5A2C) : Hex(0x6B4526));
        }
    img.Outline(kInk);
    return img;
}

Image Pickaxe(Rgba head) {
    Image img(16, 16);
    img.Line(3, 14, 11, 4, Hex(0x8A5A2C));
    img.Line(4, 14, 12, 4, Hex(0x6B4526));
    img.Line(5, 2, 14, 9, head);
    img.Line(6, 1, 14, 8, head);
    img.Line(6, 2, 13, 9, Shade(head, 1.2f));
    img.Outline(kInk);
    return img;
}

Image Stick() {
    Image img(16, 16);
    img.Line(4, 13, 12, 3, Hex(0x8A5A2C));
    img.Line(5, 13, 13, 3, Hex(0x6B4526));
    img.Outline(kInk);
    return img;
}

Image Lump(Rgba base, Rgba light, uint32_t seed) {
    Image img(16, 16);
    img.Ellipse(8, 9, 5.5f, 4.5f, base);
    img.Ellipse(6, 7, 2.5f, 2, light);
    // The specks land in columns 5 to 11 and rows 8 to 11, which lie inside the ellipse, so they
    // do not stick out of the silhouette. `seed` changes only these.
    for (int i = 0; i < 4; ++i)
        img.Put(5 + int(Hash(i, 0, seed) % 7), 8 + int(Hash(i, 1, seed) % 4), Shade(base, 0.7f));
    img.Outline(kInk);
    return img;
}

Image Ingot(Rgba base, Rgba light) {
    Image img(16, 16);
    // Rows widen downwards from 6 to 10 pixels. For y = 0 the bar starts at 3 + 2 = 5 and is 6
    // wide, for y = 4 it starts at 3 and is 10 wide; the integer division alternates which side
    // grows.
    for (int y = 0; y < 5; ++y) img.Fill(3 + (4 - y) / 2, 6 + y, 10 - (4 - y), 1, y == 0 ? light : base);
    img.Fill(3, 11, 10, 1, Shade(base, 0.75f));
    img.Outline(kInk);
    return img;
}

Image Diamond() {
    Image img(16, 16);
    Rgba c = Hex(0x4FE3E8), l = Hex(0xC8FAFC), d = Hex(0x1FA3B0);
    // The crown widens by 2 a row, from 4 at row 4 to 10 at row 7. The second loop starts at the
    // same 10 and narrows by 2 to a 2-pixel tip at row 12, alternating two tones for the facets.
    for (int y = 0; y < 4; ++y) img.Fill(6 - y, 4 + y, 4 + 2 * y, 1, y == 0 ? l : c);
    for (int y = 0; y < 6; ++y) img.Fill(3 + y, 8 + y, 10 - 2 * y, 1, y % 2 ? d : c);
    img.Put(6, 5, kWhite);
    img.Outline(kInk);
    return img;
}

Image Wool() {
    Image img(16, 16);
    for (auto [x, y, r] : {std::tuple{6.f, 8.f, 4.f}, {10.f, 8.f, 4.f}, {8.f, 5.5f, 3.5f}, {8.f, 10.f, 4.f}})
        img.Disc(x, y, r, Hex(0xF2F0EA));
    img.Disc(7, 6, 1.5f, kWhite);
    img.Outline(Hex(0x8A8478));
    return img;
}

Image Feather() {
    Image img(16, 16);
    img.Line(4, 13, 12, 3, Hex(0xB0A898));
    for (int i = 0; i < 7; ++i) {
        img.Line(5 + i, 11 - i, 3 + i, 8 - i, Hex(0xF4F2EC));
        img.Line(6 + i, 12 - i, 9 + i, 11 - i, Hex(0xE4E0D6));
    }
    img.Outline(kInk);
    return img;
}

Image Gunpowder() {
    Image img(16, 16);
    img.Ellipse(8, 11, 6, 3, Hex(0x55555C));
    img.Ellipse(8, 9, 4, 3, Hex(0x6A6A72));
    for (int i = 0; i < 8; ++i)
        img.Put(3 + int(Hash(i, 0, 81) % 10), 8 + int(Hash(i, 1, 81) % 5), Hex(0x2E2E34));
    img.Outline(kInk);
    return img;
}

Image Apple(Rgba skin, Rgba light) {
    Image img(16, 16);
    img.Disc(6, 9.5f, 4.5f, skin);
    img.Disc(10, 9.5f, 4.5f, skin);
    img.Disc(6, 8, 1.5f, light);
    img.Fill(8, 2, 1, 4, Hex(0x6B4526));
    img.Ellipse(10.5f, 3.5f, 2, 1.2f, Hex(0x4FAE3E));
    img.Outline(kInk);
    return img;
}

Image Berries() {
    Image img(16, 16);
    for (auto [x, y] : {std::pair{5.f, 9.f}, {10.f, 8.f}, {8.f, 12.f}, {7.f, 6.f}}) {
        img.Disc(x, y, 2.6f, Hex(0x5A3AB8));
        img.Put(int(x) - 1, int(y) - 1, Hex(0xA890F0));
    }
    img.Line(7, 3, 9, 5, Hex(0x3E8E2A));
    img.Outline(kInk);
    return img;
}

Image Egg() {
    Image img(16, 16);
    img.Ellipse(8, 9, 4.5f, 5.5f, Hex(0xF4E8D0));
    img.Ellipse(6.5f, 7, 1.5f, 2, kWhite);
    img.Put(9, 11, Hex(0xD8C8A8));
    img.Put(10, 8, Hex(0xD8C8A8));
    img.Outline(Hex(0x6A5A40));
    return img;
}

Image Meat(Rgba meat, Rgba fat, bool drumstick) {
    Image img(16, 16);
    if (drumstick) {
        img.Ellipse(6, 7, 4.5f, 4, meat);
        img.Ellipse(5, 6, 2, 1.5f, fat);
        img.Line(9, 10, 13, 14, Hex(0xF2EEE6));
        img.Line(10, 10, 13, 13, Hex(0xF2EEE6));
        img.Disc(13.5f, 14, 1.4f, Hex(0xF2EEE6));
    } else {
        img.Ellipse(8, 9, 6, 4.5f, meat);
        img.Ellipse(8, 9, 6, 4.5f, Rgba{0, 0, 0, 0});
        img.Ellipse(7, 8, 3, 2, fat);
        img.Disc(11, 10, 1.6f, Hex(0xF2EEE6));
    }
    img.Outline(kInk);
    return img;
}

Image Coin(float r = 6.0f) {
    Image img(16, 16);
    img.Disc(8, 8, r, Hex(0xC88A12));
    img.Disc(8, 8, r - 1.0f, Hex(0xF5C542));
    img.Fill(7, 5, 2, 6, Hex(0xC88A12));
    img.Put(6, 5, Hex(0xFFF0A8));
    img.Put(5, 6, Hex(0xFFF0A8));
    img.Outline(kInk);
    return img;
}

// The drawing is a function, so it is made only when DrawAllArt asks for it. `bevel` tells the
// caller to add the rim afterwards; it is off for shapes that do not fill the tile and for tiles
// with an edge of their own.
struct ItemArt {
    int id;
    std::function<Image()> draw;
    bool bevel;
};

// The id becomes part of the sprite name, block_ and the number, so it has to be unique in this
// list. The order of the rows only sets the order of the sprites in the sheet.
std::vector<ItemArt> ItemArts() {
    return {
        {0, Grass, true},
        {1, [] { return Dirt(2); }, true},
        {2,
         [] {
             Image i(16, 16);
             Speckle(i, Hex(0xE3CF8A), Hex(0xCBB46E), Hex(0xF2E2A8), 11, 0.22f, 0.15f);
             return i;
         },
         true},
        {3,
         [] {
             Image i(16, 16, Hex(0x5E5E5E));
             // Each cell is x, y, width, height, and its stone starts one pixel in from the left
             // and top. The grey background therefore shows as joints between stones; at the right
             // and bottom edges the stones touch the border, and the next tile's first column or
             // row makes the joint.
             const int cells[][4] = {{0, 0, 7, 5},  {7, 0, 9, 4},  {0, 5, 5, 6}, {5, 4, 6, 6},
                                     {11, 4, 5, 7}, {0, 11, 8, 5}, {8, 10, 8, 6}};
             int k = 0;
             for (auto& c : cells) {
                 Rgba s = Shade(Hex(0x9A9A9A), 0.85f + 0.25f * Noise01(k++, 0, 3));
                 i.Fill(c[0] + 1, c[1] + 1, c[2] - 1, c[3] - 1, s);
                 i.Fill(c[0] + 1, c[1] + 1, c[2] - 1, 1, Shade(s, 1.15f));
             }
             return i;
         },
         true},
        {4, [] { return Stone(4); }, true},
        {5, Mystery, false},
        {6, Log, true},
        {7, Leaves, true},
        {8, Spikes, false},
        {9, Magma, true},
        {10, Planks, true},
        {11, Bedrock, true},
        {12, [] { return Ore(Hex(0x2A2A30), Hex(0x5A5A66), OreShape::Lump, 12); }, true},
        {13, [] { return Ore(Hex(0xD87A3A), Hex(0xF4C0A0), OreShape::Bar, 13); }, true},
        {14, [] { return Ore(Hex(0xFFCC22), Hex(0xFFF6B0), OreShape::Nugget, 14); }, true},
        {15, [] { return Ore(Hex(0x3FE8F0), Hex(0xE8FEFF), OreShape::Gem, 15); }, true},
        {16, Glass, false},
        {17,
         [] {
             Image i(16, 16);
             Bricks(i, Hex(0x9A9A9A), Hex(0x6A6A6A), 17);
             return i;
         },
         true},
        {18, Snow, true},
        {19, Sapling, false},
        {20, Flower, false},
        {21,
         [] {
             Image i(16, 16);
             Bricks(i, Hex(0xB5452E), Hex(0xC8BCA8), 21);
             return i;
         },
         true},
        {22, Bed, false},
        {23, Ladder, false},
        {24, Vine, false},
        {25, Tnt, false},
        {26, Sign, false},
        {101, [] { return Sword(Hex(0xB9874B), Hex(0xD8AE78), Hex(0x8A5A2C)); }, false},
        {102, [] { return Sword(Hex(0x9A9A9A), Hex(0xC8C8C8), Hex(0x6A6A6A)); }, false},
        {103, [] { return Sword(Hex(0xDCDCE4), Hex(0xFFFFFF), Hex(0xC8A040)); }, false},
        {104, [] { return Sword(Hex(0x4FE3E8), Hex(0xC8FAFC), Hex(0xE8C040)); }, false},
        {105, [] { return Axe(Hex(0x8C8C98)); }, false},
        {106, [] { return Pickaxe(Hex(0x9A9A9A)); }, false},
        {201, Workbench, false},
        {202, Stick, false},
        {203, [] { return Lump(Hex(0x2E2E34), Hex(0x5A5A66), 203); }, false},
        {204, [] { return Ingot(Hex(0xC8C8D0), Hex(0xF4F4FA)); }, false},
        {205, [] { return Ingot(Hex(0xF5C542), Hex(0xFFF0A8)); }, false},
        {206, Diamond, false},
        {207, Wool, false},
        {208, Feather, false},
        {209, Gunpowder, false},
        {300, [] { return Apple(Hex(0xD83A3A), Hex(0xFF9A9A)); }, false},
        {301, Berries, false},
        {302, Egg, false},
        {303, [] { return Meat(Hex(0xE0666E), Hex(0xF8D0D0), false); }, false},
        {304, [] { return Meat(Hex(0x9A5A30), Hex(0xC88A5A), false); }, false},
        {305, [] { return Meat(Hex(0xC07838), Hex(0xE8B070), true); }, false},
        {306, [] { return Apple(Hex(0xF5C542), Hex(0xFFF8C8)); }, false},
        {307, [] { return Meat(Hex(0xF0A0A0), Hex(0xFFE0E0), true); }, false},
        {401, [] { return Coin(); }, false},
    };
}

// --- creatures ---------------------------------------------------------------------------------------

// A head: face colour, hair or hat drawn by `decorate`.
Image Head(Rgba skin, Rgba eye, const std::function<void(Image&)>& decorate) {
    // The face is 8 by 8 inside a 10 by 10 picture, and hats and helmets use the spare edge. Eyes
    // at columns 5 and 7 and the mouth below them make the head look to the right.
    Image img(10, 10);
    img.Fill(1, 1, 8, 8, skin);
    img.Fill(1, 1, 8, 1, Shade(skin, 1.1f));
    img.Fill(1, 8, 8, 1, Shade(skin, 0.85f));
    img.Fill(5, 4, 1, 2, eye);
    img.Fill(7, 4, 1, 2, eye);
    img.Fill(6, 7, 2, 1, Shade(skin, 0.7f));
    // Runs after the face and before the outline, so it can cover the face and is inked together
    // with it. An empty function is skipped.
    if (decorate) decorate(img);
    img.Outline(kInk);
    return img;
}

Image Torso(Rgba shirt, Rgba trim) {
    Image img(6, 10);
    img.Fill(0, 0, 6, 10, shirt);
    img.Fill(0, 0, 6, 1, Shade(shirt, 1.15f));
    img.Fill(0, 8, 6, 2, trim);
    img.Fill(2, 1, 2, 1, Shade(shirt, 0.8f));
    img.Outline(kInk);
    return img;
}

Image Limb(Rgba upper, Rgba lower, int length) {
    Image img(4, length);
    img.Fill(1, 0, 2, length / 2, upper);
    img.Fill(1, length / 2, 2, length - length / 2, lower);
    img.Fill(1, 0, 1, length, Shade(upper, 1.12f));
    img.Outline(kInk);
    return img;
}

void AddFigure(std::vector<SpriteArt>& out, const std::string& prefix, const Image& head, const Image& body,
               const Image& arm, const Image& leg) {
    // The prefix keeps the figures apart within one sheet, as in enemy0_head. Head and body turn
    // at the bottom middle, arm and leg near the top, where they hang from the body. Only one arm
    // and one leg are drawn per figure.
    out.push_back(WithPivot(Make(prefix + "head", head), 0.5f, 0.0f));
    out.push_back(WithPivot(Make(prefix + "body", body), 0.5f, 0.0f));
    out.push_back(WithPivot(Make(prefix + "arm", arm), 0.5f, 0.9f));
    out.push_back(WithPivot(Make(prefix + "leg", leg), 0.5f, 0.95f));
}

Image SheepBody(float scale) {
    // The size is cut to whole pixels and gets 2 more as a margin: scale 1 gives 18 by 12, scale
    // 0.65 gives 12 by 8. The ellipse uses the uncut floats.
    Image img(int(16 * scale) + 2, int(10 * scale) + 2);
    float w = 16 * scale, h = 10 * scale;
    img.Ellipse(w / 2 + 1, h / 2 + 1, w / 2, h / 2, Hex(0xF2F0EA));
    for (int i = 0; i < 6; ++i)
        img.Disc(2 + w * (i + 0.5f) / 6.0f, 2 + (i % 2) * h * 0.25f, 1.5f * scale + 0.5f, Hex(0xFFFFFF));
    img.Outline(Hex(0x8A8478));
    return img;
}

Image SheepHead(float scale) {
    // Never under 4 pixels, so the eye and the light patch still have room. Scale 0.7 gives
    // int(4.2) = 4, scale 1 gives 6.
    int s = std::max(4, int(6 * scale));
    Image img(s + 2, s + 2);
    img.Fill(1, 1, s, s, Hex(0x5A4A40));
    img.Fill(s - 1, 2, 1, 1, kWhite);
    img.Fill(1, 1, 2, 2, Hex(0xE8E4DA));
    img.Outline(kInk);
    return img;
}

Image Leg(Rgba c, int length) {
    Image img(4, length);
    img.Fill(1, 0, 2, length, c);
    img.Outline(kInk);
    return img;
}

Image ChickenBody(Rgba feathers, float scale) {
    int w = int(10 * scale), h = int(8 * scale);
    Image img(w + 2, h + 2);
    img.Ellipse(w / 2.0f + 1, h / 2.0f + 1, w / 2.0f, h / 2.0f, feathers);
    img.Ellipse(w / 2.0f, h / 2.0f + 1.5f, w / 4.0f, h / 4.0f, Shade(feathers, 0.88f));  // wing
    img.Outline(kInk);
    return img;
}

Image ChickenHead(Rgba feathers, bool comb) {
    Image img(7, 8);
    img.Fill(1, 2, 4, 5, feathers);
    if (comb) img.Fill(2, 0, 2, 2, Hex(0xE03030));
    img.Fill(5, 3, 2, 1, Hex(0xF0A020));  // beak
    img.Put(3, 3, kInk);
    img.Outline(kInk);
    return img;
}

// --- skins -------------------------------------------------------------------------------------------

struct BodyLook {
    // Torso uses shirt and trim, the arm sleeve and hand, the leg pants and shoe. The table below
    // fills them in this order without names, so a new field in the middle would shift every row.
    Rgba shirt, trim, sleeve, hand, pants, shoe;
};
struct HeadLook {
    Rgba skin, eye, hair;
    int style;  // 0 short hair, 1 cap, 2 helmet, 3 hood, 4 crown, 5 robot visor, 6 bandana, 7 long hair
};

// The row number is the skin's number in the sprite and sheet names, so moving a row changes what
// an existing skin looks like. The size is fixed: a missing row would still compile and leave its
// colours at their defaults.
const BodyLook kBodies[kBodySkinCount] = {
    {Hex(0x3A7BD5), Hex(0x2A5AA0), Hex(0x3A7BD5), Hex(0xF0C8A0), Hex(0x3A3A58), Hex(0x2A2A30)},
    {Hex(0x3E8E2A), Hex(0x6B4526), Hex(0x3E8E2A), Hex(0xF0C8A0), Hex(0x5A4A30), Hex(0x3A2A1A)},
    {Hex(0x1FA3B0), Hex(0xF2F2F2), Hex(0x1FA3B0), Hex(0x2A2A30), Hex(0x1A5A70), Hex(0x1A3A48)},
    {Hex(0xE8A317), Hex(0x6B4526), Hex(0x8A5A2C), Hex(0xF0C8A0), Hex(0x4A4A58), Hex(0x3A2A1A)},
    {Hex(0xB8B8C8), Hex(0x8A8AA0), Hex(0xB8B8C8), Hex(0xB8B8C8), Hex(0x7A7A90), Hex(0x5A5A6A)},
    {Hex(0x2A2A36), Hex(0xC8342C), Hex(0x2A2A36), Hex(0x2A2A36), Hex(0x2A2A36), Hex(0x1A1A22)},
    {Hex(0x8A2AB8), Hex(0xF5C542), Hex(0x8A2AB8), Hex(0xF0C8A0), Hex(0xF2F0EA), Hex(0x6B4526)},
    {Hex(0x9AA8B8), Hex(0x3FD0E8), Hex(0x7A8898), Hex(0x5A6878), Hex(0x6A7888), Hex(0x4A5868)},
};

// Skin, eye, hair, style. Row 0 is also the head on each body skin's icon, and row 6 is the one on
// the wheel_skin picture.
const HeadLook kHeads[kHeadSkinCount] = {
    {Hex(0xF0C8A0), kInk, Hex(0x5A3A1E), 0},          {Hex(0xF0C8A0), kInk, Hex(0x3E8E2A), 1},
    {Hex(0xD8A880), kInk, Hex(0x1FA3B0), 2},          {Hex(0xF0C8A0), kInk, Hex(0xE8A317), 1},
    {Hex(0xE8C0A0), kInk, Hex(0xB8B8C8), 2},          {Hex(0xE8C0A0), kInk, Hex(0x2A2A36), 3},
    {Hex(0xF0C8A0), Hex(0x3A5AC8), Hex(0xF5C542), 4}, {Hex(0x9AA8B8), Hex(0x3FD0E8), Hex(0x5A6878), 5},
};

Image SkinHead(const HeadLook& look) {
    // The lambda holds `look` by reference, which works because Head calls it before returning.
    // The style picks what goes over the face, and anything past 5 gets a plain band of two rows.
    return Head(look.skin, look.eye, [&](Image& img) {
        Rgba h = look.hair;
        switch (look.style) {
            case 0:
                img.Fill(1, 0, 8, 3, h);
                img.Fill(1, 3, 2, 2, h);
                break;
            case 1:
                img.Fill(1, 0, 8, 3, h);
                img.Fill(5, 2, 5, 1, Shade(h, 0.8f));
                break;
            case 2:
                img.Fill(0, 0, 10, 3, h);
                img.Fill(0, 3, 2, 5, h);
                img.Fill(1, 0, 8, 1, Shade(h, 1.2f));
                break;
            case 3:
                img.Fill(0, 0, 10, 3, h);
                img.Fill(0, 3, 3, 7, h);
                img.Fill(8, 3, 2, 3, h);
                break;
            case 4:
                img.Fill(1, 0, 8, 2, Hex(0x5A3A1E));
                // -1 + 1 is 0, the top row. The three points are two rows high, and the next line
                // fills row 1 between them to join them into a band.
                for (int x : {1, 4, 7}) img.Fill(x, -1 + 1, 2, 2, h);
                img.Fill(1, 1, 8, 1, h);
                break;
            case 5:
                img.Fill(4, 3, 5, 3, Hex(0x1A2A38));
                img.Fill(5, 4, 3, 1, look.eye);
                break;
            default:
                img.Fill(1, 0, 8, 2, h);
                break;
        }
    });
}

Image SkinIcon(const Image& head, const Image& body) {
    Image img(16, 16);
    // The head takes rows 0 to 9 and the body starts at row 9, over the head's last row, so only
    // the body's first 7 rows fit in the icon. Head icons pass an empty image as the body.
    img.Draw(head, 3, 0);
    img.Draw(body, 5, 9);
    return img;
}

// A held weapon skin: a sword with its own colours and a glow pixel.
Image WeaponSkin(int n) {
    // Columns are blade, light and hilt, in the order Sword takes them. n indexes the table
    // directly and has to be below kWeaponSkinCount.
    const Rgba blades[kWeaponSkinCount][3] = {
        {Hex(0xB9874B), Hex(0xD8AE78), Hex(0x8A5A2C)}, {Hex(0xE84A5F), Hex(0xFFB0BA), Hex(0x5A2A2A)},
        {Hex(0x3FD0E8), Hex(0xC8FAFC), Hex(0x2A4A8A)}, {Hex(0x8A2AB8), Hex(0xE0A8FF), Hex(0xF5C542)},
        {Hex(0xF5C542), Hex(0xFFF8C8), Hex(0xE84A5F)},
    };
    return Sword(blades[n][0], blades[n][1], blades[n][2]);
}

// --- world -------------------------------------------------------------------------------------------

Image Gradient(int w, int h, Rgba top, Rgba bottom) {
    Image img(w, h);
    // Dividing by h - 1 makes the first row exactly `top` and the last exactly `bottom`. It needs
    // at least two rows, as h = 1 would divide by zero.
    for (int y = 0; y < h; ++y) img.Fill(0, y, w, 1, Mix(top, bottom, float(y) / float(h - 1)));
    return img;
}

// Top to `mid` over the first `at` of the height, then on to `bottom`.
Image Gradient(int w, int h, Rgba top, Rgba mid, float at, Rgba bottom) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        float t = float(y) / float(h - 1);
        // `at` has to be below 1, or the last row would divide by zero. With h = 64 and at = 0.75,
        // row 47 (47 / 63 = 0.746) still belongs to the first ramp and row 48 to the second, so
        // the last 16 rows fade to `bottom`.
        Rgba c = t < at ? Mix(top, mid, t / at) : Mix(mid, bottom, (t - at) / (1.0f - at));
        img.Fill(0, y, w, 1, c);
    }
    return img;
}

Image Cloud(int w, int h, uint32_t seed) {
    Image img(w, h);
    int puffs = w / 6;
    for (int i = 0; i < puffs; ++i) {
        float x = 4 + (w - 8) * (i + 0.5f) / puffs;
        float r = h * (0.3f + 0.25f * Noise01(i, 0, seed));
        // The centre lies r above h - 1, so puffs of any size rest on the same flat base.
        img.Disc(x, h - r - 1, r, Hex(0xFFFFFF));
    }
    img.Fill(3, h - 4, w - 6, 3, Hex(0xFFFFFF));
    // Only pixels that are already painted are recoloured, so the lower half becomes a shadow
    // without changing the cloud's shape.
    for (int x = 0; x < w; ++x)
        for (int y = h / 2; y < h; ++y)
            if (img.At(x, y).a) img.Put(x, y, Hex(0xE4EEF8));
    return img;
}

Image Dragon(bool wingsUp) {
    Image img(48, 24);
    Rgba body = Hex(0x3AA05A), belly = Hex(0xC8E070), wing = Hex(0x2A7A48);
    img.Ellipse(22, 14, 12, 4.5f, body);  // body
    img.Ellipse(22, 16, 9, 2, belly);
    img.Ellipse(38, 10, 5, 3.5f, body);     // head
    img.Fill(42, 10, 5, 2, body);           // snout
    img.Put(39, 9, Hex(0xFFD23F));          // eye
    img.Line(36, 6, 34, 3, Hex(0xF2EEE6));  // horn
    img.Line(10, 14, 2, 10, body);          // tail
    img.Line(10, 15, 1, 11, body);
    img.Fill(0, 9, 3, 2, Hex(0xE84A5F));
    for (int i = 0; i < 10; i += 2) img.Put(14 + i, 9, Hex(0xE84A5F));  // back spikes
    // The two pictures differ in the wings alone, so showing them in turn moves nothing else. Each
    // wing is ten lines whose roots are 1 apart and whose tips are 2 apart, which makes it fan
    // out.
    if (wingsUp) {
        for (int i = 0; i < 10; ++i) img.Line(18 + i, 11, 16 + i * 2, 1 + i / 2, wing);
    } else {
        for (int i = 0; i < 10; ++i) img.Line(18 + i, 15, 14 + i * 2, 23 - i / 3, wing);
    }
    img.Fill(16, 18, 2, 3, body);
    img.Fill(27, 18, 2, 3, body);
    img.Outline(kInk);
    return img;
}

Image Sun() {
    Image img(28, 28);
    // Twelve rays, 30 degrees apart. A length of 13 from the centre at 14 keeps the ends between 1
    // and 27 of a 28-pixel picture. The disc painted next hides their first 8 pixels.
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 3.14159265f / 6.0f;
        img.Line(14, 14, 14 + int(std::lround(std::cos(a) * 13)), 14 + int(std::lround(std::sin(a) * 13)),
                 Hex(0xFFC83A));
    }
    img.Disc(14, 14, 8, Hex(0xFFE066));
    img.Disc(12, 12, 3, Hex(0xFFF4B0));
    return img;
}

Image Moon() {
    Image img(22, 22);
    img.Disc(11, 11, 9, Hex(0xE8ECF4));
    img.Disc(14, 8, 2, Hex(0xC8CEDA));
    img.Disc(8, 13, 2.5f, Hex(0xC8CEDA));
    img.Disc(13, 15, 1.2f, Hex(0xC8CEDA));
    return img;
}

Image BackTree(int variant) {
    Image img(24, 32);
    Rgba trunk = Hex(0x4A6A5A), crown = variant == 1 ? Hex(0x5A8A7A) : Hex(0x4A7A6A);
    img.Fill(11, 18, 3, 14, trunk);
    if (variant == 2) {
        // A triangle: row y is y + 1 wide and starts y / 2 left of column 12, so row 0 is one
        // pixel and row 19 covers columns 3 to 22.
        for (int y = 0; y < 20; ++y) img.Fill(12 - y / 2, y, y + 1, 1, crown);
    } else {
        img.Disc(12, 11, 9, crown);
        img.Disc(7, 15, 5, crown);
        img.Disc(17, 15, 5, crown);
    }
    return img;
}

Image Flag() {
    Image img(16, 32);
    img.Fill(2, 1, 2, 31, Hex(0xC8C8D0));
    img.Fill(2, 1, 1, 31, kWhite);
    img.Disc(3, 1.5f, 1.8f, Hex(0xF5C542));
    for (int y = 0; y < 9; ++y) img.Fill(4, 3 + y, 11 - std::abs(y - 4), 1, Hex(0xE84A5F));
    img.Text(6, 5, "!", Hex(0xFFFFFF));
    img.Fill(0, 30, 6, 2, Hex(0x6A6A78));
    img.Outline(kInk);
    return img;
}

// --- screen art --------------------------------------------------------------------------------------

Image Button(Rgba face) {
    Image img(24, 14);
    // The whole face is first laid in the dark shade and the plain colour covers its upper 10
    // rows, which leaves rows 11 and 12 as a thick lower edge.
    img.Fill(1, 1, 22, 12, Shade(face, 0.7f));
    img.Fill(1, 1, 22, 10, face);
    img.Fill(2, 2, 20, 3, Shade(face, 1.2f));
    img.Frame(0, 0, 24, 14, kInk);
    // Cleared last, after the frame has painted them, to round the corners.
    img.Put(0, 0, kClear);
    img.Put(23, 0, kClear);
    img.Put(0, 13, kClear);
    img.Put(23, 13, kClear);
    return img;
}

Image Panel(Rgba face, Rgba rim) {
    Image img(24, 24);
    img.Fill(1, 1, 22, 22, face);
    img.Frame(1, 1, 22, 22, rim);
    img.Frame(2, 2, 20, 20, Shade(rim, 1.3f));
    img.Frame(0, 0, 24, 24, kInk);
    for (auto [x, y] : {std::pair{0, 0}, {23, 0}, {0, 23}, {23, 23}}) img.Put(x, y, kClear);
    // Studs at 4 and 19 lie within the 6-pixel border that DrawAllArt gives the panel, so they
    // stay in the corners and out of the stretched middle.
    for (auto [x, y] : {std::pair{4, 4}, {19, 4}, {4, 19}, {19, 19}}) img.Put(x, y, Shade(rim, 0.7f));
    return img;
}

Image Slot(bool selected) {
    Image img(20, 20);
    img.Fill(1, 1, 18, 18, Hex(0x3A3448, 210));
    img.Frame(1, 1, 18, 18, Hex(0x5A5470));
    img.Frame(0, 0, 20, 20, selected ? Hex(0xFFD23F) : kInk);
    if (selected) img.Frame(1, 1, 18, 18, Hex(0xFFE88A));
    return img;
}

Image Ring(int size, float outer, float inner, Rgba c, Rgba fill) {
    Image img(size, size);
    float m = size / 2.0f;
    img.Disc(m, m, outer, c);
    img.Disc(m, m, inner, fill);
    // Opens a hole when `fill` is fully clear: the pixels inside `inner` are set to clear one by
    // one, with distances taken from pixel centres. With any other fill this pass changes nothing.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - m, dy = y + 0.5f - m;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < inner && fill.a == 0) img.Put(x, y, kClear);
        }
    return img;
}

// 16x16 action icons, white on transparent with a dark outline so they read on any button.
Image Icon(const std::function<void(Image&)>& draw) {
    Image img(16, 16);
    draw(img);
    img.Outline(kInk);
    return img;
}

Image Wheel() {
    const int size = 96;
    Image img(size, size);
    // The four colours repeat, so opposite sectors match and no two neighbours do, also between 7
    // and 0.
    const Rgba colors[8] = {Hex(0xE84A5F), Hex(0xFFD23F), Hex(0x3A7BD5), Hex(0x5DBB3A),
                            Hex(0xE84A5F), Hex(0xFFD23F), Hex(0x3A7BD5), Hex(0x5DBB3A)};
    float m = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - m, dy = m - (y + 0.5f);
            float d = std::sqrt(dx * dx + dy * dy);
            // Zones by distance: beyond 46 nothing, 43 to 46 the rim, 40 to 43 a darker edge of
            // the sector, then the plain sector colour.
            if (d > 46) continue;
            if (d > 43) {
                img.Put(x, y, Hex(0x8A5A2C));
                continue;
            }
            // Sector 0 is centred straight up; sectors follow counter-clockwise, 45 degrees each.
            float deg = std::atan2(dx, dy) * 180.0f / 3.14159265f;  // clockwise from up
            // Adding 22.5 centres sector 0 on up, and 360 keeps the value positive before it is
            // cut. Straight up (0) gives 382.5 / 45, cut to 8, and 8 % 8 = 0; straight left (-90)
            // gives 472.5 / 45, cut to 10, so sector 2; straight right (90) gives 292.5 / 45, cut
            // to 6.
            int sector = int(std::floor((360.0f - deg + 22.5f) / 45.0f)) % 8;
            Rgba c = colors[sector];
            if (d > 40) c = Shade(c, 0.8f);
            img.Put(x, y, c);
        }
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 puts the spokes on the borders between sectors; they end at 43,
        // where the rim starts.
        float a = (i * 45.0f + 22.5f) * 3.14159265f / 180.0f;
        img.Line(int(m), int(m), int(m + std::sin(a) * 43), int(m - std::cos(a) * 43), Hex(0xF2EEE6));
    }
    // Sixteen studs, 22.5 degrees apart: one on every border and one on every sector's middle.
    // 44.5 is the middle of the rim.
    for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f * 3.14159265f / 180.0f;
        img.Disc(m + std::sin(a) * 44.5f, m - std::cos(a) * 44.5f, 1.2f, Hex(0xFFF0A8));
    }
    img.Disc(m, m, 7, Hex(0xC88A12));
    img.Disc(m, m, 5, Hex(0xF5C542));
    img.Outline(kInk);
    return img;
}

Image GiftBox(Rgba box, Rgba ribbon) {
    Image img(24, 24);
    img.Fill(2, 9, 20, 14, box);
    img.Fill(1, 6, 22, 5, Shade(box, 1.15f));
    img.Fill(10, 6, 4, 17, ribbon);
    img.Fill(2, 12, 20, 2, Shade(box, 0.8f));
    img.Ellipse(8, 4, 4, 2.5f, ribbon);
    img.Ellipse(16, 4, 4, 2.5f, ribbon);
    img.Fill(11, 3, 2, 3, Shade(ribbon, 0.8f));
    img.Outline(kInk);
    return img;
}

Image Finger() {
    Image img(16, 22);
    Rgba skin = Hex(0xF8E0C8), shade = Hex(0xE0B898);
    img.Fill(5, 0, 4, 10, skin);  // pointing finger, up
    img.Fill(5, 0, 1, 10, Hex(0xFFF4E8));
    img.Fill(2, 9, 12, 9, skin);
    img.Fill(9, 8, 3, 3, skin);
    img.Fill(12, 10, 2, 4, skin);
    img.Fill(2, 16, 12, 2, shade);
    img.Fill(3, 18, 10, 4, Hex(0x3A7BD5));  // sleeve
    img.Outline(kInk);
    return img;
}

Image GoldPile(int coins) {
    Image img(16, 16);
    // Front row first, then the row above, then the top coin; `coins` may not exceed the 6 places
    // listed.
    const float spots[6][2] = {{8, 11}, {4, 12}, {12, 12}, {6, 8}, {10, 8}, {8, 5}};
    // Counts down so the upper coins are drawn first and the lower ones overlap them.
    for (int i = coins - 1; i >= 0; --i) {
        img.Ellipse(spots[i][0], spots[i][1], 3.5f, 2.5f, Hex(0xC88A12));
        img.Ellipse(spots[i][0], spots[i][1] - 0.5f, 3, 2, Hex(0xF5C542));
        img.Put(int(spots[i][0]) - 1, int(spots[i][1]) - 1, Hex(0xFFF0A8));
    }
    img.Outline(kInk);
    return img;
}

Image Chest() {
    Image img(16, 16);
    img.Fill(1, 6, 14, 9, Hex(0x8A5A2C));
    img.Fill(1, 3, 14, 4, Hex(0xA06C38));
    img.Fill(1, 6, 14, 1, Hex(0x5A3A1E));
    img.Fill(7, 5, 2, 4, Hex(0xF5C542));
    img.Fill(1, 3, 1, 12, Hex(0xC8A040));
    img.Fill(14, 3, 1, 12, Hex(0xC8A040));
    img.Outline(kInk);
    return img;
}

Image Lock() {
    Image img(16, 16);
    img.Fill(3, 7, 10, 8, Hex(0xC8A040));
    img.Fill(3, 7, 10, 1, Hex(0xF5D070));
    img.Frame(5, 2, 6, 7, Hex(0x9A9AA8));
    img.Fill(7, 10, 2, 3, kInk);
    img.Outline(kInk);
    return img;
}

Image Bundle(int count) {
    Image img(16, 16);
    img.Draw(Chest(), 0, 0);
    // Any count other than 2 is labelled 3+. That label is wider and starts one column further
    // left to fit in 16.
    img.Text(count == 2 ? 10 : 9, 10, count == 2 ? "2" : "3+", kWhite);
    return img;
}

}  // namespace

std::vector<SheetArt> DrawAllArt() {
    // Sheets are filled one at a time and moved into the result; the order is blocks, creatures,
    // one per body skin, one per head skin, skin icons, world, ui.
    std::vector<SheetArt> sheets;

    // Blocks, items and weapons: one sprite per item, keyed by its BlockSpriteIndex (the item id).
    SheetArt blocks{"blocks", {}};
    for (const auto& art : ItemArts()) {
        Image img = art.draw();
        // The bevel is applied before Make enlarges the picture, so its rim is one drawn pixel
        // wide like the other details.
        if (art.bevel) Bevel(img);
        blocks.sprites.push_back(Make("block_" + std::to_string(art.id), img));
    }
    sheets.push_back(std::move(blocks));

    // Creatures built from parts (pivots where the parts join).
    SheetArt creatures{"creatures", {}};
    AddFigure(creatures.sprites, "enemy0_",
              Head(Hex(0x7AB85A), Hex(0xE03030),
                   [](Image& i) {
                       i.Fill(1, 1, 8, 2, Hex(0x3A5A2A));
                       i.Put(3, 6, Hex(0x3A5A2A));
                   }),
              Torso(Hex(0x4A6A9A), Hex(0x3A3A58)), Limb(Hex(0x4A6A9A), Hex(0x7AB85A), 9),
              Limb(Hex(0x3A3A58), Hex(0x3A3A58), 10));
    AddFigure(creatures.sprites, "enemy1_",
              Head(Hex(0x3A3A44), Hex(0xFF5A2A),
                   [](Image& i) {
                       i.Fill(4, 0, 2, 2, Hex(0xC8A040));
                       i.Put(5, 0, Hex(0xFFD23F));
                       i.Fill(1, 8, 8, 1, Hex(0xC8342C));
                   }),
              Torso(Hex(0xC8342C), Hex(0x3A3A44)), Limb(Hex(0x3A3A44), Hex(0x3A3A44), 8),
              Limb(Hex(0x3A3A44), Hex(0x2A2A30), 9));
    AddFigure(creatures.sprites, "enemy2_",
              Head(Hex(0x8A5AB8), Hex(0xFFD23F),
                   [](Image& i) {
                       i.Fill(0, 0, 2, 3, Hex(0xF2EEE6));
                       i.Fill(8, 0, 2, 3, Hex(0xF2EEE6));
                       i.Fill(4, 7, 4, 1, Hex(0xF2EEE6));
                   }),
              Torso(Hex(0x5A3A7A), Hex(0x2A2A30)), Limb(Hex(0x8A5AB8), Hex(0x8A5AB8), 10),
              Limb(Hex(0x3A2A4A), Hex(0x2A2A30), 10));
    creatures.sprites.push_back(WithPivot(Make("sheep_body", SheepBody(1.0f)), 0.5f, 0.3f));
    creatures.sprites.push_back(WithPivot(Make("sheep_head", SheepHead(1.0f)), 0.2f, 0.5f));
    creatures.sprites.push_back(WithPivot(Make("sheep_leg", Leg(Hex(0x5A4A40), 6)), 0.5f, 0.95f));
    creatures.sprites.push_back(WithPivot(Make("lamb_body", SheepBody(0.65f)), 0.5f, 0.3f));
    creatures.sprites.push_back(WithPivot(Make("lamb_head", SheepHead(0.7f)), 0.2f, 0.5f));
    creatures.sprites.push_back(WithPivot(Make("lamb_leg", Leg(Hex(0x5A4A40), 4)), 0.5f, 0.95f));
    creatures.sprites.push_back(
        WithPivot(Make("chicken_body", ChickenBody(Hex(0xF4F2EC), 1.0f)), 0.5f, 0.3f));
    creatures.sprites.push_back(
        WithPivot(Make("chicken_head", ChickenHead(Hex(0xF4F2EC), true)), 0.3f, 0.2f));
    creatures.sprites.push_back(WithPivot(Make("chicken_leg", Leg(Hex(0xF0A020), 4)), 0.5f, 0.95f));
    creatures.sprites.push_back(WithPivot(Make("chick_body", ChickenBody(Hex(0xFFE066), 0.6f)), 0.5f, 0.3f));
    creatures.sprites.push_back(WithPivot(Make("chick_head", ChickenHead(Hex(0xFFE066), false)), 0.3f, 0.2f));
    creatures.sprites.push_back(WithPivot(Make("chick_leg", Leg(Hex(0xF0A020), 3)), 0.5f, 0.95f));
    sheets.push_back(std::move(creatures));

    // Skin packages: one sheet per body and head skin, sprite names contained in the figure's renderer names.
    SheetArt skinIcons{"skin_icons", {}};
    for (int n = 0; n < kBodySkinCount; ++n) {
        const BodyLook& b = kBodies[n];
        SheetArt pack{"skin_body_" + std::to_string(n), {}, true};
        Image body = Torso(b.shirt, b.trim);
        pack.sprites.push_back(WithPivot(Make("body", body), 0.5f, 0.0f));
        pack.sprites.push_back(WithPivot(Make("arm", Limb(b.sleeve, b.hand, 9)), 0.5f, 0.9f));
        pack.sprites.push_back(WithPivot(Make("leg", Limb(b.pants, b.shoe, 10)), 0.5f, 0.95f));
        sheets.push_back(std::move(pack));
        skinIcons.sprites.push_back(
            Make("skin_body_icon_" + std::to_string(n), SkinIcon(SkinHead(kHeads[0]), body)));
    }
    for (int n = 0; n < kHeadSkinCount; ++n) {
        SheetArt pack{"skin_head_" + std::to_string(n), {}, true};
        Image head = SkinHead(kHeads[n]);
        pack.sprites.push_back(WithPivot(Make("head", head), 0.5f, 0.0f));
        sheets.push_back(std::move(pack));
        skinIcons.sprites.push_back(Make("skin_head_icon_" + std::to_string(n), SkinIcon(head, Image())));
    }
    for (int n = 0; n < kWeaponSkinCount; ++n) {
        Image sword = WeaponSkin(n);
        // One picture under two names: the icon has no pivot set, the held one turns at 0.1, 0.1.
        // On 16 pixels that is 1.6 from the left and from the bottom, on the sword's grip.
        skinIcons.sprites.push_back(Make("weapon_skin_icon_" + std::to_string(n), sword));
        skinIcons.sprites.push_back(WithPivot(Make("weapon_skin_" + std::to_string(n), sword), 0.1f, 0.1f));
    }
    sheets.push_back(std::move(skinIcons));

    // Sky and backdrop.
    SheetArt world{"world", {}};
    world.sprites.push_back(Make("sky_day", Gradient(8, 64, Hex(0x5AA8F0), Hex(0xC8E8FF))));
    // The night's lowest quarter fades into the day's top colour: the two panels meet without an edge at
    // dawn and dusk, and a level at night shows no hard line across the sky.
    world.sprites.push_back(
        Make("sky_night", Gradient(8, 64, Hex(0x0A1030), Hex(0x2A3A6A), 0.75f, Hex(0x5AA8F0))));
    world.sprites.push_back(Make("sun", Sun()));
    world.sprites.push_back(Make("moon", Moon()));
    world.sprites.push_back(Make("cloud_0", Cloud(32, 12, 1)));
    world.sprites.push_back(Make("cloud_1", Cloud(44, 14, 2)));
    world.sprites.push_back(Make("cloud_2", Cloud(24, 10, 3)));
    world.sprites.push_back(Make("dragon_0", Dragon(true)));
    world.sprites.push_back(Make("dragon_1", Dragon(false)));
    for (int v = 0; v < 3; ++v)
        world.sprites.push_back(WithPivot(Make("bg_tree_" + std::to_string(v), BackTree(v)), 0.5f, 0.0f));
    world.sprites.push_back(WithPivot(Make("goal_flag", Flag()), 0.2f, 0.0f));
    {
        // The border of 1 keeps the ink edge of the back, or the end pixels of the fill, at a
        // fixed size while the 6 by 1 middle is stretched to length.
        Image back(8, 3, kInk), fill(8, 3, Hex(0x5DBB3A));
        back.Fill(1, 1, 6, 1, Hex(0x5A2A2A));
        fill.Fill(0, 0, 8, 1, Hex(0x8AD95A));
        world.sprites.push_back(WithBorder(Make("hp_bar_back", back), 1, 1, 1, 1));
        world.sprites.push_back(WithBorder(Make("hp_bar_fill", fill), 1, 1, 1, 1));
    }
    {
        Image spark(4, 4);
        spark.Disc(2, 2, 2, Hex(0xFFD23F));
        spark.Put(1, 1, kWhite);
        world.sprites.push_back(Make("spark", spark));
        for (int i = 0; i < 3; ++i) {
            Image burst(16, 16);
            // The radii are 3, 5.5 and 8, so the last one fills the 16-pixel picture. The first
            // two are orange with a yellow heart, the third is half-clear grey: a flash that turns
            // to smoke.
            float r = 3.0f + i * 2.5f;
            burst.Disc(8, 8, r, i == 2 ? Hex(0x8A8A8A, 160) : Hex(0xFF8A1E));
            burst.Disc(8, 8, r * 0.6f, i == 2 ? Hex(0xB0B0B0, 120) : Hex(0xFFE066));
            world.sprites.push_back(Make("burst_" + std::to_string(i), burst));
        }
    }
    sheets.push_back(std::move(world));

    // Screen art.
    SheetArt ui{"ui", {}};
    const std::pair<const char*, Rgba> buttons[] = {{"ui_button_green", Hex(0x5DBB3A)},
                                                    {"ui_button_blue", Hex(0x3A7BD5)},
                                                    {"ui_button_red", Hex(0xE84A5F)},
                                                    {"ui_button_yellow", Hex(0xF5C542)},
                                                    {"ui_button_gray", Hex(0x8A8A9A)}};
    // The bottom border is one larger because the button's dark lower edge makes that side
    // thicker.
    for (const auto& [name, color] : buttons)
        ui.sprites.push_back(WithBorder(Make(name, Button(color)), 4, 4, 4, 5));
    ui.sprites.push_back(WithBorder(Make("ui_panel", Panel(Hex(0xE8D8B0), Hex(0x8A5A2C))), 6, 6, 6, 6));
    ui.sprites.push_back(
        WithBorder(Make("ui_panel_dark", Panel(Hex(0x2E2A3A, 230), Hex(0x5A5470))), 6, 6, 6, 6));
    ui.sprites.push_back(WithBorder(Make("ui_slot", Slot(false)), 3, 3, 3, 3));
    ui.sprites.push_back(WithBorder(Make("ui_slot_selected", Slot(true)), 3, 3, 3, 3));
    ui.sprites.push_back(Make("ui_joystick_base", Ring(48, 23, 19, Hex(0xFFFFFF, 140), Hex(0x1E1A24, 70))));
    {
        Image knob = Ring(22, 10, 8, Hex(0xFFFFFF, 230), Hex(0xD8E4F0, 230));
        knob.Disc(9, 9, 3, Hex(0xFFFFFF));
        ui.sprites.push_back(Make("ui_joystick_knob", knob));
    }
    ui.sprites.push_back(Make("ui_circle", Ring(32, 15.5f, 0, Hex(0xFFFFFF), Hex(0xFFFFFF))));
    ui.sprites.push_back(Make("ui_white", Image(4, 4, Hex(0xFFFFFF))));
    Rgba w = Hex(0xF4F4F4);
    ui.sprites.push_back(Make("ui_icon_jump", Icon([&](Image& i) {
                                  for (int y = 0; y < 6; ++y) i.Fill(8 - y, 2 + y, 2 * y + 1, 1, w);
                                  i.Fill(6, 8, 5, 6, w);
                              })));
    ui.sprites.push_back(
        Make("ui_icon_attack", Icon([&](Image& i) { i.Draw(Sword(w, kWhite, Hex(0xC8C8C8)), 0, 0); })));
    ui.sprites.push_back(
        Make("ui_icon_eat", Icon([&](Image& i) { i.Draw(Apple(Hex(0xF4F4F4), kWhite), 0, 0); })));
    ui.sprites.push_back(Make("ui_icon_sleep", Icon([&](Image& i) {
                                  i.Disc(7, 8, 6, w);
                                  i.Disc(10, 6, 5, kClear);
                                  // Cuts the moon's bite by setting every pixel within 5 of (10,
                                  // 6) to clear, the same circle as the disc above. The Z is
                                  // written after this, as part of it lies in the cut.
                                  for (int y = 0; y < 16; ++y)
                                      for (int x = 0; x < 16; ++x) {
                                          float dx = x + 0.5f - 10, dy = y + 0.5f - 6;
                                          if (dx * dx + dy * dy < 25) i.Put(x, y, kClear);
                                      }
                                  i.Text(11, 9, "Z", w);
                              })));
    ui.sprites.push_back(Make("ui_icon_tnt", Icon([&](Image& i) {
                                  i.Fill(3, 5, 10, 10, Hex(0xC8342C));
                                  i.Fill(3, 8, 10, 4, w);
                                  i.Line(8, 5, 10, 1, Hex(0xC8A040));
                                  i.Put(11, 0, Hex(0xFFD23F));
                              })));
    ui.sprites.push_back(Make("ui_icon_pack", Icon([&](Image& i) {
                                  i.Fill(3, 4, 10, 11, Hex(0xB07A42));
                                  i.Fill(5, 1, 6, 4, Hex(0x8A5A2C));
                                  i.Fill(6, 2, 4, 2, kClear);
                                  i.Fill(3, 8, 10, 1, Hex(0x6B4526));
                                  i.Fill(7, 7, 2, 3, Hex(0xF5C542));
                              })));
    ui.sprites.push_back(Make("ui_icon_pause", Icon([&](Image& i) {
                                  i.Fill(4, 3, 3, 10, w);
                                  i.Fill(9, 3, 3, 10, w);
                              })));
    ui.sprites.push_back(Make("ui_icon_play", Icon([&](Image& i) {
                                  for (int x = 0; x < 9; ++x) i.Fill(4 + x, 3 + x / 2, 1, 10 - x, w);
                              })));
    ui.sprites.push_back(Make("ui_icon_close", Icon([&](Image& i) {
                                  // Two passes, one pixel apart, make the strokes thicker; the
                                  // tick and the mute cross below do the same.
                                  for (int k = 0; k < 2; ++k) {
                                      i.Line(3 + k, 3, 12, 12 - k, w);
                                      i.Line(3 + k, 12, 12, 3 + k, w);
                                  }
                              })));
    ui.sprites.push_back(Make("ui_icon_back", Icon([&](Image& i) {
                                  for (int x = 0; x < 6; ++x) i.Fill(2 + x, 7 - x, 1, 2 * x + 2, w);
                                  i.Fill(8, 6, 6, 4, w);
                              })));
    ui.sprites.push_back(Make("ui_icon_video", Icon([&](Image& i) {
                                  i.Fill(1, 4, 10, 8, w);
                                  for (int x = 0; x < 4; ++x) i.Fill(11 + x, 6 - x, 1, 4 + 2 * x, w);
                                  i.Fill(3, 6, 2, 2, Hex(0xE84A5F));
                              })));
    ui.sprites.push_back(Make("ui_icon_lock", Lock()));
    ui.sprites.push_back(Make("ui_icon_skin", Icon([&](Image& i) {
                                  i.Fill(3, 4, 10, 10, Hex(0x3A7BD5));
                                  i.Fill(1, 4, 3, 5, Hex(0x3A7BD5));
                                  i.Fill(12, 4, 3, 5, Hex(0x3A7BD5));
                                  i.Fill(6, 4, 4, 2, kClear);
                              })));
    ui.sprites.push_back(Make("ui_icon_help", Icon([&](Image& i) {
                                  i.Disc(8, 8, 7, Hex(0x3A7BD5));
                                  i.Text(6, 5, "?", w);
                              })));
    ui.sprites.push_back(Make("ui_icon_wheel", Icon([&](Image& i) {
                                  Image small(16, 16);
                                  for (int y = 0; y < 16; ++y)
                                      for (int x = 0; x < 16; ++x) {
                                          float dx = x + 0.5f - 8, dy = y + 0.5f - 8;
                                          if (dx * dx + dy * dy > 49) continue;
                                          // Quarters numbered 0 to 3 by the two signs. 0 and 3 lie
                                          // diagonally opposite, so the test gives a pattern of
                                          // two colours in which quarters that share a side
                                          // differ.
                                          int q = (dx > 0) * 2 + (dy > 0);
                                          small.Put(x, y, (q == 0 || q == 3) ? Hex(0xE84A5F) : Hex(0xFFD23F));
                                      }
                                  i.Draw(small, 0, 0);
                                  i.Disc(8, 8, 1.5f, w);
                              })));
    ui.sprites.push_back(Make("ui_icon_gift", Icon([&](Image& i) {
                                  Image g = GiftBox(Hex(0xE84A5F), Hex(0xFFD23F));
                                  // Shrinks 24 pixels to 16 by taking the source at x * 3 / 2: 0,
                                  // 1, 3, 4, 6 and so on, which leaves out every third column and
                                  // row.
                                  for (int y = 0; y < 16; ++y)
                                      for (int x = 0; x < 16; ++x) i.Put(x, y, g.At(x * 3 / 2, y * 3 / 2));
                              })));
    ui.sprites.push_back(Make("ui_icon_check", Icon([&](Image& i) {
                                  for (int k = 0; k < 2; ++k) {
                                      i.Line(2, 8 + k, 6, 12 + k, Hex(0x8AD95A));
                                      i.Line(6, 12 + k, 13, 4 + k, Hex(0x8AD95A));
                                  }
                              })));
    ui.sprites.push_back(Make("ui_icon_craft", Icon([&](Image& i) { i.Draw(Workbench(), 0, 0); })));
    ui.sprites.push_back(Make("ui_icon_treasure", Chest()));
    // Sound switches: a speaker, the speaker struck out, a note.
    auto speaker = [&](Image& i) {
        i.Fill(1, 6, 3, 4, w);
        for (int x = 0; x < 4; ++x) i.Fill(4 + x, 6 - x, 1, 4 + 2 * x, w);
    };
    ui.sprites.push_back(Make("ui_icon_sound", Icon([&](Image& i) {
                                  speaker(i);
                                  i.Line(10, 5, 10, 10, w);
                                  i.Line(12, 3, 13, 4, w);
                                  i.Line(13, 4, 13, 11, w);
                                  i.Line(13, 11, 12, 12, w);
                              })));
    ui.sprites.push_back(Make("ui_icon_mute", Icon([&](Image& i) {
                                  speaker(i);
                                  for (int k = 0; k < 2; ++k) {
                                      i.Line(9 + k, 5, 13 + k, 10, Hex(0xE84A5F));
                                      i.Line(9 + k, 10, 13 + k, 5, Hex(0xE84A5F));
                                  }
                              })));
    ui.sprites.push_back(Make("ui_icon_music", Icon([&](Image& i) {
                                  i.Fill(9, 2, 2, 10, w);
                                  i.Fill(11, 2, 2, 2, w);
                                  i.Fill(12, 4, 2, 2, w);
                                  i.Disc(7.5f, 12.0f, 2.6f, w);
                              })));
    // A gamepad: the body with its grips, a cross on the left and two buttons on the right left open.
    ui.sprites.push_back(Make("ui_icon_pad", Icon([&](Image& i) {
                                  i.Fill(2, 5, 12, 6, w);
                                  i.Disc(4.0f, 10.5f, 2.5f, w);
                                  i.Disc(12.0f, 10.5f, 2.5f, w);
                                  const Rgba hole = Hex(0x3B6FD4);
                                  i.Fill(4, 7, 3, 1, hole);
                                  i.Fill(5, 6, 1, 3, hole);
                                  i.Fill(10, 6, 1, 1, hole);
                                  i.Fill(12, 8, 1, 1, hole);
                              })));
    ui.sprites.push_back(Make("ui_wheel", Wheel()));
    {
        Image pointer(12, 16);
        // A triangle pointing down, 12 wide at row 4 and 1 wide at row 15. Its tip is in column 6,
        // the middle of the 12-pixel picture, which matches the pivot at the bottom centre.
        for (int y = 0; y < 12; ++y) pointer.Fill(6 - (12 - y) / 2, y + 4, 12 - y, 1, Hex(0xE84A5F));
        pointer.Disc(6, 4, 4, Hex(0xE84A5F));
        pointer.Disc(6, 4, 1.5f, kWhite);
        pointer.Outline(kInk);
        ui.sprites.push_back(WithPivot(Make("ui_wheel_pointer", pointer), 0.5f, 0.0f));
    }
    ui.sprites.push_back(Make("ui_gift_box_0", GiftBox(Hex(0xE84A5F), Hex(0xFFD23F))));
    ui.sprites.push_back(Make("ui_gift_box_1", GiftBox(Hex(0x8A2AB8), Hex(0x3FD0E8))));
    // The pivot is the finger tip: 0.42 of 16 columns is 6.7, inside the finger's columns 5 to 8,
    // and 1.0 is the top edge.
    ui.sprites.push_back(WithPivot(Make("ui_finger", Finger()), 0.42f, 1.0f));
    for (int n = 1; n <= 4; ++n) {
        const int coins[] = {1, 3, 5, 6};
        ui.sprites.push_back(Make("gold_" + std::to_string(n), n == 1 ? Coin() : GoldPile(coins[n - 1])));
    }
    ui.sprites.push_back(Make("wheel_bundle_2", Bundle(2)));
    ui.sprites.push_back(Make("wheel_bundle_3", Bundle(3)));
    ui.sprites.push_back(
        Make("wheel_skin", SkinIcon(SkinHead(kHeads[6]), Torso(kBodies[6].shirt, kBodies[6].trim))));
    {
        // Sized to its text (4 pixels a letter, the N one wider for its diagonal), so the logo centres
        // where it is placed.
        const Rgba green = Hex(0x5DBB3A);
        // Letters advance by 4: FER starts at 1 and takes 12 columns, so the N drawn by hand
        // starts at 13; it takes 5 with its gap, so GRIT starts at 18 and ends within the 35
        // columns.
        Image logo(35, 7);
        logo.Text(1, 1, "FER", green);
        const char* n[] = {"X..X", "XX.X", "X.XX", "X..X", "X..X"};
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 4; ++x)
                if (n[y][x] == 'X') logo.Put(13 + x, 1 + y, green);
        logo.Text(18, 1, "GRIT", green);
        // The letters are doubled before the outline is drawn, so the outline is half as thick as
        // their strokes.
        Image big = logo.Scaled(2);
        Image framed(big.Width(), big.Height());
        framed.Draw(big, 0, 0);
        framed.Outline(kInk);
        ui.sprites.push_back(Make("ui_logo", framed));
    }
    // A light button that screens tint (the skin screen's tabs).
    ui.sprites.push_back(WithBorder(Make("ui_button_white", Button(Hex(0xF2EEE6))), 4, 4, 4, 5));
    sheets.push_back(std::move(ui));
    return sheets;
}

}  // namespace ferngrit::content
