/*
 * Reads the per-level rewards from the wrapped row list into one struct, in file order.
 */
#include "game/config/LevelRewardConfig.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

// A row that is not an object is dropped, so a row's position need not match its Level; look rows
// up by the Level field. Treasure stays an unsplit string here.
std::optional<LevelRewardConfigArray> ParseLevelRewardConfigs(const std::string& text) {
    auto rows = ReadWrappedRows<LevelRewardConfig>(text, "LevelRewardConfig",
                                                   [](const fg::FieldReader& r, LevelRewardConfig& c) {
                                                       r.Get("Level", c.Level);
                                                       r.Get("RewardCount", c.RewardCount);
                                                       r.Get("RandomBlockCount", c.RandomBlockCount);
                                                       r.Get("MonsterCount", c.MonsterCount);
                                                       r.Get("Treasure", c.Treasure);
                                                   });
    if (!rows) return std::nullopt;
    return LevelRewardConfigArray{std::move(*rows)};
}

}  // namespace ferngrit
