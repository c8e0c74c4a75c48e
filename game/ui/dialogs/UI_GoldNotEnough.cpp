/*
 * Starts a fresh kShowSeconds timer at each opening and drops the old one first, so an earlier
 * opening's timer cannot cut the new one short.
 */
#include "game/ui/dialogs/UI_GoldNotEnough.h"

#include "engine/rx/Scheduler.h"
#include "game/shell/GameContext.h"
#include "game/ui/menu/ScreenPeers.h"

namespace ferngrit {

void UI_GoldNotEnough::OnOpen() {
    UIBase::OnOpen();
    closeTimer.Dispose();
    GameContext* c = screens::Context();
    if (c && c->scheduler)
        closeTimer = c->scheduler->Timer(kShowSeconds).Subscribe([this] { CloseWindows(ClassName()); });
}

void UI_GoldNotEnough::OnClose() {
    UIBase::OnClose();
    closeTimer.Dispose();
}

}  // namespace ferngrit
