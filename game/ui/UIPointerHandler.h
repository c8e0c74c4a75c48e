#pragma once
// Press and release callbacks for a widget: a press calls downCallBack, its release upCallBack, each
// only when set.
#include "engine/ui/PointerTarget.h"
#include "game/shell/CallBack.h"

namespace ferngrit {

class UIPointerHandler : public fg::PointerTarget {
    FG_COMPONENT(UIPointerHandler)
  public:
    void OnPointerDown(const fg::PointerEventData&) override {
        if (downCallBack) downCallBack();
    }
    void OnPointerUp(const fg::PointerEventData&) override {
        if (upCallBack) upCallBack();
    }

    CallBack<> downCallBack;
    CallBack<> upCallBack;
};

}  // namespace ferngrit
