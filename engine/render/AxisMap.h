#pragma once
// SDL's nearest-pixel stretch along one axis: destination pixel j shows the source texel
// (inc / 2 + j * inc) >> 16 with inc = (texels << 16) / pixels. Copies cut to what is visible, and the
// software blits, pick their texels by it so that they draw what SDL would.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace fg::blit {

struct AxisMap {
    int64_t inc = 0;
    int64_t pixels = 0;
    AxisMap(int texels, int pixels_) : inc((static_cast<int64_t>(texels) << 16) / pixels_), pixels(pixels_) {}
    int TexelAt(int64_t j) const { return static_cast<int>((inc / 2 + j * inc) >> 16); }
    // The first pixel that shows texel t.
    int64_t StartOf(int64_t t) const {
        if (t <= 0) return 0;
        if (inc <= 0) return pixels;
        return std::clamp<int64_t>(((t << 16) - inc / 2 + inc - 1) / inc, 0, pixels);
    }
};

struct Span {
    int src, srcLen, dst, dstLen;
};

// One axis of a scaled copy cut to the visible pixels [lo, hi), as pieces that show exactly the texels
// the whole copy would: a texel cut by the edge is a piece of its own (one texel stretched over its
// visible pixels), and the whole texels between are split into runs whose own stretch picks the same
// texels.
void ClipAxis(int src, int srcLen, int dst, int dstLen, int lo, int hi, std::vector<Span>& out);

}  // namespace fg::blit
