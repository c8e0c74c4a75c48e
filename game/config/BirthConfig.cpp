/*
 * Reads the birth table, whose root is the row array itself, so it calls ReadTableRows directly
 * and needs no wrapper object; an empty array gives an empty list.
 */
#include "game/config/BirthConfig.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<std::vector<BirthConfig>> ParseBirthConfigs(const std::string& text) {
    auto j = ParseTableJson(text, "BirthConfig");
    if (!j) return std::nullopt;
    return ReadTableRows<BirthConfig>(*j, "BirthConfig", [](const fg::FieldReader& f, BirthConfig& r) {
        f.Get("type", r.type);
        f.Get("birthInterval", r.birthInterval);
        f.Get("birthChance", r.birthChance);
    });
}

}  // namespace ferngrit
