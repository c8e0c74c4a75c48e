#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferngrit {

enum class Language : int { EN = 0, CN = 1 };

inline std::optional<Language> LanguageFromName(std::string_view name) {
    if (name == "EN" || name == "en") return Language::EN;
    if (name == "CN" || name == "cn") return Language::CN;
    return std::nullopt;
}

// The game's language for a list of locales, most preferred first ("zh_CN", "en_US", "de"): the first
// Chinese or English one decides (any Chinese script or region reads the Chinese texts); nothing when no
// locale is either.
inline std::optional<Language> LanguageFromLocales(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        std::string_view lang = std::string_view(locale).substr(0, locale.find_first_of("_-."));
        if (lang == "zh" || lang == "ZH") return Language::CN;
        if (lang == "en" || lang == "EN") return Language::EN;
    }
    return std::nullopt;
}

}  // namespace ferngrit
