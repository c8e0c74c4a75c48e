/*
 * Holds a box's size, bevel and edge radius and turns them into one polygon piece for the Collider
 * base. Template values that are out of range are reported and leave the old value in place, while
 * the setters force theirs into range and then ask for a rebuild through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/physics/Shapes.h"

namespace fg {

void BoxCollider::Read(const FieldReader& r) {
    Collider::Read(r);
    Vec2 size = size_;
    if (r.Get("size", size)) {
        // NaN fails the comparisons, but infinity passes them and needs isfinite.
        if (size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y)) {
            size_ = size;
        } else {
            r.Fail("size", "expected two numbers > 0");
        }
    }
    float v = bevel_;
    if (r.Get("bevel", v)) {
        if (v >= 0 && std::isfinite(v))
            bevel_ = v;
        else
            r.Fail("bevel", "expected a number >= 0");
    }
    v = edgeRadius_;
    if (r.Get("edgeRadius", v)) {
        if (v >= 0 && std::isfinite(v))
            edgeRadius_ = v;
        else
            r.Fail("edgeRadius", "expected a number >= 0");
    }
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = {std::abs(size.x), std::abs(size.y)};
    ShapeChanged();
}

void BoxCollider::SetBevel(float bevel) {
    bevel_ = std::max(0.0f, bevel);
    ShapeChanged();
}

void BoxCollider::SetEdgeRadius(float radius) {
    edgeRadius_ = std::max(0.0f, radius);
    ShapeChanged();
}

// The edge radius is not part of the points: the base asks for it through EdgeRadius().
void BoxCollider::BuildPieces(std::vector<Piece>& out) const {
    Piece p;
    p.points = BevelledBoxPoints(size_, bevel_, offset());
    out.push_back(std::move(p));
}

}  // namespace fg
