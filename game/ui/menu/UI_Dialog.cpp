/*
 * Gives screens built on it a working close button: Read takes the popup option from the template,
 * Init wires the button, and CloseOnClick acts on both.
 */
#include "game/ui/menu/UI_Dialog.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/UI_Menu.h"

namespace ferngrit {

void UI_Dialog::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("backToMenuPopup", backToMenuPopup);
}

void UI_Dialog::Init() {
    UIBase::Init();
    closeButton = screens::Widget<fg::Button>(gameObject(), "closeButton");
    if (closeButton) closeButton->onClick.AddListener([this] { CloseOnClick(); });
}

// Closing by ClassName() instead of a fixed type lets a derived screen close under its own name.
void UI_Dialog::CloseOnClick() {
    if (!uIManager) return;
    uIManager->CloseWindows(ClassName());
    if (!backToMenuPopup) return;
    if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
}

}  // namespace ferngrit
