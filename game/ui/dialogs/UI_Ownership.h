#pragma once
// The hidden ownership notice: the game's ownership text, stored enciphered in the settings
// ("ownership_ciphertext", deciphered with "cipher_key"), shown for 3 seconds. It does not open while a
// level or sandbox world is played, nor when the key or text is missing or does not decipher (one log
// line says which).
//
// Widgets by field name: ownershipText.
#include "engine/rx/Subscription.h"
#include "game/ui/UIBase.h"

namespace fg {
class Text;
}

namespace ferngrit {

class UI_Ownership : public UIBase {
    FG_COMPONENT(UI_Ownership)
  public:
    static constexpr double kShowSeconds = 3;

    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override { closeTimer.Dispose(); }

    fg::Text* ownershipText = nullptr;
    fg::Subscription closeTimer;
};

}  // namespace ferngrit
