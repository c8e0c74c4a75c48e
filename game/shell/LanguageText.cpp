/*
 * Fills a text widget from the language table, once. Awake caches the widget, and the first Update
 * runs Start, which fills at once if the launcher has finished loading or else subscribes and
 * waits for the signal.
 */
#include "game/shell/LanguageText.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"

namespace ferngrit {

void LanguageText::Read(const fg::FieldReader& reader) {
    reader.Get("languageID", languageID);
}

void LanguageText::Awake() {
    text = gameObject()->GetComponent<fg::Text>();
}

void LanguageText::Start() {
    if (started_) return;
    // Set before the launcher check, so WantsUpdate turns false and a missing launcher is not
    // retried.
    started_ = true;
    GameLanuncher* launcher = GameLanuncher::Ins();
    if (!launcher) return;
    if (launcher->allProgramLoadDone) {
        Fill();
        return;
    }
    waiting_ = launcher->SubAsyncLoaded().Where([](const bool& v) { return v; }).Subscribe([this] {
        // Ends the wait on the first true value, so later signals do not fill the text again.
        waiting_.Dispose();
        Fill();
    });
}

void LanguageText::Fill() {
    GameLanuncher* launcher = GameLanuncher::Ins();
    auto* service = launcher ? launcher->GetService<LanguageService>() : nullptr;
    if (service && text) text->SetText(service->GetLanguage(languageID));
}

}  // namespace ferngrit
