#pragma once
// All 20 level maps of an asset folder, read with the legend, checked against ItemConfigs and the
// LevelRewardConfig rows (level n plays map n - 1).
#include <optional>
#include <string>
#include <vector>

#include "tools/content/LevelCheck.h"
#include "tools/content/LevelMap.h"

namespace ferngrit::content {

inline constexpr int kMapCount = 20;

struct CheckedLevel {
    LevelMap map;
    LevelReport report;
};

struct LevelSet {
    Legend legend;
    BlockRules rules;
    std::vector<CheckedLevel> levels;  // in map order; a map that does not parse is missing
    std::vector<std::string> errors;   // reading errors and every level's problems
};

std::optional<std::string> ReadTextFile(const std::string& path);
LevelSet CheckAllLevels(const std::string& assetDir);

}  // namespace ferngrit::content
