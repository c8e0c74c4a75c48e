#pragma once
// Reading the shipped asset folder in the content tests.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "tools/content/LevelSet.h"

namespace ferngrit::content::testing {

inline std::string AssetDir() {
    return FERNGRIT_ASSET_DIR;
}

// The text of an asset file; fails the test when it is missing.
inline std::string AssetText(const std::string& relative) {
    auto text = ReadTextFile(AssetDir() + "/" + relative);
    EXPECT_TRUE(text.has_value()) << "missing asset " << relative;
    return text.value_or("");
}

inline nlohmann::json AssetJson(const std::string& relative) {
    auto j = nlohmann::json::parse(AssetText(relative), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << relative << " is not valid JSON";
    return j.is_discarded() ? nlohmann::json() : j;
}

// A copy of one member of an asset's JSON (safe to loop over).
inline nlohmann::json AssetRows(const std::string& relative, const char* member) {
    nlohmann::json j = AssetJson(relative);
    return j.is_object() && j.contains(member) ? j[member] : nlohmann::json::array();
}

// The ids of every row of ItemConfigs.
inline std::set<int> ItemIds() {
    std::set<int> ids;
    for (const auto& row : AssetRows("tables/ItemConfigs.json", "configs")) ids.insert(row.value("ID", -1));
    return ids;
}

inline nlohmann::json ItemRow(int id) {
    for (const auto& row : AssetRows("tables/ItemConfigs.json", "configs"))
        if (row.value("ID", -1) == id) return row;
    return {};
}

}  // namespace ferngrit::content::testing
