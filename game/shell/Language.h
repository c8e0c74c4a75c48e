/*
 * Names the two text languages and reads one from its short code; a code that is not recognised
 * gives nullopt, leaving the fallback to the caller.
 */
#pragma once
#include <optional>
#include <string_view>

namespace ferngrit {

enum class Language : int { EN = 0, CN = 1 };

inline std::optional<Language> LanguageFromName(std::string_view name) {
    if (name == "EN" || name == "en") return Language::EN;
    if (name == "CN" || name == "cn") return Language::CN;
    return std::nullopt;
}

}  // namespace ferngrit
