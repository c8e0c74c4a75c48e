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
    // Optional: the highest world row at which each ore forms (parallel to changeMines; missing entries
    // form at any row), so the rich ores lie deep.
    std::vector<int> mineMaxY;
    // Optional: the ore change rests while ore makes up this percentage of stone and ore together
    // (0: never rests).
    int maxMineShare = 0;
    // Whatever the text holds (normally nothing) plus every weight.
    int mineTotaleWeight = 0;
};

std::optional<MapMineConfig> ParseMapMineConfig(const std::string& text);

}  // namespace ferngrit
