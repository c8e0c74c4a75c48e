/*
 * Reads the sandbox treasure rows from their wrapper object; weights are stored as given, neither
 * summed nor checked, so negative or zero values pass through.
 */
#include "game/config/SandBoxTreasureConfig.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<SandBoxTreasureConfigs> ParseSandBoxTreasureConfigs(const std::string& text) {
    auto rows = ReadWrappedRows<SandBoxTreasureConfig>(
        text, "SandBoxTreasureConfigs", [](const fg::FieldReader& f, SandBoxTreasureConfig& r) {
            f.Get("ItemID", r.ItemID);
            f.Get("Count", r.Count);
            f.Get("Weights", r.Weights);
        });
    if (!rows) return std::nullopt;
    return SandBoxTreasureConfigs{std::move(*rows)};
}

}  // namespace ferngrit
