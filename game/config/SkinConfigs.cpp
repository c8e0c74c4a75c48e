/*
 * Reads the skin rows from their wrapper object in file order. A malformed row is skipped, which
 * shifts the later ones, so ID = position + 1 holds just when no row was dropped.
 */
#include "game/config/SkinConfigs.h"

#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<SkinConfigArray> ParseSkinConfigs(const std::string& text) {
    auto rows =
        ReadWrappedRows<SkinConfigs>(text, "SkinConfigs", [](const fg::FieldReader& f, SkinConfigs& r) {
            f.Get("Type", r.Type);
            f.Get("ID", r.ID);
            f.Get("GoldUnlockCost", r.GoldUnlockCost);
            f.Get("TurntableUnlock", r.TurntableUnlock);
            f.Get("ADSUnlock", r.ADSUnlock);
            f.Get("SpriteName", r.SpriteName);
        });
    if (!rows) return std::nullopt;
    return SkinConfigArray{std::move(*rows)};
}

}  // namespace ferngrit
