/*
 * Reads the text table, keeping both language columns of a row side by side; rows stay in file
 * order and repeated IDs are not merged.
 */
#include "game/config/LanguageConfig.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<LanguageConfigs> ParseLanguageConfigs(const std::string& text) {
    auto rows =
        ReadWrappedRows<LanguageConfig>(text, "language", [](const fg::FieldReader& r, LanguageConfig& c) {
            r.Get("ID", c.ID);
            r.Get("Chinese", c.Chinese);
            r.Get("English", c.English);
        });
    if (!rows) return std::nullopt;
    return LanguageConfigs{std::move(*rows)};
}

}  // namespace ferngrit
