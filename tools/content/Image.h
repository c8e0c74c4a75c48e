#pragma once
// A small RGBA canvas for drawing pixel art: fills, lines, discs, outlines, a 3x5 pixel font, and PNG out.
#include <cstdint>
#include <string>
#include <vector>

namespace ferngrit::content {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline constexpr Rgba kClear{0, 0, 0, 0};

// 0xRRGGBB.
constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}
// Lighter above 1, darker below; alpha kept.
Rgba Shade(Rgba c, float factor);
Rgba Mix(Rgba a, Rgba b, float t);

// Deterministic hash noise: the same (x, y, seed) always gives the same value.
uint32_t Hash(int x, int y, uint32_t seed);
float Noise01(int x, int y, uint32_t seed);

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba fill = kClear);

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Empty() const { return w_ == 0 || h_ == 0; }
    Rgba At(int x, int y) const;
    // Replaces the pixel; outside the canvas does nothing.
    void Put(int x, int y, Rgba c);
    // Draws the pixel over what is there (alpha blending).
    void Blend(int x, int y, Rgba c);
    void Fill(int x, int y, int w, int h, Rgba c);
    void Frame(int x, int y, int w, int h, Rgba c);
    void Line(int x0, int y0, int x1, int y1, Rgba c);
    void Disc(float cx, float cy, float r, Rgba c);
    void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
    // Draws `src` over this canvas with its top-left corner at (x, y).
    void Draw(const Image& src, int x, int y);
    // A one-pixel border of `c` around every opaque pixel, on transparent neighbours.
    void Outline(Rgba c);
    // Every pixel repeated `k` times in both directions.
    Image Scaled(int k) const;
    Image FlippedX() const;
    // Text in the 3x5 pixel font (upper-case letters, digits, a few signs), 4 pixels per character.
    void Text(int x, int y, const std::string& text, Rgba c);
    static int TextWidth(const std::string& text) { return int(text.size()) * 4 - 1; }

    // RGBA rows, top row first.
    const std::vector<Rgba>& Pixels() const { return px_; }
    std::string EncodePng() const;
    bool WritePng(const std::string& path) const;

  private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace ferngrit::content
