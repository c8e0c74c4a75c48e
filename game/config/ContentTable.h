#pragma once
// Shared reading steps of the content tables and asset records: JSON text in, plain rows out.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldReader.h"

namespace ferngrit {

// The text as JSON; text that is not JSON logs "<table>: not valid JSON" and gives nothing.
std::optional<nlohmann::json> ParseTableJson(const std::string& text, const std::string& table);

// Reads every element of `rows` (which must be an array of objects) with `read(fields, row)`.
// A non-array logs and gives nothing; a non-object element logs and is skipped.
template <typename Row, typename ReadFn>
std::optional<std::vector<Row>> ReadTableRows(const nlohmann::json& rows, const std::string& table,
                                              ReadFn read) {
    if (!rows.is_array()) {
        fg::FieldReader(rows, table).Fail("configs", "expected an array of rows");
        return std::nullopt;
    }
    std::vector<Row> out;
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string where = table + " row " + std::to_string(i);
        if (!rows[i].is_object()) {
            fg::FieldReader(rows[i], where).Fail("row", "expected an object");
            continue;
        }
        Row row;
        read(fg::FieldReader(rows[i], where), row);
        out.push_back(std::move(row));
    }
    return out;
}

// The rows under the member `configs` of a wrapper object.
template <typename Row, typename ReadFn>
std::optional<std::vector<Row>> ReadWrappedRows(const std::string& text, const std::string& table,
                                                ReadFn read) {
    auto j = ParseTableJson(text, table);
    if (!j) return std::nullopt;
    if (!j->is_object() || !j->contains("configs")) {
        fg::FieldReader(*j, table).Fail("configs", "missing");
        return std::nullopt;
    }
    return ReadTableRows<Row>(j->at("configs"), table, read);
}

}  // namespace ferngrit
