/*
 * Holds one pending action while the player decides. The opener supplies it through SetConfirmInfo
 * after the window opens; the continue button takes it out and runs it, while the back button
 * closes the window, which discards it.
 */
#include "game/ui/menu/UI_Confirm.h"

#include "engine/ui/Button.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/UI_Menu.h"

namespace ferngrit {

void UI_Confirm::Init() {
    UIBase::Init();
    continueButton = screens::Widget<fg::Button>(gameObject(), "continueButton");
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    if (continueButton) continueButton->onClick.AddListener([this] { ContinueOnClick(); });
    if (backButton) backButton->onClick.AddListener([this] { BackOnClick(); });
}

void UI_Confirm::OnOpen() {
    UIBase::OnOpen();
    if (uIManager)
        if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->CloseSkinPopup();
}

void UI_Confirm::OnClose() {
    UIBase::OnClose();
    continueCallBack = nullptr;
}

void UI_Confirm::SetConfirmInfo(std::function<void()> callBack, bool closeOver) {
    continueCallBack = std::move(callBack);
    isCloseOver = closeOver;
}

// The callback is moved to a local first, so a second press finds nothing to run and clearing the
// member in OnClose cannot destroy the function while it runs. Nulling the member is needed
// because a moved-from std::function has an unspecified state.
void UI_Confirm::ContinueOnClick() {
    auto callBack = std::move(continueCallBack);
    continueCallBack = nullptr;
    if (callBack) callBack();
    if (uIManager) uIManager->CloseWindows<UI_Confirm>();
}

void UI_Confirm::BackOnClick() {
    if (!uIManager) return;
    uIManager->CloseWindows<UI_Confirm>();
    if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
}

}  // namespace ferngrit
