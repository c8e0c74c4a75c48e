#pragma once
// A polygon collider. Template field (besides the shared ones): "points": [[x, y], ...], a simple
// polygon in either winding. Concave polygons and ones with more than 8 corners are split into convex
// pieces (several fixtures, reported as one collider).
#include "engine/physics/Collider.h"

namespace fg {

class PolygonCollider : public Collider {
    FG_COMPONENT(PolygonCollider)
  public:
    void Read(const FieldReader& r) override;

    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // The convex pieces the polygon was split into, in local units (empty for an unusable polygon).
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }

  protected:
    void BuildPieces(std::vector<Piece>& out) const override;

  private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace fg
