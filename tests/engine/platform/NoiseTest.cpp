/*
 * Checks two-dimensional Perlin noise for its range, its value at whole numbers, its smoothness
 * and its period. The tests sample many points and pin down properties, not one particular
 * pattern.
 */
#include "engine/platform/Noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

TEST(Perlin01, CoversZeroToOneOverAGrid) {
    float lowest = 1, highest = 0;
    double sum = 0;
    int n = 0;
    // The step does not divide 1, so the roughly 47,000 samples fall at many different places
    // within the unit cells.
    for (float y = -40.0f; y < 40.0f; y += 0.37f) {
        for (float x = -40.0f; x < 40.0f; x += 0.37f) {
            float v = Perlin01(x, y);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            sum += v;
            ++n;
        }
    }
    // Spread over most of the range, centred near the middle.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_NEAR(sum / n, 0.5, 0.05);
}

// Gradient noise is zero at lattice points, which becomes 0.5 once mapped to 0..1. Negative
// coordinates and ones beyond 256 are included.
TEST(Perlin01, IsOneHalfAtWholeNumbers) {
    for (int y = -5; y <= 5; ++y)
        for (int x = -300; x <= 300; x += 7)
            EXPECT_FLOAT_EQ(Perlin01(float(x), float(y)), 0.5f) << x << "," << y;
}

TEST(Perlin01, IsContinuous) {
    const float step = 1e-3f;
    for (float y = -3.0f; y < 3.0f; y += 0.29f) {
        for (float x = -3.0f; x < 3.0f; x += 0.31f) {
            float v = Perlin01(x, y);
            // A change of 0.01 over a step of 0.001 allows a slope of up to 10.
            EXPECT_NEAR(Perlin01(x + step, y), v, 0.01f) << x << "," << y;
            EXPECT_NEAR(Perlin01(x, y + step), v, 0.01f) << x << "," << y;
        }
    }
    // Also across the whole-number lines, where the gradients change.
    for (int k = -3; k <= 3; ++k) {
        EXPECT_NEAR(Perlin01(k - step / 2, 0.4f), Perlin01(k + step / 2, 0.4f), 0.01f) << k;
        EXPECT_NEAR(Perlin01(0.6f, k - step / 2), Perlin01(0.6f, k + step / 2), 0.01f) << k;
    }
}

TEST(Perlin01, RepeatsEvery256Units) {
    for (float x = 0.1f; x < 10.0f; x += 1.3f) {
        // Adding 256 costs a float some low bits of its fraction, so the values agree only
        // closely.
        EXPECT_NEAR(Perlin01(x + 256.0f, 3.7f), Perlin01(x, 3.7f), 1e-3f) << x;
        EXPECT_NEAR(Perlin01(3.7f, x - 256.0f), Perlin01(3.7f, x), 1e-3f) << x;
    }
}

}  // namespace
}  // namespace fg
