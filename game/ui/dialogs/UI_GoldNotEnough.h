#pragma once
// The gold-shortage notice: closes itself 3 seconds after its latest opening.
#include "engine/rx/Subscription.h"
#include "game/ui/UIBase.h"

namespace ferngrit {

class UI_GoldNotEnough : public UIBase {
    FG_COMPONENT(UI_GoldNotEnough)
  public:
    static constexpr double kShowSeconds = 3;

    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override { closeTimer.Dispose(); }

    fg::Subscription closeTimer;
};

}  // namespace ferngrit
