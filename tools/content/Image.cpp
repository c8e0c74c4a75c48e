/*
 * Draws into a row-major buffer of straight-alpha RGBA pixels, with the origin at the top left and
 * y growing downwards. Shapes, text and image copies all go through Blend, which clips to the
 * canvas, so callers may draw partly outside it. Put overwrites instead and can therefore also
 * erase. The finished buffer is encoded to PNG in memory and then written to disk.
 */
#include "tools/content/Image.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace ferngrit::content {
namespace {

// Adding 0.5 after the clamp rounds to nearest, and 255.5 still truncates to 255, so the cast
// cannot wrap.
uint8_t Clamp8(float v) {
    return uint8_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// 3x5 glyphs, rows top to bottom, three bits per row (4 = left column).
struct Glyph {
    char c;
    uint8_t rows[5];
};
// In 'A', row value 2 lights the middle column, 5 the two outer ones and 7 all three.
constexpr Glyph kFont[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'_', {0, 0, 0, 0, 7}}, {'-', {0, 0, 7, 0, 0}}, {'?', {6, 1, 2, 0, 2}}, {'!', {2, 2, 2, 0, 2}},
    {'+', {0, 2, 7, 2, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}}, {'X', {5, 5, 2, 5, 5}},
    {' ', {0, 0, 0, 0, 0}},
};

}  // namespace

// Above 1 the excess is the share of the way to white: 1.5 goes halfway, and 2 or more gives
// white. Below 1 the channels are multiplied, so 0.75 turns 200 into 150.
Rgba Shade(Rgba c, float f) {
    if (f >= 1.0f) {
        float t = std::min(f - 1.0f, 1.0f);
        return {Clamp8(c.r + (255 - c.r) * t), Clamp8(c.g + (255 - c.g) * t), Clamp8(c.b + (255 - c.b) * t),
                c.a};
    }
    return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a};
}

// Interpolates alpha as well; t = 0 gives a and t = 1 gives b.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
            Clamp8(a.a + (b.a - a.a) * t)};
}

// Unsigned arithmetic wraps, so negative coordinates are fine too. Changing any constant or shift
// changes every pattern drawn from this noise.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Keeps 24 bits because a float holds that many exactly; the result runs from 0 to 1, both ends
// included.
float Noise01(int x, int y, uint32_t seed) {
    return float(Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

Image::Image(int width, int height, Rgba fill) : w_(width), h_(height), px_(size_t(width) * height, fill) {}

// Reads outside the canvas count as transparent, which lets Outline look at neighbours past the
// edge without checks.
Rgba Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kClear;
    return px_[size_t(y) * w_ + x];
}

void Image::Put(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[size_t(y) * w_ + x] = c;
}

void Image::Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0) return;
    Rgba& d = px_[size_t(y) * w_ + x];
    // An opaque source or an empty target needs no mixing, and copying keeps the source colour
    // exact.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    float a = c.a / 255.0f;
    float da = d.a / 255.0f;
    // Source-over for straight alpha: colours are weighted by their alpha, then divided by the
    // combined alpha. That is above zero here, since a fully transparent source has already
    // returned.
    float oa = a + da * (1 - a);
    auto ch = [&](uint8_t s, uint8_t t) { return Clamp8((s * a + t * da * (1 - a)) / oa); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), Clamp8(oa * 255)};
}

void Image::Fill(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Blend(i, j, c);
}

void Image::Frame(int x, int y, int w, int h, Rgba c) {
    Fill(x, y, w, 1, c);
    Fill(x, y + h - 1, w, 1, c);
    // The sides leave out the corner rows, so a translucent colour is not blended twice there.
    Fill(x, y + 1, 1, h - 2, c);
    Fill(x + w - 1, y + 1, 1, h - 2, c);
}

// Bresenham's algorithm in integers, for any direction, with both ends drawn; equal ends give one
// pixel. From (0, 0) to (2, 1) it draws (0, 0), (1, 1) and (2, 1).
void Image::Line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the error from before the step, so x and y can move together on a
        // diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Image::Disc(float cx, float cy, float r, Rgba c) {
    Ellipse(cx, cy, r, r, c);
}

void Image::Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Tests pixel centres, hence the 0.5: a disc of radius 1 at (8, 8) covers the 2x2
            // block from 7 to 8.
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) Blend(x, y, c);
        }
}

void Image::Draw(const Image& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) Blend(x + i, y + j, src.At(i, j));
}

void Image::Outline(Rgba c) {
    // Neighbours are read from a copy; otherwise freshly drawn border pixels would count as opaque
    // and the border would spread.
    Image copy = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (copy.At(x, y).a != 0) continue;
            if (copy.At(x - 1, y).a > 128 || copy.At(x + 1, y).a > 128 || copy.At(x, y - 1).a > 128 ||
                copy.At(x, y + 1).a > 128)
                Put(x, y, c);
        }
}

Image Image::Scaled(int k) const {
    Image out(w_ * k, h_ * k);
    // Integer division picks the source pixel: with k = 3, output columns 6 to 8 all read column
    // 2.
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.px_[size_t(y) * out.w_ + x] = At(x / k, y / k);
    return out;
}

Image Image::FlippedX() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.Put(w_ - 1 - x, y, At(x, y));
    return out;
}

void Image::Text(int x, int y, const std::string& text, Rgba c) {
    for (char ch : text) {
        // Lower-case letters borrow the upper-case glyphs.
        char up = ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch;
        for (const Glyph& g : kFont) {
            if (g.c != up) continue;
            for (int r = 0; r < 5; ++r)
                for (int b = 0; b < 3; ++b)
                    if (g.rows[r] & (4 >> b)) Blend(x + b, y + r, c);
            break;
        }
        // Three columns plus a gap; a character without a glyph advances too and leaves a blank.
        x += 4;
    }
}

std::string Image::EncodePng() const {
    std::string out;
    // stb may deliver the PNG in several pieces, so each one is appended. The lambda captures
    // nothing, as it must convert to a plain C function pointer, and the string travels through
    // ctx.
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
    };
    // Hands the pixels over as raw bytes, so Rgba must stay four bytes in r, g, b, a order.
    stbi_write_png_to_func(sink, &out, w_, h_, 4, px_.data(), w_ * 4);
    return out;
}

bool Image::WritePng(const std::string& path) const {
    std::string bytes = EncodePng();
    // Binary mode keeps newline translation from corrupting the PNG. The folder must already
    // exist, as ofstream does not create it.
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    f.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(f);
}

}  // namespace ferngrit::content
