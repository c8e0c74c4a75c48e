#pragma once
// Pixel loops of the offscreen software target, with SDL's arithmetic (ARGB8888, little-endian words):
// blended fills, and nearest-texel copies with colour and alpha modulation that skip clear texels.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace fg::blit {

// Where a texture's texels are not fully clear: for each texel row, runs [begin, end) of texels with some
// alpha, `opaque` when every texel of the run has full alpha. Found once per texture.
struct TexelRuns {
    struct Run {
        uint16_t begin = 0, end = 0;
        bool opaque = false;
    };
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;  // runs of row y: [rowStart[y], rowStart[y + 1])
    bool Empty() const { return rowStart.empty(); }
};
TexelRuns FindRuns(const uint32_t* argb, int w, int h);

// Each byte b of the row becomes b * inv / 255 + add[byte % 4] (a fill of premultiplied colour `add`
// with alpha 255 - inv).
void BlendRow(uint32_t* row, int n, uint32_t inv, const uint8_t add[4]);

// Modulation bytes in memory order (b, g, r, a), 255 each for none.
struct Tint {
    uint8_t b = 255, g = 255, r = 255, a = 255;
    bool None() const { return (b & g & r & a) == 255; }
};

// Pixels out[0..n) take texels texels[columns[0..n)] (texels[0..n) when `columns` is null): each
// modulated by `k`, then premultiplied and blended as src + dst * (255 - a) / 255 (a clear result leaves
// the pixel, a full one stores it).
void BlendSpan(uint32_t* out, const uint32_t* texels, const int* columns, int n, Tint k);
// The same for texels that are all opaque under a tint with full alpha: stored, modulated.
void StoreSpan(uint32_t* out, const uint32_t* texels, const int* columns, int n, Tint k);

// Rectangles of textures with their rows already stretched to a drawn width (nearest texels), with their
// runs, so that copies drawn at that width frame after frame (blocks, icons, panels) read rows straight.
// Bounded: past its budget it starts again empty.
class StretchCache {
  public:
    struct Rows {
        std::vector<uint32_t> texels;  // h rows of `w` texels
        int w = 0;
        TexelRuns runs;
    };
    explicit StretchCache(size_t budgetBytes = 4u << 20) : budget_(budgetBytes) {}
    // The rows of rectangle (x, y, w, h) of `argb` (rows of `pitch` texels) stretched to `width`, made on
    // first use; null when they would take too much of the budget.
    const Rows* Get(int texture, const uint32_t* argb, int pitch, int x, int y, int w, int h, int width);
    // A texture freed (its slot may be reused by another).
    void Forget(int texture);
    size_t Bytes() const { return bytes_; }

  private:
    using Key = std::tuple<int, int, int, int, int, int>;
    std::map<Key, Rows> entries_;
    size_t bytes_ = 0;
    size_t budget_;
};

}  // namespace fg::blit
