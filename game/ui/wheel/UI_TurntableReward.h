#pragma once
// The pop-up after a spin: one cell per reward won (icon and "x" count), the others hidden; continue
// closes it. The wheel sets showRewards before it opens.
//
// Widgets by field name: root (its children are the cells, each with a UI_TurntableItem), continueButton.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

namespace fg {
class Button;
class GameObject;
}  // namespace fg

namespace ferngrit {

class TurntableService;
class UI_TurntableItem;

class UI_TurntableReward : public UIBase {
    FG_COMPONENT(UI_TurntableReward)
  public:
    void Init() override;
    void OnOpen() override;

    fg::GameObject* root = nullptr;
    fg::Button* continueButton = nullptr;
    std::vector<std::string> showRewards;
    std::vector<UI_TurntableItem*> items;
    TurntableService* turntableService = nullptr;
};

}  // namespace ferngrit
