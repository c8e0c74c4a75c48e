/*
 * Arithmetic behind widget placement and clipping: intersecting rectangles, chaining, inverting
 * and building affine maps, and finding the upright box around a mapped rectangle. The functions
 * share no state.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace fg {

UiRect UiRect::Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Clamping keeps separate rectangles from getting a negative size: spans 0..10 and 20..30 give
    // x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse, and dividing by its determinant would give
    // infinities or NaN.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5 with tx
    // -5, taking 14 back to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Compose(Vec2 t, float degrees, Vec2 scale) {
    if (degrees == 0.0f) return {scale.x, 0, 0, scale.y, t.x, t.y};
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
}

UiRect Bounds(const Affine& m, const UiRect& r) {
    // Rotation can make any corner the extreme one, so all four are mapped.
    const std::array<Vec2, 4> corners = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}),
                                         m.Apply({r.x, r.y + r.height}), m.Apply(r.Max())};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool ParseTextAnchor(std::string_view name, TextAnchor& out) {
    static constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                               "LowerLeft",  "LowerCenter",  "LowerRight"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            // The index is the enum value, so kNames must keep the enum's order; `out` is
            // untouched when no name matches.
            out = static_cast<TextAnchor>(i);
            return true;
        }
    }
    return false;
}

}  // namespace fg
