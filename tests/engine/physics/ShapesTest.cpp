/*
 * Checks bevelled box outlines, the splitting of polygons into convex pieces, and convex hulls.
 * Results are mostly judged by winding, convexity, vertex count and area rather than by full
 * vertex lists, so another valid cut or starting vertex still passes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Shapes.h"

namespace {

using fg::Vec2;
using Polygon = std::vector<Vec2>;

// SignedArea2 is twice the area and negative for clockwise points: a clockwise unit square gives
// -2 * 0.5 = -1.
float Area(const Polygon& p) {
    return fg::SignedArea2(p) * 0.5f;
}

TEST(Shapes, BevelledBoxCutsOnlyTheBottomCorners) {
    // The box spans x 4.5..5.5 and y 4..6, so a bevel of 0.1 replaces the corner (4.5, 4) with
    // (4.6, 4) and (4.5, 4.1).
    Polygon p = fg::BevelledBoxPoints({1, 2}, 0.1f, {5, 5});
    ASSERT_EQ(p.size(), 6u);
    EXPECT_TRUE(fg::IsConvex(p));
    EXPECT_GT(fg::SignedArea2(p), 0);           // counter-clockwise
    EXPECT_NEAR(Area(p), 2.0f - 0.01f, 1e-5f);  // two corner triangles of 0.1 x 0.1 / 2
    // Top corners are whole, bottom corners are gone.
    auto has = [&](Vec2 v) {
        return std::any_of(p.begin(), p.end(), [&](Vec2 q) { return (q - v).Length() < 1e-5f; });
    };
    EXPECT_TRUE(has({4.5f, 6}));
    EXPECT_TRUE(has({5.5f, 6}));
    EXPECT_FALSE(has({4.5f, 4}));
    EXPECT_TRUE(has({4.6f, 4}));
    EXPECT_TRUE(has({5.5f, 4.1f}));

    EXPECT_EQ(fg::BevelledBoxPoints({1, 1}, 0).size(), 4u);
    // An oversized bevel stays inside the box.
    Polygon big = fg::BevelledBoxPoints({1, 0.4f}, 5);
    EXPECT_TRUE(fg::IsConvex(big));
    EXPECT_GT(Area(big), 0.2f);
}

TEST(Shapes, PolygonsSplitIntoConvexPiecesBox2DAccepts) {
    struct Case {
        const char* name;
        Polygon polygon;
        size_t minPieces, maxPieces;
    };
    Polygon circle16;
    // Each cut adds two vertices to the total. Two pieces would need 18, more than 2 * 8, so three
    // is the least.
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 16;
        circle16.push_back({std::cos(a), std::sin(a)});
    }
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
        {"sixteen-gon", circle16, 3, 3},
        {"ell", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2, 4},
        {"arrow", {{0, 0}, {2, 1}, {4, 0}, {2, 3}}, 2, 2},
        {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}, 1, 1},
        {"repeated point", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
    };
    for (const Case& c : cases) {
        auto pieces = fg::ConvexPieces(c.polygon);
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(fg::IsConvex(piece)) << c.name;
            EXPECT_GT(fg::SignedArea2(piece), 0) << c.name;
            total += Area(piece);
        }
        // Pieces wind counter-clockwise whatever the input does, so a clockwise polygon's negative
        // area needs abs.
        EXPECT_NEAR(total, std::abs(Area(c.polygon)), 1e-4f) << c.name;
    }

    // No points, two points, a straight line, a triangle of almost no area and a NaN coordinate
    // all yield no pieces.
    for (const Polygon& bad : {Polygon{}, Polygon{{0, 0}, {1, 1}}, Polygon{{0, 0}, {1, 1}, {2, 2}},
                               Polygon{{0, 0}, {1e-5f, 0}, {0, 1e-5f}}, Polygon{{0, 0}, {NAN, 1}, {1, 0}}})
        EXPECT_TRUE(fg::ConvexPieces(bad).empty());
}

TEST(Shapes, ConvexHullDropsInnerRepeatedAndCollinearPoints) {
    // (1, 0) lies on an edge, (1, 1) inside, and (0, 2) and (0, 2.001) share one corner, which
    // leaves four.
    Polygon hull = fg::ConvexHull({{0, 0}, {2, 0}, {1, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 2.001f}});
    ASSERT_EQ(hull.size(), 4u);
    EXPECT_GT(fg::SignedArea2(hull), 0);
    EXPECT_TRUE(fg::ConvexHull({{0, 0}, {1, 1}, {2, 2}}).empty());
}

}  // namespace
