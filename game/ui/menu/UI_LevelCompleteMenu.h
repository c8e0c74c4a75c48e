#pragma once
// Shown after the last level map is won: on to the sandbox, or back to the menu (the level advances
// either way, without a doubled reward). Shows the last game's time and the reward it pays. Widgets by
// field name: toSandBoxButton, backButton, timeText, goldCountText.
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Text;
}  // namespace fg

namespace ferngrit {

class UI_LevelCompleteMenu : public UIBase {
    FG_COMPONENT(UI_LevelCompleteMenu)
  public:
    void Init() override;
    void OnOpen() override;

    fg::Button* toSandBoxButton = nullptr;
    fg::Button* backButton = nullptr;
    fg::Text* timeText = nullptr;
    fg::Text* goldCountText = nullptr;

  private:
    void BackOnClick();
};

}  // namespace ferngrit
