/*
 * Turns contact into lasting harm: entering hands this block to the creature, which repeats the
 * damage itself, and leaving tells it to stop. No timer or list of victims is kept here.
 */
#include "game/world/Block_Harm.h"

#include "engine/core/Collision.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/creatures/OrganismBase.h"

namespace ferngrit {

void Block_Harm::Read(const fg::FieldReader& r) {
    BaseBlock::Read(r);
    r.Get("harmPower", harmPower);
    r.Get("repelPower", repelPower);
    r.GetLayerMask("harmLayer", harmLayer);
}

void Block_Harm::OnCollisionEnter(const fg::Collision& c) {
    if (c.other == nullptr || (fg::Layers::Bit(c.other->layer()) & harmLayer) == 0) return;
    if (auto* organism = c.other->GetComponentInParent<OrganismBase>()) organism->ContinuousHarm(this);
}

void Block_Harm::OnCollisionExit(const fg::Collision& c) {
    // Uses the same layer test as the enter handler, so a contact that was ignored there stops
    // nothing here.
    if (c.other == nullptr || (fg::Layers::Bit(c.other->layer()) & harmLayer) == 0) return;
    if (auto* organism = c.other->GetComponentInParent<OrganismBase>()) organism->StopContinuousHarm();
}

}  // namespace ferngrit
