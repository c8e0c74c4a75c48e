/*
 * Reads two tables with the same outline: parse the text, then hand the root array to
 * ReadTableRows with a function that fills one row. Bad JSON or a root that is not an array gives
 * nothing, while one malformed element costs just that row.
 */
#include "game/config/GrowthConfig.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<std::vector<GrowthConfig>> ParseGrowthConfigs(const std::string& text) {
    auto j = ParseTableJson(text, "GrowthConfig");
    if (!j) return std::nullopt;
    return ReadTableRows<GrowthConfig>(*j, "GrowthConfig", [](const fg::FieldReader& f, GrowthConfig& r) {
        f.Get("type", r.type);
        f.Get("growthTime", r.growthTime);
    });
}

std::optional<std::vector<BlockGrowthConfig>> ParseBlockGrowthConfigs(const std::string& text) {
    auto j = ParseTableJson(text, "BlockGrowthConfig");
    if (!j) return std::nullopt;
    // The three lists of a row are read independently and their lengths are not compared here, so
    // a reader that pairs them by index must check the sizes.
    return ReadTableRows<BlockGrowthConfig>(*j, "BlockGrowthConfig",
                                            [](const fg::FieldReader& f, BlockGrowthConfig& r) {
                                                f.Get("ID", r.ID);
                                                f.Get("blocks", r.blocks);
                                                f.Get("changeInterval", r.changeInterval);
                                                f.Get("changeChance", r.changeChance);
                                                f.Get("changeBlocks", r.changeBlocks);
                                                f.Get("blockWeights", r.blockWeights);
                                            });
}

}  // namespace ferngrit
