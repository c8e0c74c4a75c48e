/*
 * Applies one burst to everything the circle query returns. Each collider takes the first branch
 * that fits: TNT, creature, block, then dropped item, and the counters report what happened.
 * Without physics only the sound plays.
 */
#include "game/world/Blast.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/audio/GameSound.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/Block_TNT.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {
namespace {

// Counts `o` itself as within. A null `root` matches nothing, so a blast without `self` spares no
// object on that ground.
bool Within(const fg::GameObject* o, const fg::GameObject* root) {
    for (; o != nullptr; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

BlastResult Blast(const WorldLinks& links, const BlastSpec& spec) {
    BlastResult out;
    if (spec.sound) PlaySound(spec.self ? spec.self->scene() : links.scene, eSoundCue::Explosion);
    if (links.physics) {
        std::vector<Hurtable*> hurt;
        for (fg::Collider* c : links.physics->OverlapCircleAll(spec.centre, spec.radius, spec.reach, true)) {
            fg::GameObject* other = c->gameObject();
            // The query leaves out what was going before; this catches what the blast itself destroyed.
            if (Within(other, spec.self) || other->IsDestroyPending()) continue;
            // Settled by layer first: an object on `tntLayer` without a Block_TNT is passed over,
            // not broken.
            if (fg::Layers::Bit(other->layer()) & spec.tntLayer) {
                if (auto* tnt = other->GetComponentInParent<Block_TNT>()) {
                    tnt->Ignite();
                    ++out.lit;
                }
            } else if (auto* creature = other->GetComponentInParent<Hurtable>()) {
                // A creature with two colliders in reach turns up twice; the second is skipped, so
                // it takes the damage once.
                if (std::find(hurt.begin(), hurt.end(), creature) != hurt.end()) continue;
                hurt.push_back(creature);
                creature->OnDamage(spec.damage, spec.centre, spec.repel);
                ++out.hurt;
            } else if (BaseBlock* block = FindBlock(other)) {
                // Adds 1 or 0: a block that refuses, such as burning TNT, is not counted.
                out.broken += block->BlockOnDestroy(true);
            } else if (auto* item = other->GetComponentInParent<BaseItem>()) {
                item->ItemOnDestroy();
                ++out.removed;
            }
        }
    }
    return out;
}

}  // namespace ferngrit
