#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace fg {
namespace {

// How far `inner` must move (along one axis) to sit inside `outer`, or to align its start with the
// outer's start when it is the smaller one. `lo`/`hi` are the two edges; `fromHigh` keeps the high
// edge aligned for short content (a vertical list starts at the top).
float Correction(float innerLo, float innerHi, float outerLo, float outerHi, bool fromHigh) {
    if (innerHi - innerLo <= outerHi - outerLo) return fromHigh ? outerHi - innerHi : outerLo - innerLo;
    if (innerHi < outerHi) return outerHi - innerHi;
    if (innerLo > outerLo) return outerLo - innerLo;
    return 0;
}

}  // namespace

void ScrollRect::Read(const FieldReader& r) {
    r.Get("content", contentPath_);
    r.Get("viewport", viewportPath_);
    r.Get("vertical", vertical);
    r.Get("horizontal", horizontal);
    r.Get("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::content() const {
    GameObject* c = contentPath_.empty() ? nullptr : gameObject()->Find(contentPath_);
    if (c == nullptr) c = gameObject()->Find("Content");
    return c ? c->GetComponent<RectTransform>() : nullptr;
}

GameObject* ScrollRect::viewport() const {
    GameObject* v = viewportPath_.empty() ? nullptr : gameObject()->Find(viewportPath_);
    return v ? v : gameObject();
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content();
    auto* v = viewport()->GetComponent<RectTransform>();
    if (c == nullptr || v == nullptr) return 1;
    UiRect cr = c->CanvasRect(), vr = v->CanvasRect();
    float range = cr.height - vr.height;
    if (range <= 0) return 1;
    return std::clamp(1 - (cr.Max().y - vr.Max().y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* c = content();
    auto* v = viewport()->GetComponent<RectTransform>();
    if (c == nullptr || v == nullptr) return;
    UiRect cr = c->CanvasRect(), vr = v->CanvasRect();
    float range = std::max(0.0f, cr.height - vr.height);
    float wantTop = vr.Max().y + (1 - std::clamp(value, 0.0f, 1.0f)) * range;
    c->SetAnchoredPosition(c->anchoredPosition() + Vec2{0, wantTop - cr.Max().y});
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (RectTransform* c = content()) dragStartContent_ = c->anchoredPosition();
    dragStartPointer_ = e.pressPosition;  // the content follows the finger from where it pressed
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content();
    if (c == nullptr) return;
    float ppu = c->PixelsPerUnit() > 0 ? c->PixelsPerUnit() : 1.0f;
    Vec2 moved = (e.position - dragStartPointer_) / ppu;
    Vec2 pos = c->anchoredPosition();
    if (horizontal) pos.x = dragStartContent_.x + moved.x;
    if (vertical) pos.y = dragStartContent_.y + moved.y;
    c->SetAnchoredPosition(pos);
}

bool ScrollRect::OnScroll(float steps) {
    RectTransform* c = content();
    if (c == nullptr || !vertical) return false;
    // Wheel away from the user shows what is above: the content moves down.
    c->SetAnchoredPosition(c->anchoredPosition() - Vec2{0, steps * scrollSensitivity});
    return true;
}

bool ScrollRect::Clamp() {
    RectTransform* c = content();
    auto* v = viewport()->GetComponent<RectTransform>();
    if (c == nullptr || v == nullptr || !c->HasLayout() || !v->HasLayout()) return false;
    UiRect cr = c->CanvasRect(), vr = v->CanvasRect();
    Vec2 fix;
    if (vertical) fix.y = Correction(cr.y, cr.Max().y, vr.y, vr.Max().y, true);
    if (horizontal) fix.x = Correction(cr.x, cr.Max().x, vr.x, vr.Max().x, false);
    if (std::abs(fix.x) < 0.01f && std::abs(fix.y) < 0.01f) return false;
    c->SetAnchoredPosition(c->anchoredPosition() + fix);
    return true;
}

}  // namespace fg
