/*
 * Shows one entry of the item list as an icon, a count and a selection frame, and turns a press
 * into bus events. Init caches the child widgets and must run first, since the later methods work
 * on those pointers. OnUpdate then redraws from a copy of the entry, while OnClick changes nothing
 * here and leaves the frame to the next OnUpdate.
 */
#include "game/ui/hud/UI_ItemListItem.h"

#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/hud/HudLinks.h"

namespace ferngrit {

// Negative counts come out empty too: 1 gives "", 2 gives "2".
std::string SlotCountText(int count) {
    return count >= 2 ? std::to_string(count) : std::string();
}

void UI_ItemListItem::Read(const fg::FieldReader& reader) {
    reader.Get("isReplyClick", isReplyClick);
}

void UI_ItemListItem::Init(int slotId, std::shared_ptr<HudLinks> hudLinks) {
    id = slotId;
    links_ = std::move(hudLinks);
    fg::GameObject* self = gameObject();
    fg::GameObject* button = self->FindDeep("itemButton");
    itemButton = (button ? button : self)->GetComponent<fg::Button>();
    frame = self->FindDeep("frame");
    fg::GameObject* i = self->FindDeep("icon");
    icon = i ? i->GetComponent<fg::Image>() : nullptr;
    fg::GameObject* t = self->FindDeep("countText");
    countText = t ? t->GetComponent<fg::Text>() : nullptr;
    // Init may run again with a new id or links, but a second listener would send every event
    // twice. OnClick reads id at press time, so the one listener stays correct.
    if (itemButton && !wired_) {
        itemButton->onClick.AddListener([this](const fg::Unit&) { OnClick(); });
        wired_ = true;
    }
}

void UI_ItemListItem::OnUpdate(const ItemData& data) {
    itemData = data;
    if (data.HasData()) {
        if (icon) {
            icon->SetSprite(links_ && links_->itemSprite ? links_->itemSprite(data.id) : nullptr);
            icon->SetColor(fg::Color::White());
        }
        if (countText) countText->SetText(SlotCountText(data.count));
    } else {
        if (icon) {
            icon->SetSprite(static_cast<const fg::Sprite*>(nullptr));
            // Alpha 0 hides the image of an empty slot; the white set for a held item brings it
            // back.
            icon->SetColor(fg::Color{1, 1, 1, 0});
        }
        if (countText) countText->SetText("");
    }
    UserDataService* user = links_ ? links_->userDataService : nullptr;
    // The selection is compared with the slot number, not with data.id, so the frame stays on its
    // slot when the items move.
    if (frame) frame->SetActive(user && user->GetCurrentSelectItemID() == id);
}

void UI_ItemListItem::OnClick() {
    // With isReplyClick off in the template, the slot only displays and a press sends nothing.
    if (!isReplyClick) return;
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, id);
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
}

}  // namespace ferngrit
