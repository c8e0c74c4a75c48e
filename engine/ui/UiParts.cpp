/*
 * Sorts an object's components into typed slots by dynamic cast, so that later readers need no
 * casts of their own. The pointers are borrowed from the object, and a rescan replaces them all.
 */
#include "engine/ui/UiParts.h"

#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"

namespace fg {

void UiParts::Refresh(const GameObject& o) {
    // The initial count is the largest size_t, so the first call scans even an object that has no
    // components.
    if (scannedCount == o.ComponentCount()) return;
    *this = UiParts{};
    // Set after the reset, which puts the count back to its initial value; otherwise every call
    // would scan again.
    scannedCount = o.ComponentCount();
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        // Graphics and sprites are all collected, while the other slots keep the first match.
        if (auto* g = dynamic_cast<Graphic*>(c))
            graphics.push_back(g);
        else if (auto* sr = dynamic_cast<SpriteRenderer*>(c))
            sprites.push_back(sr);
        else if (auto* r = dynamic_cast<RectTransform*>(c); r && !rect)
            rect = r;
        else if (auto* v = dynamic_cast<Canvas*>(c); v && !canvas)
            canvas = v;
        else if (auto* l = dynamic_cast<LayoutGroup*>(c); l && !group)
            group = l;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(c); f && !fitter)
            fitter = f;
        else if (auto* s = dynamic_cast<ScrollRect*>(c); s && !scroll)
            scroll = s;
        else if (auto* m = dynamic_cast<RectMask*>(c); m && !mask)
            mask = m;
        else if (auto* a = dynamic_cast<SafeArea*>(c); a && !safeArea)
            safeArea = a;
    }
}

}  // namespace fg
