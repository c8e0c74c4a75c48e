#pragma once
// The item catalogue's rows, the crafting recipes and the drop tables as stored (tables "ItemConfigs",
// "ItemCompositeConfigs", "ItemDropConfigs" and "OrganismDropConfigs").
#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct ItemConfig {
    int ID = 0;
    int ItemType = 0;  // 1 weapon or tool, 2 food, 3 mystery block
    int CanPlace = 0;
    int CanUse = 0;
    int CanDestroy = 0;
    int Stacked = 0;
    float EffectValue = 0;
    int IsCollider = 0;
    int IsOnGroup = 0;
    int BlockSpriteIndex = 0;
};

struct ItemConfigArray {
    std::vector<ItemConfig> configs;
};

struct ItemCompositeConfig {
    int ID = 0;
    int NeedItemID = 0;
    int NeedCount = 0;
    int ResultID = 0;
    int ResultCount = 0;
    int Manual = 0;
    int ADSUnlock = 0;
    int LimitLevel = 0;
    int GoldUnlockCost = 0;
};

struct ItemCompositeConfigs {
    std::vector<ItemCompositeConfig> configs;
};

// One drop table row: parallel lists, one entry per outcome.
struct DropConfigRoot {
    int ItemID = 0;
    std::vector<std::string> ID;     // "4" or "3,7"
    std::vector<std::string> Count;  // "1" or "2,1"
    std::vector<int> Weights;
};

struct DropConfigArray {
    std::vector<DropConfigRoot> configs;
};

// Each reads a table's JSON text ({"configs": [...]}); a member missing from a row leaves its default.
// Text that is not such an object logs one line naming the table and gives nothing.
std::optional<ItemConfigArray> ParseItemConfigs(const std::string& text);
std::optional<ItemCompositeConfigs> ParseItemCompositeConfigs(const std::string& text);
std::optional<DropConfigArray> ParseDropConfigs(const std::string& text, const std::string& table);

}  // namespace ferngrit
