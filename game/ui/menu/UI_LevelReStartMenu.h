#pragma once
// Opened from the menu once every level is won: play again from level 1 with an empty level backpack,
// or go back to the menu. Widgets by field name: reStartButton, backButton.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class UI_LevelReStartMenu : public UIBase {
    FG_COMPONENT(UI_LevelReStartMenu)
  public:
    void Init() override;

    fg::Button* reStartButton = nullptr;
    fg::Button* backButton = nullptr;

  private:
    void ReStartOnClick();
    void BackOnClick();
};

}  // namespace ferngrit
