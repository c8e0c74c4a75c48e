/*
 * Turns point lists into counter-clockwise convex outlines that colliders can use. ConvexPieces
 * leads the work: it removes repeated points, rejects shapes without area, fixes the winding, then
 * either takes the hull of a convex polygon, fanned out if it has too many corners, or hands a
 * concave one to EarClip. The helpers share one sign rule, where a positive cross product or area
 * means counter-clockwise, and one threshold below which an area counts as zero. An empty result
 * means the input was unusable.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace fg {
namespace {

// Compared with doubled areas, as Cross and SignedArea2 return them.
constexpr float kMinArea2 = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive for a left turn at a, negative for a
// right turn, 0 on a line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Drops points that repeat their predecessor (and a last point repeating the first).
std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points, float weld) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    const float w2 = weld * weld;
    for (Vec2 p : points) {
        // One non-finite point voids the whole polygon; leaving it out would silently change the
        // shape.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        // Compared with the last point kept, not the last one seen, so a slow drift of tiny steps
        // still yields a new point once it is far enough away.
        if (out.empty() || (p - out.back()).LengthSquared() > w2) out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).LengthSquared() <= w2) out.pop_back();
    return out;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Strictly inside: points on an edge (collinear chains) do not block an ear.
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// Needs counter-clockwise points. `idx` lists the corners still left; each pass removes one and
// starts again from the front, until three remain. Six corners thus take three passes, and the
// last three can form a fourth triangle.
std::vector<std::vector<Vec2>> EarClip(std::vector<Vec2> poly) {
    std::vector<std::vector<Vec2>> out;
    std::vector<size_t> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // A backstop only: each pass removes a corner or returns, so the loop ends before this limit.
    size_t guard = 0;
    while (idx.size() > 3 && guard < poly.size() * poly.size()) {
        ++guard;
        bool clipped = false;
        const size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
            float turn = Cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            if (turn <= kMinArea2) {
                // A collinear vertex adds nothing: drop it.
                idx.erase(idx.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            bool blocked = false;
            for (size_t j = 0; j < n && !blocked; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                blocked = InTriangle(poly[idx[j]], a, b, c);
            }
            if (blocked) continue;
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Triangles already cut are discarded too, so the caller never gets half a polygon.
        if (!clipped) return {};  // self-intersecting: no clean split exists
    }
    if (idx.size() == 3) {
        Vec2 a = poly[idx[0]], b = poly[idx[1]], c = poly[idx[2]];
        // A remaining triangle without area is left out.
        if (Cross(a, b, c) > kMinArea2) out.push_back({a, b, c});
    }
    return out;
}

}  // namespace

std::vector<Vec2> BevelledBoxPoints(Vec2 size, float bevel, Vec2 center) {
    const float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    // Staying below half the smaller side keeps the bottom edge from shrinking to nothing. A 2 by
    // 4 box with bevel 5 gets b = 0.98, and its bottom edge runs from -0.02 to 0.02.
    const float limit = std::min(hx, hy) * 0.98f;
    const float b = std::clamp(bevel, 0.0f, limit);
    const Vec2 c = center;
    // Six points with no bevel would repeat the bottom corners, so the plain box is a separate
    // case.
    if (b <= 0.0f) return {c + Vec2{-hx, -hy}, c + Vec2{hx, -hy}, c + Vec2{hx, hy}, c + Vec2{-hx, hy}};
    return {c + Vec2{-hx + b, -hy}, c + Vec2{hx - b, -hy}, c + Vec2{hx, -hy + b},
            c + Vec2{hx, hy},       c + Vec2{-hx, hy},     c + Vec2{-hx, -hy + b}};
}

// Shoelace sum; the modulo joins the last point to the first. A counter-clockwise unit square
// gives 2, an empty list 0.
float SignedArea2(const std::vector<Vec2>& polygon) {
    float a = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        Vec2 p = polygon[i], q = polygon[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::vector<Vec2> ConvexHull(const std::vector<Vec2>& points, float weld) {
    std::vector<Vec2> pts;
    const float w2 = weld * weld;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        // Checked against every point kept so far, as equal points need not be neighbours in a
        // loose cloud.
        bool unique =
            std::none_of(pts.begin(), pts.end(), [&](Vec2 q) { return (p - q).LengthSquared() < w2; });
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return {};
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain; collinear points are dropped.
    std::vector<Vec2> hull(pts.size() * 2);
    // `k` is the number of hull points in use. The first loop builds the lower chain from left to
    // right, the second the upper chain back to the left.
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // `t` protects the finished lower chain: the second loop cannot pop below its last point.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point, which is dropped here.
    hull.resize(k - 1);
    if (hull.size() < 3 || SignedArea2(hull) <= kMinArea2) return {};
    return hull;
}

bool IsConvex(const std::vector<Vec2>& polygon) {
    const size_t n = polygon.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(polygon[i], polygon[(i + 1) % n], polygon[(i + 2) % n]);
        // Nearly straight corners have no say in the direction; if all are like that, the result
        // is false.
        if (std::abs(c) <= kMinArea2) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& polygon, int maxVertices) {
    // At least 3, so that each step of the fan below moves forward.
    maxVertices = std::max(maxVertices, 3);
    std::vector<Vec2> poly = WithoutRepeats(polygon, 0.0025f);
    if (poly.size() < 3) return {};
    float area2 = SignedArea2(poly);
    if (std::abs(area2) <= kMinArea2) return {};
    // EarClip tells ears from reflex corners by sign and relies on this order.
    if (area2 < 0) std::reverse(poly.begin(), poly.end());

    if (IsConvex(poly)) {
        // Removes collinear corners, so they do not count towards the vertex limit.
        std::vector<Vec2> hull = ConvexHull(poly);
        if (hull.empty()) return {};
        const size_t n = hull.size(), m = static_cast<size_t>(maxVertices);
        if (n <= m) return {hull};
        // A fan around the first vertex, each piece sharing an edge with the next.
        std::vector<std::vector<Vec2>> pieces;
        // With 10 corners and a limit of 8, the first piece is 0, 1..7 and the second 0, 7, 8, 9;
        // then i is 9 and the loop ends.
        for (size_t i = 1; i + 1 < n;) {
            size_t j = std::min(i + m - 2, n - 1);
            std::vector<Vec2> piece{hull[0]};
            for (size_t k = i; k <= j; ++k) piece.push_back(hull[k]);
            pieces.push_back(std::move(piece));
            i = j;
        }
        return pieces;
    }
    return EarClip(std::move(poly));
}

}  // namespace fg
