#pragma once
// The prize wheel table "TurntableConfigs": { "configs": [ rows ] }, grouped by sector (TurntablePoint).
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct TurntableConfig {
    int ID = 0;
    std::vector<std::string> Rewards;  // "kind,id,amount"
    int Weights = 0;
    int TurntablePoint = 0;
};

struct TurntableConfigArray {
    std::vector<TurntableConfig> configs;
};

// One reward string: kind 0 gold (amount), 1 body skin number (id), 2 recipe id (id).
struct TurntableReward {
    int kind = 0;
    int id = 0;
    int amount = 0;
};

std::optional<TurntableConfigArray> ParseTurntableConfigs(const std::string& text);
// Three integers separated by commas, nothing else; anything else gives nothing.
std::optional<TurntableReward> ParseTurntableReward(const std::string& text);

}  // namespace ferngrit
