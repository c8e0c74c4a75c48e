/*
 * Derives a component's scene and active state from its owner, and copes with having none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace fg {

Scene* Component::scene() const {
    return owner_ ? owner_->scene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    bool before = IsActiveAndEnabled();
    enabled_ = enabled;
    bool after = IsActiveAndEnabled();
    // On an inactive object the flag changes silently, as the combined state stays false.
    if (before != after && awake_) OnActiveChanged(after);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace fg
