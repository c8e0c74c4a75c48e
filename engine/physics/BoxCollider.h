#pragma once
// A box collider. Template fields (besides the shared ones): "size": [w, h] (1, 1), "bevel": cut of the
// two bottom corners for walkers (0: a plain box), "edgeRadius": rounding added around the box (0).
//
// Walkers on rows of one-unit tiles: a plain box can stop dead on a seam; a bevel of 0.08 or more keeps
// them flat at any speed up to 20 units/s. A bevel of 0.05 still crosses but now and then hops off a
// seam (0.1 units when walking, over a unit at 15 units/s).
#include "engine/physics/Collider.h"

namespace fg {

class BoxCollider : public Collider {
    FG_COMPONENT(BoxCollider)
  public:
    void Read(const FieldReader& r) override;

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    float bevel() const { return bevel_; }
    void SetBevel(float bevel);
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius);

  protected:
    void BuildPieces(std::vector<Piece>& out) const override;
    float EdgeRadius() const override { return edgeRadius_; }

  private:
    Vec2 size_{1, 1};
    float bevel_ = 0;
    float edgeRadius_ = 0;
};

}  // namespace fg
