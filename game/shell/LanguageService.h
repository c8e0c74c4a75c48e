#pragma once
// The text table "language" and its lookups by text id, in the run's language, with "{0}" formatting.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "game/config/LanguageConfig.h"
#include "game/shell/Language.h"
#include "game/shell/ServiceBase.h"

namespace ferngrit {

using LanguageArg = std::variant<int64_t, double, std::string>;

class LanguageService : public ServiceBase {
    FG_SERVICE(LanguageService)
  public:
    void Init() override;

    std::string GetLanguage(int id) const;
    std::string GetLanguage(const std::string& id) const;
    std::string GetLanguage(int id, const std::vector<LanguageArg>& args) const;
    std::string GetLanguage(const std::string& id, const std::vector<LanguageArg>& args) const;

    // Fills "{0}", "{1}" ... of `pattern`; a pattern that names a missing argument or is malformed logs
    // and gives the pattern itself.
    static std::string Format(const std::string& pattern, const std::vector<LanguageArg>& args);

    void AddRows(const LanguageConfigs& table);

    std::map<std::string, LanguageConfig> languageConfigDic;
    Language currentLanguage = Language::EN;
};

}  // namespace ferngrit
