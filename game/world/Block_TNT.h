#pragma once
// TNT: a lit fuse flashes red faster and faster, then the block bursts: other TNT in range catch fire,
// creatures are hurt and knocked back, blocks break and drop, dropped items vanish. The block is removed
// one second later.
//
// Template fields (besides the block's): "startToIgnite", "damagePower", "repelPower", "delayTime" (1),
// "burstRadius" (2), "TNTLayer", "burstLayer" (masks or layer names), "burstEffect" (name of the child
// holding the ParticleBurst), "holdRedDuraction" (0.05).
#include <string>

#include "engine/core/Layers.h"
#include "engine/tween/Tweens.h"
#include "game/world/BaseBlock.h"

namespace ferngrit {

class Block_TNT : public BaseBlock {
    FG_COMPONENT(Block_TNT)
  public:
    bool startToIgnite = false;
    float damagePower = 0.0f;
    float repelPower = 0.0f;
    float delayTime = 1.0f;
    float burstRadius = 2.0f;
    fg::LayerMask TNTLayer = 0;
    fg::LayerMask burstLayer = fg::Layers::kAll;
    std::string burstEffect = "BurstEffect";
    bool isIgnite = false;
    fg::Subscription delayBurstDisposable;
    fg::Subscription delayRecycleDisposable;
    float holdRedDuraction = 0.05f;
    float holdRedTime = 0.0f;
    float flashingInterval = 0.5f;
    float flashingTime = 0.0f;
    float totalDelayTime = 0.0f;

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;
    void Init(const ItemConfig& config) override;
    bool BlockOnDestroy(bool dropItem) override;

    // Lights the fuse; a burning fuse is never restarted.
    void Ignite();
    // One frame of the fuse: true when the sprite is red this frame. Explodes when the fuse has burnt.
    bool FuseStep(float dt);
    void TNTBurst();
    bool Exploded() const { return exploded_; }

  private:
    void SetRed(bool red);
    fg::TweenPtr flashTween_;
    bool exploded_ = false;
};

}  // namespace ferngrit
