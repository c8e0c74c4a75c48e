#include "engine/render/AxisMap.h"

namespace fg::blit {
namespace {

// Texels [t, u) stretched on their own over the pixels the full copy gives them pick the same texels.
bool RunKeepsTexels(const AxisMap& full, int t, int u) {
    int64_t p0 = full.StartOf(t), p1 = full.StartOf(u);
    if (p1 <= p0) return false;
    AxisMap own(u - t, static_cast<int>(p1 - p0));
    for (int64_t j = 0; j < p1 - p0; ++j)
        if (t + own.TexelAt(j) != full.TexelAt(p0 + j)) return false;
    return true;
}

}  // namespace

void ClipAxis(int src, int srcLen, int dst, int dstLen, int lo, int hi, std::vector<Span>& out) {
    out.clear();
    const int64_t first = std::max<int64_t>(0, static_cast<int64_t>(lo) - dst);
    const int64_t end = std::min<int64_t>(dstLen, static_cast<int64_t>(hi) - dst);
    if (srcLen <= 0 || dstLen <= 0 || first >= end) return;
    if (first == 0 && end == dstLen) {
        out.push_back({src, srcLen, dst, dstLen});
        return;
    }
    const AxisMap full(srcLen, dstLen);
    auto piece = [&](int t, int n, int64_t from, int64_t to) {
        out.push_back({src + t, n, dst + static_cast<int>(from), static_cast<int>(to - from)});
    };
    int t = full.TexelAt(first);
    const int last = full.TexelAt(end - 1);  // the texel of the last visible pixel
    int64_t p = first;
    if (full.StartOf(t) < first) {  // cut on the near side
        int64_t stop = std::min(full.StartOf(t + 1), end);
        piece(t, 1, p, stop);
        p = stop;
        ++t;
    }
    const int whole = full.StartOf(last + 1) <= end ? last + 1 : last;  // texels [t, whole) are shown whole
    while (t < whole && p < end) {
        int u = whole;
        while (u > t + 1 && !RunKeepsTexels(full, t, u)) --u;
        int64_t stop = full.StartOf(u);
        piece(t, u - t, p, stop);
        p = stop;
        t = u;
    }
    if (p < end) piece(t, 1, p, end);  // cut on the far side
}

}  // namespace fg::blit
