#pragma once
// The continue-or-back question asked before a new sandbox world replaces the saved one. Continue runs
// the stored callback once and closes; back closes and lets the main menu show its skin popup again.
// Opening hides the menu's popup; closing forgets the callback.
#include <functional>

#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class UI_Confirm : public UIBase {
    FG_COMPONENT(UI_Confirm)
  public:
    void Init() override;
    void OnOpen() override;
    void OnClose() override;

    void SetConfirmInfo(std::function<void()> callBack, bool closeOver);

    fg::Button* continueButton = nullptr;
    fg::Button* backButton = nullptr;
    std::function<void()> continueCallBack;
    bool isCloseOver = false;

  private:
    void ContinueOnClick();
    void BackOnClick();
};

}  // namespace ferngrit
