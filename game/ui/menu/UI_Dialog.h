#pragma once
// A screen with a panel, a title and a close button ("closeButton") that closes it; with
// "backToMenuPopup" it then asks the main menu to show its skin popup again.
//
// Template fields: those of UIBase, "backToMenuPopup" (default false).
#include "game/ui/UIBase.h"

namespace fg {
class Button;
}

namespace ferngrit {

class UI_Dialog : public UIBase {
  public:
    void Read(const fg::FieldReader& reader) override;
    void Init() override;

    fg::Button* closeButton = nullptr;
    bool backToMenuPopup = false;

  protected:
    virtual void CloseOnClick();
};

}  // namespace ferngrit
