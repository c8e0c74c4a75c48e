#pragma once
// The per-level reward table "LevelRewardConfig".
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct LevelRewardConfig {
    int Level = 0;
    int RewardCount = 0;
    int RandomBlockCount = 0;
    int MonsterCount = 0;
    std::string Treasure;  // "12_3,7_1": item id and count pairs
};

struct LevelRewardConfigArray {
    std::vector<LevelRewardConfig> configs;
};

std::optional<LevelRewardConfigArray> ParseLevelRewardConfigs(const std::string& text);

}  // namespace ferngrit
