#pragma once
// One reward cell: an item's icon and its count ("x5"; nothing for a single item).
//
// Template fields: "icon", "countText" (child paths; default "icon" and "countText").
#include <string>

#include "engine/core/Component.h"

namespace fg {
class Image;
class Text;
struct Sprite;
}  // namespace fg

namespace ferngrit {

class UI_TurntableItem : public fg::Component {
    FG_COMPONENT(UI_TurntableItem)
  public:
    void Read(const fg::FieldReader& reader) override;

    // Sets the icon at its native size; the count shows only when `showCount` and the count is 2 or more.
    void OnUpdateItem(const fg::Sprite* sprite, int count, bool showCount);
    static std::string CountLine(int count, bool showCount);

    int itemID = -1;
    fg::Image* icon = nullptr;
    fg::Text* countText = nullptr;

    std::string iconPath = "icon";
    std::string countTextPath = "countText";

  private:
    // Finds the icon and the count text (until both are found).
    void Bind();
};

}  // namespace ferngrit
