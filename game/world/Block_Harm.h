#pragma once
// A block that hurts the creatures touching it, again and again while they stay.
//
// Template fields (besides the block's): "harmPower", "repelPower", "harmLayer" (layer names or a mask).
#include "engine/core/Layers.h"
#include "game/world/BaseBlock.h"

namespace ferngrit {

class Block_Harm : public BaseBlock {
    FG_COMPONENT(Block_Harm)
  public:
    float harmPower = 1.0f;
    float repelPower = 0.0f;
    fg::LayerMask harmLayer = fg::Layers::kAll;

    void Read(const fg::FieldReader& r) override;
    void OnCollisionEnter(const fg::Collision& c) override;
    void OnCollisionExit(const fg::Collision& c) override;
    // A trigger harm block (an item without a solid collider) hurts the same way.
    void OnTriggerEnter(const fg::Collision& c) override { OnCollisionEnter(c); }
    void OnTriggerExit(const fg::Collision& c) override { OnCollisionExit(c); }
};

}  // namespace ferngrit
