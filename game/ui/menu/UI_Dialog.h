#pragma once
// A screen with a panel, a title and a close button ("closeButton") that closes it; with
// "backToMenuPopup" it then asks the main menu to show its skin popup again. The base of the screens
// that only open and close for now.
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

#define FG_DIALOG_SCREEN(Type)      \
    class Type : public UI_Dialog { \
        FG_COMPONENT(Type)          \
    };

FG_DIALOG_SCREEN(UI_SkinMenu)
FG_DIALOG_SCREEN(UI_HelpMenu)
FG_DIALOG_SCREEN(UI_Turntable)
FG_DIALOG_SCREEN(UI_DebugMenu)
FG_DIALOG_SCREEN(UI_GoldNotEnough)
FG_DIALOG_SCREEN(UI_GiftMenu)
FG_DIALOG_SCREEN(UI_LevelTreasureMenu)

#undef FG_DIALOG_SCREEN

}  // namespace ferngrit
