/*
 * Keeps a polygon's points together with the convex pieces that ConvexPieces cuts from them.
 * Template reading and SetPoints both renew the two lists, and BuildPieces later copies the pieces
 * out, moved by the collider's offset.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Shapes.h"
#include "engine/platform/Log.h"

namespace fg {

void PolygonCollider::Read(const FieldReader& r) {
    Collider::Read(r);
    std::vector<Vec2> points;
    if (!r.Get("points", points)) return;
    // Split before anything is stored, so a rejected polygon leaves the previous points and pieces
    // in place.
    auto pieces = ConvexPieces(points);
    if (pieces.empty()) {
        r.Fail("points", "expected a simple polygon of at least 3 points with an area");
        return;
    }
    points_ = std::move(points);
    pieces_ = std::move(pieces);
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    pieces_ = ConvexPieces(points);
    // An empty list is a silent way to clear the shape. Unusable points are reported but still
    // stored, with no pieces.
    if (pieces_.empty() && !points.empty())
        log::Error("PolygonCollider on '{}': {} points make no simple polygon with an area",
                   gameObject() != nullptr ? gameObject()->name() : std::string("?"), points.size());
    points_ = std::move(points);
    ShapeChanged();
}

void PolygonCollider::BuildPieces(std::vector<Piece>& out) const {
    for (const auto& piece : pieces_) {
        Piece p;
        p.points.reserve(piece.size());
        // The offset is added only to the copy; pieces_ stays in local units.
        for (Vec2 v : piece) p.points.push_back(v + offset());
        out.push_back(std::move(p));
    }
}

}  // namespace fg
