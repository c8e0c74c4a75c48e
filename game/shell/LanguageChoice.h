#pragma once
// The language of the run: the one the player chose (the `language` setting from the settings file, the
// environment or --lang), else the system's preferred locales when one is Chinese or English, else the
// setting's default.
#include "game/shell/Language.h"

namespace fg {
class Settings;
}

namespace ferngrit {

struct LanguageChoice {
    Language language = Language::EN;
    bool fromSystem = false;  // taken from the system's locales
};

LanguageChoice ChooseLanguage(const fg::Settings& settings);

}  // namespace ferngrit
