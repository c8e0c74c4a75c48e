#pragma once
// The text table "language": one row per text id, an English and a Chinese column.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct LanguageConfig {
    std::string ID;
    std::string Chinese;
    std::string English;
};

struct LanguageConfigs {
    std::vector<LanguageConfig> configs;
};

std::optional<LanguageConfigs> ParseLanguageConfigs(const std::string& text);

}  // namespace ferngrit
