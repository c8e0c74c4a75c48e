/*
 * Draws one inventory entry, caching its widgets in Init and redrawing them from a copied ItemData
 * in OnUpdate; presses and drags are handled by UI_Packer, which reads id and HoldsItem.
 */
#include "game/ui/hud/UI_PackerItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/UI_ItemListItem.h"

namespace ferngrit {

void UI_PackerItem::Init(int slotId, std::shared_ptr<HudLinks> hudLinks) {
    id = slotId;
    links_ = std::move(hudLinks);
    bgObject = screens::Child(gameObject(), "bgObject");
    icon = screens::Widget<fg::Image>(gameObject(), "icon");
    countText = screens::Widget<fg::Text>(gameObject(), "countText");
}

void UI_PackerItem::OnUpdate(const ItemData& data) {
    itemData = data;
    bool holds = data.HasData();
    if (bgObject) bgObject->SetActive(holds);
    if (icon) {
        icon->SetSprite(holds && links_ && links_->itemSprite ? links_->itemSprite(data.id) : nullptr);
        // An empty slot gets alpha 0. Setting the colour on every update also undoes the faint
        // tint UI_Packer gives a picked slot.
        icon->SetColor(holds ? fg::Color::White() : fg::Color{1, 1, 1, 0});
    }
    if (countText) countText->SetText(holds ? SlotCountText(data.count) : std::string());
}

}  // namespace ferngrit
