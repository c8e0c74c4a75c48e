#pragma once
// A scroll view: dragging inside it moves its content, kept within the viewport; what lies outside the
// viewport is clipped. The wheel scrolls it too. Buttons in the content still take taps; a drag past the
// threshold scrolls and cancels their press. The content's parents are taken as unscaled.
//   "content" (path from this object, default "Viewport/Content"), "viewport" (path, default "Viewport";
//   "" or missing: this object), "vertical" (default true), "horizontal" (default false),
//   "scrollSensitivity" (canvas units per wheel step, default 40).
#include <string>

#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiTypes.h"

namespace fg {

class GameObject;
class RectTransform;

class ScrollRect : public PointerTarget {
    FG_COMPONENT(ScrollRect)
  public:
    void Read(const FieldReader& r) override;

    RectTransform* content() const;
    GameObject* viewport() const;  // this object when none is named or found

    bool vertical = true;
    bool horizontal = false;
    float scrollSensitivity = 40;

    // 1 shows the top of the content, 0 its bottom (from the last layout).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    bool TakesPress() const override { return false; }
    bool TakesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool OnScroll(float steps) override;

    // After a layout: moves the content back inside the viewport. True when it moved it.
    bool Clamp();

  private:
    std::string contentPath_ = "Viewport/Content";
    std::string viewportPath_ = "Viewport";
    Vec2 dragStartContent_;
    Vec2 dragStartPointer_;
};

}  // namespace fg
