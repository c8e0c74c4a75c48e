#pragma once
// The sandbox treasure table "SandBoxTreasureConfigs": { "configs": [ rows ] }.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct SandBoxTreasureConfig {
    int ItemID = 0;
    int Count = 0;
    int Weights = 0;
};

struct SandBoxTreasureConfigs {
    std::vector<SandBoxTreasureConfig> configs;
};

std::optional<SandBoxTreasureConfigs> ParseSandBoxTreasureConfigs(const std::string& text);

}  // namespace ferngrit
