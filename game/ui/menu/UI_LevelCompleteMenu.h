#pragma once
// Shown after the last level map is won: on to the sandbox, or back to the menu (the level advances
// either way, without a doubled reward). Widgets by field name: toSandBoxButton, backButton.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class UI_LevelCompleteMenu : public UIBase {
    FG_COMPONENT(UI_LevelCompleteMenu)
  public:
    void Init() override;

    fg::Button* toSandBoxButton = nullptr;
    fg::Button* backButton = nullptr;

  private:
    void BackOnClick();
};

}  // namespace ferngrit
