#pragma once
// An axis-aligned rectangle in world units.
#include <algorithm>

#include "engine/core/Vec2.h"

namespace fg {

struct WorldRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static WorldRect FromCentre(Vec2 c, Vec2 halfSize) {
        return {c.x - halfSize.x, c.y - halfSize.y, c.x + halfSize.x, c.y + halfSize.y};
    }
    float Width() const { return xMax - xMin; }
    float Height() const { return yMax - yMin; }
    Vec2 Centre() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    // Touching edges do not count: a block next to the view is not drawn.
    bool Overlaps(const WorldRect& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    void Include(const WorldRect& o) {
        xMin = std::min(xMin, o.xMin);
        yMin = std::min(yMin, o.yMin);
        xMax = std::max(xMax, o.xMax);
        yMax = std::max(yMax, o.yMax);
    }
};

}  // namespace fg
