#pragma once
// Small value types of the screen widgets: rectangles, 2D affine maps and nine-way alignment.
#include <string_view>

#include "engine/core/Vec2.h"

namespace fg {

// An axis-aligned rectangle: (x, y) is the bottom-left corner, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges belong to the rectangle, the maximum edges do not.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const UiRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    UiRect Intersect(const UiRect& o) const;
    bool operator==(const UiRect&) const = default;
};

// p' = (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;  // this after o
    Affine Inverse() const;                   // identity when not invertible
    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Translate, then rotate (degrees counter-clockwise), then scale: T * R * S.
    static Affine Compose(Vec2 t, float degrees, Vec2 scale);
};

// The bounds of `r` mapped through `m`.
UiRect Bounds(const Affine& m, const UiRect& r);

// Nine-way alignment, named as in the templates ("UpperLeft" .. "LowerRight").
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float AlignX(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 top, 0.5 middle, 1 bottom.
inline float AlignFromTop(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}
bool ParseTextAnchor(std::string_view name, TextAnchor& out);

}  // namespace fg
