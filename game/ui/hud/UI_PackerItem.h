#pragma once
// One backpack slot: its background when it holds an item, the item's icon and its count.
// Children by name: "bgObject", "icon", "countText".
#include <memory>

#include "engine/core/Component.h"
#include "game/progress/UserData.h"

namespace fg {
class GameObject;
class Image;
class Text;
}  // namespace fg

namespace ferngrit {

struct HudLinks;

class UI_PackerItem : public fg::Component {
    FG_COMPONENT(UI_PackerItem)
  public:
    void Init(int slotId, std::shared_ptr<HudLinks> hudLinks);
    void OnUpdate(const ItemData& data);
    bool HoldsItem() const { return itemData.HasData(); }

    int id = 0;
    fg::GameObject* bgObject = nullptr;
    fg::Image* icon = nullptr;
    fg::Text* countText = nullptr;
    ItemData itemData;

  private:
    std::shared_ptr<HudLinks> links_;
};

}  // namespace ferngrit
