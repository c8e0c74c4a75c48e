#pragma once
// The help page: how to move, eat, craft and win. Its back button closes it and lets the main menu show
// its skin popup again.
//
// Widgets by field name: backButton.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class UI_HelpMenu : public UIBase {
    FG_COMPONENT(UI_HelpMenu)
  public:
    void Init() override;

    fg::Button* backButton = nullptr;
};

}  // namespace ferngrit
