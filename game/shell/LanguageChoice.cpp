/*
 * Picks the run's language by trying sources in order, returning early when a system locale
 * matches.
 */
#include "game/shell/LanguageChoice.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace ferngrit {

LanguageChoice ChooseLanguage(const fg::Settings& settings) {
    LanguageChoice choice;
    if (!settings.Given("language")) {
        if (auto l = LanguageFromLocales(fg::platform::PreferredLocales())) {
            choice.language = *l;
            choice.fromSystem = true;
            return choice;
        }
    }
    // Covers given and default values alike; an unknown name leaves EN.
    if (auto l = LanguageFromName(settings.GetString("language"))) choice.language = *l;
    return choice;
}

}  // namespace ferngrit
