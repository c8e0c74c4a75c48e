#pragma once
// A widget's rectangle, placed in its parent's rectangle by anchors (fractions of the parent), a pivot
// (fraction of its own size), an anchored position (pivot from the anchor point) and a size delta (size
// beyond the anchors' span). Units are canvas units; the canvas scales them to pixels.
//
// The canvas computes the rectangles when it lays out; the computed getters give the last layout. The
// object's local position is kept equal to the pivot's offset from the parent's pivot, so code (and
// tweens) that move a widget's local position move the widget; its local scale and rotation apply
// about the pivot. A template's object "position" is not used for widgets: "anchoredPosition" places them.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiTypes.h"

namespace fg {

class Canvas;

class RectTransform : public Component {
    FG_COMPONENT(RectTransform)
  public:
    // Template fields: "anchorMin", "anchorMax", "anchor" (both), "pivot", "anchoredPosition", "sizeDelta",
    // "offsetMin", "offsetMax" (each [x, y]).
    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool active) override;
    void OnTransformChanged() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Corners relative to the anchors: bottom-left and top-right.
    Vec2 offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
    Vec2 offsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Last layout: the rectangle relative to the pivot, in canvas units (unscaled, unrotated).
    UiRect Rect() const { return rect_; }
    // Last layout: bounds in canvas units from the canvas's bottom-left corner.
    UiRect CanvasRect() const;
    // Last layout: bounds in screen pixels, origin at the bottom-left.
    UiRect ScreenRect() const;
    // The centre of the rectangle in screen pixels, origin at the bottom-left.
    Vec2 ScreenCenter() const;
    // A screen point (bottom-left origin) in the space of Rect().
    Vec2 ScreenToLocal(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }
    // Local space of Rect() to canvas units from the canvas's bottom-left.
    const Affine& LocalToCanvas() const { return toCanvas_; }
    // Output pixels per canvas unit at the last layout.
    float PixelsPerUnit() const { return screenScale_; }
    // The canvas of the last layout, or null before the first.
    Canvas* canvas() const { return canvas_; }
    bool HasLayout() const { return canvas_ != nullptr; }

    // Asks the canvas to lay out again before it is next drawn or hit.
    void MarkStale() const;

  private:
    friend class Canvas;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};

    // Written by the canvas.
    UiRect rect_;
    Affine toCanvas_;
    float screenScale_ = 1;  // pixels per canvas unit
    Canvas* canvas_ = nullptr;
    std::weak_ptr<bool> stale_;
    Vec2 writtenLocal_;  // the local position the last layout gave the object
    bool hasWrittenLocal_ = false;
    Fresh<UiParts> parts_;
};

}  // namespace fg
