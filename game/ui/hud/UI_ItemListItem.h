#pragma once
// One slot of the quick bar: the item's icon and count, and the selection frame. A press selects it.
// Children by name: "itemButton" (this object's button when absent), "frame", "icon", "countText".
#include <memory>

#include "engine/core/Component.h"
#include "game/progress/UserData.h"

namespace fg {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace fg

namespace ferngrit {

struct HudLinks;

class UI_ItemListItem : public fg::Component {
    FG_COMPONENT(UI_ItemListItem)
  public:
    void Read(const fg::FieldReader& reader) override;

    void Init(int slotId, std::shared_ptr<HudLinks> hudLinks);
    void OnUpdate(const ItemData& data);
    void OnClick();
    bool HoldsItem() const { return itemData.HasData(); }

    int id = 0;
    fg::Button* itemButton = nullptr;
    fg::GameObject* frame = nullptr;
    fg::Image* icon = nullptr;
    fg::Text* countText = nullptr;
    bool isReplyClick = true;
    ItemData itemData;

  private:
    std::shared_ptr<HudLinks> links_;
    bool wired_ = false;
};

// The count a slot shows: empty for 0 or 1.
std::string SlotCountText(int count);

}  // namespace ferngrit
