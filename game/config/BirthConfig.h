#pragma once
// The birth table "BirthConfig": a top-level array of rows.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct BirthConfig {
    std::string type;  // "Neutral_Chicken" (laying), "Neutral_Sheep" (bearing), "302" (hatching)
    int birthInterval = 0;
    int birthChance = 0;
};

std::optional<std::vector<BirthConfig>> ParseBirthConfigs(const std::string& text);

}  // namespace ferngrit
