#pragma once
// The skin table "SkinConfigs": { "configs": [ rows ] }, rows grouped by Type, ID = position + 1.
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct SkinConfigs {
    int Type = 0;  // 0 body, 1 head, 2 weapon
    int ID = 0;
    int GoldUnlockCost = 0;
    int TurntableUnlock = 0;
    int ADSUnlock = 0;
    std::string SpriteName;
};

struct SkinConfigArray {
    std::vector<SkinConfigs> configs;
};

std::optional<SkinConfigArray> ParseSkinConfigs(const std::string& text);

}  // namespace ferngrit
