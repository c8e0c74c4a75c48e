/*
 * Tests the seeded random generator: its sequences repeat for equal seeds, and its draws stay
 * within bounds and spread over them. All seeds are fixed, so the statistical checks do not vary
 * from run to run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace fg {
namespace {

// One mixed sequence of every kind of draw.
std::vector<double> Draws(Random& r) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(r.Value());
        // Integer arguments pick the overload that excludes the maximum, the float ones below the
        // other. A double holds either result exactly, so sequences can be compared with ==.
        out.push_back(r.Range(-100, 100));
        out.push_back(r.Range(2.5f, 7.5f));
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    const std::vector<double> first = Draws(a);
    EXPECT_EQ(first, Draws(b));

    // Seeding again restarts the sequence, also on the global generator.
    Random::Global().Seed(42);
    EXPECT_EQ(Draws(Random::Global()), first);
    a.Seed(42);
    EXPECT_EQ(Draws(a), first);

    Random other(43);
    EXPECT_NE(Draws(other), first);
    // Each call must return the same object, or seeding it would have no effect on later draws.
    EXPECT_EQ(&Random::Global(), &Random::Global());
}

TEST(Random, ValueStaysInUnitInterval) {
    Random r(7);
    double sum = 0;
    float lowest = 1, highest = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_NEAR(sum / n, 0.5, 0.01);
    // About 200 of the 200,000 draws should fall below 0.001, so a miss is not bad luck.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(Random, IntRangeExcludesMaxAndReachesEveryValue) {
    Random r(11);
    struct Case {
        int min, max;
    };
    for (Case c : {Case{0, 1}, Case{-3, 3}, Case{10, 17}, Case{0, 100}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            int v = r.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // All draws were in range, so a full count means every value came up. The widest case
        // expects each about 50 times.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
    // An empty or reversed range gives min.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // The widest range does not overflow.
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int, so a plain max - min would overflow.
        int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBounds) {
    Random r(3);
    struct Case {
        float a, b;
    };
    // Reversed bounds are swapped here, unlike for integers. Near 1e6 floats lie 1/16 apart, so
    // the last case has only 17 possible values and rounding may reach the upper bound; hence LE
    // below.
    for (Case c : {Case{-1.0f, 1.0f}, Case{0.1f, 0.2f}, Case{5.0f, -5.0f}, Case{1e6f, 1e6f + 1.0f}}) {
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Start at the opposite ends, so that draws can only pull them apart.
        float lowest = hi, highest = lo;
        for (int i = 0; i < 20000; ++i) {
            float v = r.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // It spreads over the range rather than sitting at one end.
        EXPECT_LE(lowest, lo + (hi - lo) * 0.01f);
        EXPECT_GE(highest, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace fg
