#pragma once
// A circle collider. Template field (besides the shared ones): "radius" (0.5). The larger of the
// object's two scale factors scales the radius.
#include "engine/physics/Collider.h"

namespace fg {

class CircleCollider : public Collider {
    FG_COMPONENT(CircleCollider)
  public:
    void Read(const FieldReader& r) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);

  protected:
    void BuildPieces(std::vector<Piece>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace fg
