#pragma once
// The ore table "MapMineConfigs": one object, no wrapper.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct MapMineConfig {
    int changeChance = 0;
    int changeInterval = 0;
    float radiusFromPlayer = 0.0f;
    float radiusFromBed = 0.0f;
    std::vector<int> changeMines;
    std::vector<int> mineWeights;
    // Whatever the text holds (normally nothing) plus every weight.
    int mineTotaleWeight = 0;
};

std::optional<MapMineConfig> ParseMapMineConfig(const std::string& text);

}  // namespace ferngrit
