#include "game/world/Block_Harm.h"

#include "engine/core/Collision.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/creatures/OrganismBase.h"

namespace ferngrit {

void ReadLayerMask(const fg::FieldReader& r, const char* name, fg::LayerMask& out) {
    const nlohmann::json* raw = r.Raw(name);
    if (raw == nullptr) return;
    if (raw->is_number_integer()) {
        out = static_cast<fg::LayerMask>(raw->get<int64_t>());
        return;
    }
    if (!raw->is_array()) {
        r.Fail(name, "expected a mask or a list of layer names");
        return;
    }
    fg::LayerMask mask = 0;
    for (const auto& n : *raw) {
        int layer = n.is_string() ? fg::Layers::NameToLayer(n.get<std::string>()) : -1;
        if (layer < 0) {
            r.Fail(name, "unknown layer name");
            continue;
        }
        mask |= fg::Layers::Bit(layer);
    }
    out = mask;
}

void Block_Harm::Read(const fg::FieldReader& r) {
    BaseBlock::Read(r);
    r.Get("harmPower", harmPower);
    r.Get("repelPower", repelPower);
    ReadLayerMask(r, "harmLayer", harmLayer);
}

void Block_Harm::OnCollisionEnter(const fg::Collision& c) {
    if (c.other == nullptr || (fg::Layers::Bit(c.other->layer()) & harmLayer) == 0) return;
    if (auto* organism = c.other->GetComponentInParent<OrganismBase>()) organism->ContinuousHarm(this);
}

void Block_Harm::OnCollisionExit(const fg::Collision& c) {
    if (c.other == nullptr || (fg::Layers::Bit(c.other->layer()) & harmLayer) == 0) return;
    if (auto* organism = c.other->GetComponentInParent<OrganismBase>()) organism->StopContinuousHarm();
}

}  // namespace ferngrit
