/*
 * Deciphers the ownership text from the settings and shows it for kShowSeconds. All the work is in
 * OnOpen, which returns early while a level is played, without logging, and logs one error when a
 * setting is empty or deciphering fails.
 */
#include "game/ui/dialogs/UI_Ownership.h"

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Text.h"
#include "game/flow/GameService.h"
#include "game/shell/GameContext.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/dialogs/SEncryption.h"
#include "game/ui/menu/ScreenPeers.h"

namespace ferngrit {

void UI_Ownership::Init() {
    UIBase::Init();
    ownershipText = screens::Widget<fg::Text>(gameObject(), "ownershipText");
}

void UI_Ownership::OnOpen() {
    auto* game = screens::Service<GameService>();
    if (game && game->IsProcessing()) return;
    GameContext* c = screens::Context();
    fg::Settings* settings = c ? c->settings : nullptr;
    std::string key = settings ? settings->GetString("cipher_key") : std::string();
    std::string text = settings ? settings->GetString("ownership_ciphertext") : std::string();
    if (key.empty() || text.empty()) {
        fg::log::Error(
            "UI_Ownership: cipher_key or ownership_ciphertext is not set; the notice is not shown");
        return;
    }
    auto plain = SEncryption(key).DecryptString(text);
    if (!plain) {
        fg::log::Error(
            "UI_Ownership: the ownership text does not decipher with cipher_key; the notice is not "
            "shown");
        return;
    }
    // The base opening runs only after every check has passed and the text is ready, so a refused
    // opening leaves the label and the timer untouched.
    UIBase::OnOpen();
    if (ownershipText) ownershipText->SetText(*plain);
    closeTimer.Dispose();
    if (c && c->scheduler)
        closeTimer = c->scheduler->Timer(kShowSeconds).Subscribe([this] { CloseWindows(ClassName()); });
}

void UI_Ownership::OnClose() {
    UIBase::OnClose();
    closeTimer.Dispose();
}

}  // namespace ferngrit
