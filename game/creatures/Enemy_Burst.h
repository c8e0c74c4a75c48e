#pragma once
// The exploding enemy: chases like the melee one, but in reach it stops, flashes red faster and faster and
// bursts like TNT: creatures in range are hurt, blocks break and drop, dropped items vanish, TNT catches
// fire. Killed while the fuse burns, it dies without bursting.
//
// Template fields (besides the creature's): "colorChangeSprite" (child path of the tinted sprite),
// "delayTime" (1), "burstRadius" (1), "TNTLayer", "burstLayer" (masks or layer names), "burstEffect" (child
// path of the ParticleBurst), "holdRedDuraction" (0.05).
#include <string>

#include "engine/core/Layers.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Tweens.h"
#include "game/creatures/OrganismBase.h"

namespace fg {
class ParticleBurst;
class SpriteRenderer;
}  // namespace fg

namespace ferngrit {

class Player;
class PlayerManager;

class Enemy_Burst : public OrganismBase {
    FG_COMPONENT(Enemy_Burst)
  public:
    fg::SpriteRenderer* colorChangeSprite = nullptr;
    float delayTime = 1.0f;
    float burstRadius = 1.0f;
    fg::LayerMask TNTLayer = 0;
    fg::LayerMask burstLayer = 0;
    fg::ParticleBurst* burstEffect = nullptr;
    PlayerManager* playerManager = nullptr;
    Player* player = nullptr;
    bool isIgnite = false;
    fg::Subscription delayBurstDisposable;
    float holdRedDuraction = 0.05f;
    float holdRedTime = 0.0f;
    float flashingInterval = 0.5f;
    float flashingTime = 0.0f;
    float totalDelayTime = 0.0f;

    Enemy_Burst() = default;
    Enemy_Burst(const Enemy_Burst& other);

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;

    void Init() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    // Lights the fuse; the damage is not used.
    void Attack(float hurt) override;
    void OnDamage(float value, fg::Vec2 worldPos, float repelPower) override;
    // Puts a burning fuse out, then dies.
    void Dead(float delayTime) override;

    void Ignite();
    // One frame of the fuse: true when the sprite is red this frame. Bursts when the fuse has burnt.
    bool FuseStep(float dt);
    void Burst();
    int BurstCount() const { return burstCount_; }

  private:
    void Tint(bool red);
    std::string colorChangeSpritePath_;
    std::string burstEffectPath_;
    fg::TweenPtr flashTween_;
    int burstCount_ = 0;
};

}  // namespace ferngrit
