/*
 * Parses table text and turns the parser's discarded marker into nullopt; valid JSON of any shape
 * passes, so callers check the shape themselves.
 */
#include "game/config/ContentTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"
#include "engine/platform/Log.h"

namespace ferngrit {

std::optional<nlohmann::json> ParseTableJson(const std::string& text, const std::string& table) {
    auto j = fg::ParseJson(text, table);
    if (j.is_discarded()) {
        fg::log::Error("{}: not valid JSON", table);
        return std::nullopt;
    }
    return j;
}

}  // namespace ferngrit
