#include "engine/platform/Random.h"

#include <algorithm>
#include <limits>

namespace fg {

float Random::Value() {
    // The top 24 bits: every float step of [0, 1) at that resolution, and never 1.
    return static_cast<float>(engine_() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int min, int maxExclusive) {
    if (min >= maxExclusive) return min;
    const uint64_t span =
        static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    // Rejects the top partial copy of the span so that every result is equally likely.
    const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t x = engine_();
    while (x >= limit) x = engine_();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * Value();
    // Rounding can step just past a bound.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

Random& Random::Global() {
    static Random global;
    return global;
}

}  // namespace fg
