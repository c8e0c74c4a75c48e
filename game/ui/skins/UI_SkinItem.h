#pragma once
// One cell of the skin screen: the skin's icon, and marks shown when it is locked, selected on the screen
// or worn. A press selects it on its screen.
//
// Children by name: "icon" (Image), "selectButton" (Button; the cell itself when absent), "lockGroup",
// "selectGroup", "equipGroup".
#include "engine/core/Component.h"

namespace fg {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace fg

namespace ferngrit {

class UI_SkinMenu;

class UI_SkinItem : public fg::Component {
    FG_COMPONENT(UI_SkinItem)
  public:
    void Init(UI_SkinMenu* menu, int id);
    void OnUpdate(const fg::Sprite* sprite, bool selected, bool worn, bool locked);

    int itemID = 0;
    fg::Image* icon = nullptr;
    fg::Button* selectButton = nullptr;
    fg::GameObject* lockGroup = nullptr;
    fg::GameObject* selectGroup = nullptr;
    fg::GameObject* equipGroup = nullptr;
    UI_SkinMenu* skinMenu = nullptr;
};

}  // namespace ferngrit
