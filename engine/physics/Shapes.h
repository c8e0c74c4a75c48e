#pragma once
// Polygon helpers for colliders: the bevelled creature box, convex hulls, and splitting any simple
// polygon into convex pieces Box2D accepts (at most 8 vertices each).
#include <vector>

#include "engine/core/Vec2.h"

namespace fg {

// A box of `size` centred at `center` whose two bottom corners are cut off by `bevel` along each edge,
// so a walker's leading corner rides over tile seams instead of catching on them. Six vertices,
// counter-clockwise; a bevel of 0 gives the plain four-corner box. The bevel is clamped to just under
// half the smaller side.
std::vector<Vec2> BevelledBoxPoints(Vec2 size, float bevel, Vec2 center = {});

// Twice the signed area: positive for counter-clockwise points.
float SignedArea2(const std::vector<Vec2>& polygon);

// Convex hull, counter-clockwise, without repeated (closer than `weld`) or collinear points.
std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, float weld = 0.0025f);

// True when the polygon (either winding) turns one way only.
bool IsConvex(const std::vector<Vec2>& polygon);

// Convex pieces of a simple polygon, each counter-clockwise with 3..maxVertices vertices: the polygon
// itself when convex and small enough, a fan of pieces when convex but larger, ear-clipped triangles
// otherwise. Degenerate input (fewer than 3 distinct points, no area) gives nothing.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon, int maxVertices = 8);

}  // namespace fg
