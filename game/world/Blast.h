#pragma once
// One blast for everything that bursts (TNT, the bursting enemy): other TNT in reach catch fire, each
// creature in reach is hurt and knocked back once, blocks break and drop, dropped items vanish. Objects
// already being destroyed, and the bursting object's own, are passed over. The caller hides itself and
// plays its own effect.
#include "engine/core/Layers.h"
#include "engine/core/Vec2.h"

namespace fg {
class GameObject;
}  // namespace fg

namespace ferngrit {

struct WorldLinks;

// What a blast can hurt: the creatures' common base implements it, so the world needs no more of them.
class Hurtable {
  public:
    virtual ~Hurtable() = default;
    virtual void OnDamage(float value, fg::Vec2 worldPos, float repelPower) = 0;

  protected:
    Hurtable() = default;
    Hurtable(const Hurtable&) = default;
    Hurtable& operator=(const Hurtable&) = default;
};

struct BlastSpec {
    fg::Vec2 centre;
    float radius = 1.0f;
    float damage = 0.0f;
    float repel = 0.0f;
    fg::LayerMask reach = 0;         // layers the blast looks at
    fg::LayerMask tntLayer = 0;      // of those, the TNT it lights instead of breaking
    fg::GameObject* self = nullptr;  // the bursting object: it and its children are left alone
    bool sound = false;              // play the explosion cue
};

struct BlastResult {
    int lit = 0;
    int hurt = 0;
    int broken = 0;
    int removed = 0;
};

BlastResult Blast(const WorldLinks& links, const BlastSpec& spec);

}  // namespace ferngrit
