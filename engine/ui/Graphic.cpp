/*
 * Tells the canvas when a graphic appears, goes or changes its hit setting, through a shared flag
 * while that lives, else by searching the parents.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace fg {

void Graphic::ReadGraphic(const FieldReader& r) {
    r.Get("color", color_);
    r.Get("raycastTarget", raycastTarget_);
}

void Graphic::Awake() {
    // Drops any flag held from before, so the canvas is looked up afresh.
    stale_.reset();
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) c->MarkStale();
}

void Graphic::OnDestroy() {
    MarkStale();
}
void Graphic::OnActiveChanged(bool) {
    MarkStale();
}

void Graphic::SetRaycastTarget(bool on) {
    raycastTarget_ = on;
    MarkStale();
}

void Graphic::MarkStale() const {
    if (auto s = stale_.lock()) {
        *s = true;
    } else if (gameObject() != nullptr) {
        if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) c->MarkStale();
    }
}

}  // namespace fg
