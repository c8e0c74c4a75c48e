/*
 * Keeps a circle's radius and describes it to the Collider base as one piece.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"

namespace fg {

void CircleCollider::Read(const FieldReader& r) {
    Collider::Read(r);
    float v = radius_;
    if (r.Get("radius", v)) {
        if (v > 0 && std::isfinite(v))
            radius_ = v;
        else
            r.Fail("radius", "expected a number > 0");
    }
}

void CircleCollider::SetRadius(float radius) {
    // A negative radius is mirrored, so -2 becomes 2.
    radius_ = std::abs(radius);
    ShapeChanged();
}

// Leaving `points` empty is what marks the piece as a circle to Attach and Bounds.
void CircleCollider::BuildPieces(std::vector<Piece>& out) const {
    Piece p;
    p.center = offset();
    p.radius = radius_;
    out.push_back(std::move(p));
}

}  // namespace fg
