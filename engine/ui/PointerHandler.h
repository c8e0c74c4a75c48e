#pragma once
// Press and release (and, when listened to, drag) callbacks for widgets that are not buttons: the stick,
// the press-and-hold buttons. A press calls onPointerDown, its release onPointerUp, with the pointer's
// screen position and finger id. It takes drags only while something listens to a drag event.
#include "engine/ui/PointerTarget.h"

namespace fg {

class PointerHandler : public PointerTarget {
    FG_COMPONENT(PointerHandler)
  public:
    UiEvent<PointerEventData> onPointerDown;
    UiEvent<PointerEventData> onPointerUp;
    UiEvent<PointerEventData> onBeginDrag;
    UiEvent<PointerEventData> onDrag;
    UiEvent<PointerEventData> onEndDrag;

    bool TakesDrag() const override {
        return onBeginDrag.ListenerCount() + onDrag.ListenerCount() + onEndDrag.ListenerCount() > 0;
    }
    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace fg
