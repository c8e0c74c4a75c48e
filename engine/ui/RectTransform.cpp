#include "engine/ui/RectTransform.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace fg {

void RectTransform::Read(const FieldReader& r) {
    Vec2 anchor;
    if (r.Get("anchor", anchor)) anchorMin_ = anchorMax_ = anchor;
    r.Get("anchorMin", anchorMin_);
    r.Get("anchorMax", anchorMax_);
    r.Get("pivot", pivot_);
    r.Get("anchoredPosition", anchoredPosition_);
    r.Get("sizeDelta", sizeDelta_);
    Vec2 v;
    if (r.Get("offsetMin", v)) SetOffsetMin(v);
    if (r.Get("offsetMax", v)) SetOffsetMax(v);
}

void RectTransform::Awake() {
    // A copy of a laid-out widget starts from its own fields, not from the original's layout.
    canvas_ = nullptr;
    stale_.reset();
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) c->MarkStale();
}

void RectTransform::OnDestroy() {
    MarkStale();
}
void RectTransform::OnActiveChanged(bool) {
    // A rectangle that was never laid out (inactive at every layout so far) has no canvas to tell yet:
    // find it, so that the next hit test lays the rectangle out.
    if (stale_.expired()) {
        if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) c->MarkStale();
        return;
    }
    MarkStale();
}
void RectTransform::OnTransformChanged() {
    MarkStale();
}

void RectTransform::MarkStale() const {
    if (auto s = stale_.lock()) {
        *s = true;
    } else if (canvas_ != nullptr) {
        canvas_->MarkStale();
    } else if (gameObject() != nullptr) {
        // Never laid out (say, inactive until now): its canvas is found by walking up.
        if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) c->MarkStale();
    }
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    MarkStale();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    MarkStale();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkStale();
}

void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    MarkStale();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    hasWrittenLocal_ = false;  // this wins over a local position set earlier in the frame
    MarkStale();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    MarkStale();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchoredPosition_ += Vec2::Scale(d, Vec2{1, 1} - pivot_);
    hasWrittenLocal_ = false;
    MarkStale();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += Vec2::Scale(d, pivot_);
    hasWrittenLocal_ = false;
    MarkStale();
}

UiRect RectTransform::CanvasRect() const {
    return Bounds(toCanvas_, rect_);
}

UiRect RectTransform::ScreenRect() const {
    UiRect r = CanvasRect();
    return {r.x * screenScale_, r.y * screenScale_, r.width * screenScale_, r.height * screenScale_};
}

Vec2 RectTransform::ScreenCenter() const {
    return toCanvas_.Apply(rect_.Center()) * screenScale_;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return toCanvas_.Inverse().Apply(screen / (screenScale_ > 0 ? screenScale_ : 1.0f));
}

}  // namespace fg
