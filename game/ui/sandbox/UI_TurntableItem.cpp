/*
 * Draws an item's picture and count into one cell. Read takes the two child paths, and each
 * OnUpdateItem first calls Bind, which turns the paths into component pointers.
 */
#include "game/ui/sandbox/UI_TurntableItem.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ferngrit {

void UI_TurntableItem::Read(const fg::FieldReader& reader) {
    reader.Get("icon", iconPath);
    reader.Get("countText", countTextPath);
}

void UI_TurntableItem::Bind() {
    // Once both are found the search is over; while either is missing, each update looks for both
    // again and logs what it lacks.
    if (icon && countText) return;
    fg::GameObject* i = gameObject()->Find(iconPath);
    fg::GameObject* c = gameObject()->Find(countTextPath);
    icon = i ? i->GetComponent<fg::Image>() : nullptr;
    countText = c ? c->GetComponent<fg::Text>() : nullptr;
    if (!icon) fg::log::Error("UI_TurntableItem {}: no image at {}", gameObject()->name(), iconPath);
    if (!countText) fg::log::Error("UI_TurntableItem {}: no text at {}", gameObject()->name(), countTextPath);
}

std::string UI_TurntableItem::CountLine(int count, bool showCount) {
    return showCount && count >= 2 ? "x" + std::to_string(count) : std::string();
}

void UI_TurntableItem::OnUpdateItem(const fg::Sprite* sprite, int count, bool showCount) {
    Bind();
    if (icon) {
        icon->SetSprite(sprite);
        // The size follows the sprite, so this comes after SetSprite; with no sprite the old size
        // stays.
        if (sprite) icon->SetNativeSize();
    }
    if (countText) countText->SetText(CountLine(count, showCount));
}

}  // namespace ferngrit
