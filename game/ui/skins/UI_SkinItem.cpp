/*
 * Ties one cell to its menu: Init finds the widgets and makes a press report the cell's id, and
 * OnUpdate shows the sprite and flags it is given. The cell decides nothing about ownership
 * itself.
 */
#include "game/ui/skins/UI_SkinItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/skins/UI_SkinMenu.h"

namespace ferngrit {

void UI_SkinItem::Init(UI_SkinMenu* menu, int id) {
    skinMenu = menu;
    itemID = id;
    fg::GameObject* self = gameObject();
    icon = screens::Widget<fg::Image>(self, "icon");
    fg::GameObject* button = screens::Child(self, "selectButton", true);
    // The cell's own object may have no Button either; then no listener is added.
    selectButton = (button ? button : self)->GetComponent<fg::Button>();
    lockGroup = screens::Child(self, "lockGroup");
    selectGroup = screens::Child(self, "selectGroup");
    equipGroup = screens::Child(self, "equipGroup");
    if (selectButton)
        selectButton->onClick.AddListener([this] {
            // Both fields are read at the press, so a later change of itemID takes effect.
            if (skinMenu) skinMenu->UpdateSkinItemSelect(itemID);
        });
}

void UI_SkinItem::OnUpdate(const fg::Sprite* sprite, bool selected, bool worn, bool locked) {
    if (icon) {
        icon->SetSprite(sprite);
        // A locked skin shows its icon dimmed behind the lock.
        icon->SetColor(locked ? fg::Color{0.55f, 0.55f, 0.6f, 1} : fg::Color{1, 1, 1, 1});
    }
    // The marks are independent: a worn skin that is also selected shows two.
    if (lockGroup) lockGroup->SetActive(locked);
    if (selectGroup) selectGroup->SetActive(selected);
    if (equipGroup) equipGroup->SetActive(worn);
}

}  // namespace ferngrit
