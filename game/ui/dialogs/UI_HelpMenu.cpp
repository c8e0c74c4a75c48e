/*
 * Wires the back button: while the page is open, it closes the page first and then, if the main
 * menu exists, asks it for the skin popup.
 */
#include "game/ui/dialogs/UI_HelpMenu.h"

#include "engine/ui/Button.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/UI_Menu.h"

namespace ferngrit {

void UI_HelpMenu::Init() {
    UIBase::Init();
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    if (backButton)
        backButton->onClick.AddListener([this] {
            if (!isOpening || !uIManager) return;
            CloseWindows(ClassName());
            if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
        });
}

}  // namespace ferngrit
