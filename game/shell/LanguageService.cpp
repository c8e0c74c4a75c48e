/*
 * Loads the text table and answers lookups by id in the current language. Init takes the language
 * from the launcher and requests the table; the load callback refills the dictionary through
 * AddRows and then sets asyncLoadDone. Lookups before that point find whatever the dictionary held
 * already. The overloads with arguments look up the pattern first and then pass it through Format.
 */
#include "game/shell/LanguageService.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"

namespace ferngrit {

void LanguageService::Init() {
    asyncLoadDone = false;
    if (GameLanuncher::Ins()) currentLanguage = GameLanuncher::Ins()->language;
    if (!context || !context->assets) return;
    context->assets->LoadText("language", [this](const std::string& text) {
        languageConfigDic.clear();
        if (auto table = ParseLanguageConfigs(text)) AddRows(*table);
        // Set even when the table could not be parsed: the dictionary is then empty and lookups
        // give "".
        asyncLoadDone = true;
    });
}

void LanguageService::AddRows(const LanguageConfigs& table) {
    for (const LanguageConfig& row : table.configs) {
        // emplace leaves an existing entry alone, which is what makes the first row win.
        if (!languageConfigDic.emplace(row.ID, row).second)
            fg::log::Error("language: the text id \"{}\" occurs twice; the first row is used", row.ID);
    }
}

std::string LanguageService::GetLanguage(int id) const {
    // Ids are keyed as text, so 7 looks up "7"; a row written as "07" would not match.
    return GetLanguage(std::to_string(id));
}

std::string LanguageService::GetLanguage(const std::string& id) const {
    auto it = languageConfigDic.find(id);
    if (it == languageConfigDic.end()) return "";
    switch (currentLanguage) {
        case Language::CN:
            return it->second.Chinese;
        case Language::EN:
            return it->second.English;
    }
    return "";
}

std::string LanguageService::GetLanguage(int id, const std::vector<LanguageArg>& args) const {
    return Format(GetLanguage(id), args);
}

std::string LanguageService::GetLanguage(const std::string& id, const std::vector<LanguageArg>& args) const {
    return Format(GetLanguage(id), args);
}

std::string LanguageService::Format(const std::string& pattern, const std::vector<LanguageArg>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // Arguments are stored in order, so the first fills "{0}". The visit hands each one over as
    // its own type, which lets number format specs work.
    for (const LanguageArg& a : args) std::visit([&store](const auto& v) { store.push_back(v); }, a);
    try {
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error& e) {
        fg::log::Error("language: cannot format \"{}\" with {} argument(s): {}", pattern, args.size(),
                       e.what());
        return pattern;
    }
}

}  // namespace ferngrit
