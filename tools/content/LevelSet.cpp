/*
 * Loads the legend, the item table, the reward table and then each map text, and gathers parsed
 * maps, their reports and all error lines in one LevelSet. The three shared files come first
 * because parsing and checking a map depend on them; without them, or without a usable legend, the
 * set comes back early with no levels. Trouble with a single map is noted and the loop goes on.
 */
#include "tools/content/LevelSet.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <sstream>

namespace ferngrit::content {

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Binary mode keeps line endings as they are in the file. An empty file gives an empty string,
    // not nullopt, which means the file could not be opened.
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

LevelSet CheckAllLevels(const std::string& assetDir) {
    LevelSet set;
    auto legendText = ReadTextFile(assetDir + "/maps/legend.json");
    auto itemsText = ReadTextFile(assetDir + "/tables/ItemConfigs.json");
    auto rewardText = ReadTextFile(assetDir + "/tables/LevelRewardConfig.json");
    if (!legendText || !itemsText || !rewardText) {
        set.errors.push_back(
            "cannot read maps/legend.json, tables/ItemConfigs.json or tables/LevelRewardConfig.json under " +
            assetDir);
        return set;
    }
    auto legend = ParseLegend(*legendText, set.errors);
    if (!legend) return set;
    set.legend = *legend;
    set.rules = BlockRules::FromItemConfigs(*itemsText, set.errors);
    std::map<int, LevelExpect> expect;
    // The false turns exceptions off, so broken JSON comes back as a discarded value. That is not
    // fatal here: the maps are still checked, against a default LevelExpect.
    auto rewards = nlohmann::json::parse(*rewardText, nullptr, false);
    if (rewards.is_discarded() || !rewards.contains("configs") || !rewards["configs"].is_array()) {
        set.errors.push_back("LevelRewardConfig: expected { \"configs\": [ ... ] }");
    } else {
        // If two rows share a Level, the later one wins. A row without Level lands under 0, which
        // no map asks for, since the lookups below run from 1 to 20.
        for (const auto& row : rewards["configs"])
            expect[row.value("Level", 0)] =
                LevelExpect{row.value("RandomBlockCount", 0), row.value("MonsterCount", 0)};
    }
    for (int k = 0; k < kMapCount; ++k) {
        std::string name = "Map_" + std::to_string(k);
        auto text = ReadTextFile(assetDir + "/maps/" + name + ".txt");
        if (!text) {
            set.errors.push_back(name + ": missing (maps/" + name + ".txt)");
            continue;
        }
        auto map = LevelMap::Parse(name, *text, set.legend, set.errors);
        if (!map) continue;
        auto it = expect.find(k + 1);
        if (it == expect.end())
            set.errors.push_back(name + ": no LevelRewardConfig row for level " + std::to_string(k + 1));
        LevelReport report =
            CheckLevel(*map, set.legend, set.rules, it == expect.end() ? LevelExpect{} : it->second);
        // The problems are copied out first, because the next line moves the report away.
        set.errors.insert(set.errors.end(), report.problems.begin(), report.problems.end());
        set.levels.push_back({std::move(*map), std::move(report)});
    }
    return set;
}

}  // namespace ferngrit::content
