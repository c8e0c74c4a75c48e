/*
 * Blends and stores rows of 32-bit pixels, four at a time in vector lanes and the last few singly,
 * and caches stretched texture rectangles. Each channel is widened to 16 bits, multiplied, divided
 * by 255 rounding down, and narrowed again. The single-pixel code must round at the same steps as
 * the vector code, or the last pixels of a span would differ from the rest. FindRuns() marks which
 * texels have alpha, and StretchCache keeps those runs beside the stretched rows it builds.
 */
#include "engine/render/SoftwareBlit.h"

#include <cstring>

// The vector helpers below stay inside this file, so the ABI of 32-byte vectors does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

// The row loops are also built for AVX2 where the compiler can pick the build at load time: the lanes
// below are 256 bits wide.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define FG_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define FG_ROW_LOOP
#endif

namespace fg::blit {
namespace {

// Sixteen bits are enough for a product of two bytes, at most 255 * 255 = 65025.
typedef uint16_t Lanes __attribute__((vector_size(32)));  // four pixels, a channel per lane
typedef uint8_t Bytes __attribute__((vector_size(16)));

// The helpers on vectors are always inlined, into the AVX2 and the plain builds alike: called, they would
// pass their vectors differently in each.
#define FG_LANES_HELPER inline __attribute__((always_inline))

// x / 255 for every x below 65535.
FG_LANES_HELPER Lanes Div255(Lanes x) {
    // Adding x >> 8 corrects for dividing by 256: 509 gives 511 >> 8 = 1, and 510 gives 512 >> 8 =
    // 2.
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

FG_LANES_HELPER Lanes TintLanes(Tint k) {
    Lanes m;
    for (int i = 0; i < 16; i += 4) {
        m[i] = k.b;
        m[i + 1] = k.g;
        m[i + 2] = k.r;
        m[i + 3] = k.a;
    }
    return m;
}

FG_LANES_HELPER Bytes Gather(const uint32_t* texels, const int* columns, int i) {
    Bytes b;
    if (columns == nullptr) {
        // Copied rather than read through a vector pointer, since a pixel address need not be
        // aligned to 16 bytes.
        std::memcpy(&b, texels + i, sizeof b);
        return b;
    }
    uint32_t t[4] = {texels[columns[i]], texels[columns[i + 1]], texels[columns[i + 2]],
                     texels[columns[i + 3]]};
    std::memcpy(&b, t, sizeof b);
    return b;
}

inline uint32_t At(const uint32_t* texels, const int* columns, int i) {
    return columns == nullptr ? texels[i] : texels[columns[i]];
}

// Modulates the texel, then blends it over d. Untinted 0x80FF0000 over 0xFF0000FF has a = 128 and
// inv = 127, so red is 128, blue 127 and alpha 128 + 127, giving 0xFF80007F. The two early returns
// give what the full sum would, with less work.
inline uint32_t BlendOne(uint32_t d, uint32_t t, Tint k) {
    uint32_t a = Div255((t >> 24) * k.a);
    if (a == 0) return d;
    uint32_t r = Div255(((t >> 16) & 0xFF) * k.r), g = Div255(((t >> 8) & 0xFF) * k.g),
             b = Div255((t & 0xFF) * k.b);
    if (a == 255) return 0xFF000000u | (r << 16) | (g << 8) | b;
    const uint32_t inv = 255 - a;
    r = Div255(r * a) + Div255(((d >> 16) & 0xFF) * inv);
    g = Div255(g * a) + Div255(((d >> 8) & 0xFF) * inv);
    b = Div255(b * a) + Div255((d & 0xFF) * inv);
    const uint32_t da = a + Div255((d >> 24) * inv);
    return (da << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

// Scans each row for stretches of nonzero alpha: alphas 0, 255, 255, 0, 128 give [1, 3) opaque and
// [4, 5) not. Refused input leaves rowStart empty, while a wholly clear texture has h + 1 entries
// and no runs, so Empty() tells them apart. Widths stop at 0xFFFF because run ends are 16-bit.
TexelRuns FindRuns(const uint32_t* argb, int w, int h) {
    TexelRuns out;
    if (argb == nullptr || w <= 0 || h <= 0 || w > 0xFFFF) return out;
    out.rowStart.reserve(static_cast<size_t>(h) + 1);
    for (int y = 0; y < h; ++y) {
        out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
        const uint32_t* row = argb + static_cast<size_t>(y) * w;
        int x = 0;
        while (x < w) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            bool opaque = true;
            int e = x;
            for (; e < w && (row[e] >> 24) != 0; ++e) opaque = opaque && (row[e] >> 24) == 255;
            out.runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(e), opaque});
            x = e;
        }
    }
    // The closing entry lets the last row find its end like the others.
    out.rowStart.push_back(static_cast<uint32_t>(out.runs.size()));
    return out;
}

// Needs inv of at most 255 and add bytes of at most 255 - inv, so that no sum passes 255 and
// wraps. For example, byte 200 with inv 127 and add 128 gives 99 + 128 = 227.
FG_ROW_LOOP void BlendRow(uint32_t* row, int n, uint32_t inv, const uint8_t add[4]) {
    Lanes m, plus;
    for (int k = 0; k < 16; ++k) {
        m[k] = static_cast<uint16_t>(inv);
        plus[k] = add[k & 3];
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Bytes in;
        std::memcpy(&in, row + i, sizeof in);
        Lanes x = Div255(__builtin_convertvector(in, Lanes) * m) + plus;
        Bytes out = __builtin_convertvector(x, Bytes);
        std::memcpy(row + i, &out, sizeof out);
    }
    for (; i < n; ++i) {
        auto* p = reinterpret_cast<uint8_t*>(row + i);
        for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(Div255(p[c] * inv) + add[c]);
    }
}

FG_ROW_LOOP void BlendSpan(uint32_t* out, const uint32_t* texels, const int* columns, int n, Tint k) {
    const Lanes tint = TintLanes(k);
    const Lanes full = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    const Lanes alphaLane = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        // m: the modulated texel; a: its alpha in every lane of its pixel.
        Lanes m = Div255(__builtin_convertvector(Gather(texels, columns, i), Lanes) * tint);
        Lanes a = __builtin_shufflevector(m, m, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        // The alpha lane takes a itself; m * a would square it, turning 128 into 64.
        Lanes src = (Div255(m * a) & ~alphaLane) | (a & alphaLane);
        Bytes d;
        std::memcpy(&d, out + i, sizeof d);
        Lanes x = src + Div255(__builtin_convertvector(d, Lanes) * (full - a));
        Bytes o = __builtin_convertvector(x, Bytes);
        std::memcpy(out + i, &o, sizeof o);
    }
    for (; i < n; ++i) out[i] = BlendOne(out[i], At(texels, columns, i), k);
}

// Does no blending, so the caller must pass only opaque texels and a tint with full alpha.
// BlendOne() then takes its opaque path for the last pixels and matches the vector loop.
FG_ROW_LOOP void StoreSpan(uint32_t* out, const uint32_t* texels, const int* columns, int n, Tint k) {
    if (k.None()) {
        if (columns == nullptr)
            std::memcpy(out, texels, static_cast<size_t>(n) * sizeof *out);
        else
            for (int i = 0; i < n; ++i) out[i] = texels[columns[i]];
        return;
    }
    const Lanes tint = TintLanes(k);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Lanes m = Div255(__builtin_convertvector(Gather(texels, columns, i), Lanes) * tint);
        Bytes o = __builtin_convertvector(m, Bytes);
        std::memcpy(out + i, &o, sizeof o);
    }
    for (; i < n; ++i) out[i] = BlendOne(out[i], At(texels, columns, i), k);
}

// The key holds the texture number and rectangle but not the pixels, so cached rows stay as first
// made until Forget() or a full clear. The returned pointer lasts only until then, and a later
// Get() may do that clear.
const StretchCache::Rows* StretchCache::Get(int texture, const uint32_t* argb, int pitch, int x, int y, int w,
                                            int h, int width) {
    if (argb == nullptr || w <= 0 || h <= 0 || width <= 0 || width > 0xFFFF) return nullptr;
    const size_t bytes = static_cast<size_t>(h) * static_cast<size_t>(width) * sizeof(uint32_t);
    // One entry may take a quarter of the budget at most: with the default 4 MiB, that is 512 by
    // 512 texels.
    if (bytes > budget_ / 4) return nullptr;
    const Key key{texture, x, y, w, h, width};
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    if (bytes_ + bytes > budget_) {
        entries_.clear();
        bytes_ = 0;
    }
    Rows rows;
    rows.w = width;
    rows.texels.resize(static_cast<size_t>(h) * width);
    // The stretch's own texel per pixel: (inc / 2 + i * inc) >> 16, inc = (w << 16) / width.
    const int64_t inc = (static_cast<int64_t>(w) << 16) / width;
    for (int j = 0; j < h; ++j) {
        const uint32_t* in = argb + static_cast<size_t>(y + j) * pitch + x;
        uint32_t* out = rows.texels.data() + static_cast<size_t>(j) * width;
        // Starting half a step in samples near pixel centres: 2 texels stretched to 4 have inc
        // 32768 and read texels 0, 0, 1, 1. The index stays below w because width * inc is at most
        // w << 16.
        for (int i = 0; i < width; ++i) out[i] = in[(inc / 2 + i * inc) >> 16];
    }
    rows.runs = FindRuns(rows.texels.data(), width, h);
    bytes_ += bytes;
    return &entries_.emplace(key, std::move(rows)).first->second;
}

void StretchCache::Forget(int texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (std::get<0>(it->first) == texture) {
            // Subtracts just what Get() added, the texels without the runs, so bytes_ stays in
            // step.
            bytes_ -= it->second.texels.size() * sizeof(uint32_t);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fg::blit
