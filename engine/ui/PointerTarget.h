#pragma once
// Base of the widgets that take pointer events from the canvas (buttons, toggles, text fields, pointer
// handlers, scroll views).
//
// A press goes to the nearest object, from the widget hit upwards, with a component that takes presses;
// every such component of that object hears it. A drag goes the same way to the nearest object with a
// component that takes drags, once the pointer moved past the drag threshold; when that is another object
// than the pressed one, the press is cancelled (it hears "up" and no click). A click is a press and a
// release on the same object.
//
// Pointers find widgets through their graphics: only an Image or Text with raycastTarget on takes a hit,
// so a button or a text field needs an Image of its own or under it (a clear one will do).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiEvent.h"

namespace fg {

class Input;

struct PointerEventData {
    int pointerId = -1;  // -1 the mouse, otherwise the finger id
    Vec2 position;       // screen pixels, bottom-left origin
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // since the pointer's last event
};

class PointerTarget : public Component {
  public:
    virtual bool TakesPress() const { return true; }
    virtual bool TakesDrag() const { return false; }
    // Takes the focus when pressed (text fields); keeps it until another press elsewhere or until
    // SelectedUpdate returns false.
    virtual bool TakesFocus() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // Mouse wheel steps over the widget, positive away from the user. Returns true when used.
    virtual bool OnScroll(float) { return false; }

    virtual void OnFocus(Input&) {}
    virtual void OnBlur(Input&) {}
    // Every frame while focused; false gives the focus up.
    virtual bool FocusedUpdate(Input&) { return true; }

    std::weak_ptr<void> Watch() const { return life_.Watch(); }

  private:
    LifeToken life_;
};

}  // namespace fg
