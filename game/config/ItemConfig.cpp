/*
 * Reads the item catalogue, the recipes and the drop tables through ReadWrappedRows, which unwraps
 * "configs" and runs the given function on the row objects. The resulting list is then moved into
 * the table's struct. Values are stored as they stand in the text, with no check of ranges,
 * duplicate IDs or references between tables.
 */
#include "game/config/ItemConfig.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<ItemConfigArray> ParseItemConfigs(const std::string& text) {
    auto rows = ReadWrappedRows<ItemConfig>(text, "ItemConfigs", [](const fg::FieldReader& r, ItemConfig& c) {
        r.Get("ID", c.ID);
        r.Get("ItemType", c.ItemType);
        r.Get("CanPlace", c.CanPlace);
        r.Get("CanUse", c.CanUse);
        r.Get("CanDestroy", c.CanDestroy);
        r.Get("Stacked", c.Stacked);
        r.Get("EffectValue", c.EffectValue);
        r.Get("IsCollider", c.IsCollider);
        r.Get("IsOnGroup", c.IsOnGroup);
        r.Get("BlockSpriteIndex", c.BlockSpriteIndex);
    });
    // Tests for failure, not emptiness: an empty "configs" array still yields a table, one with no
    // rows.
    if (!rows) return std::nullopt;
    return ItemConfigArray{std::move(*rows)};
}

std::optional<ItemCompositeConfigs> ParseItemCompositeConfigs(const std::string& text) {
    auto rows = ReadWrappedRows<ItemCompositeConfig>(text, "ItemCompositeConfigs",
                                                     [](const fg::FieldReader& r, ItemCompositeConfig& c) {
                                                         r.Get("ID", c.ID);
                                                         r.Get("NeedItemID", c.NeedItemID);
                                                         r.Get("NeedCount", c.NeedCount);
                                                         r.Get("ResultID", c.ResultID);
                                                         r.Get("ResultCount", c.ResultCount);
                                                         r.Get("Manual", c.Manual);
                                                         r.Get("ADSUnlock", c.ADSUnlock);
                                                         r.Get("LimitLevel", c.LimitLevel);
                                                         r.Get("GoldUnlockCost", c.GoldUnlockCost);
                                                     });
    if (!rows) return std::nullopt;
    return ItemCompositeConfigs{std::move(*rows)};
}

// The table name is a parameter because the item and organism drops share this row shape; it
// serves just to label log lines.
std::optional<DropConfigArray> ParseDropConfigs(const std::string& text, const std::string& table) {
    // Outcomes stay as unsplit strings. With ID {"4", "3,7"} and Count {"1", "2,1"}, index 1 is a
    // single outcome of two items, 2 of item 3 and 1 of item 7, and it takes the weight at index
    // 1.
    auto rows = ReadWrappedRows<DropConfigRoot>(text, table, [](const fg::FieldReader& r, DropConfigRoot& c) {
        r.Get("ItemID", c.ItemID);
        r.Get("ID", c.ID);
        r.Get("Count", c.Count);
        r.Get("Weights", c.Weights);
    });
    if (!rows) return std::nullopt;
    return DropConfigArray{std::move(*rows)};
}

}  // namespace ferngrit
