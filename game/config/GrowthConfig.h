#pragma once
// The growth tables "GrowthConfig" and "BlockGrowthConfig": top-level arrays of rows.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct GrowthConfig {
    std::string type;  // "Neutral_Sheep" or "Neutral_Chicken"
    int growthTime = 0;
};

struct BlockGrowthConfig {
    int ID = 0;  // 1 leaf, 2 sapling
    std::vector<int> blocks;
    int changeInterval = 0;
    int changeChance = 0;
    std::vector<int> changeBlocks;
    std::vector<int> blockWeights;
};

std::optional<std::vector<GrowthConfig>> ParseGrowthConfigs(const std::string& text);
std::optional<std::vector<BlockGrowthConfig>> ParseBlockGrowthConfigs(const std::string& text);

}  // namespace ferngrit
