#include "game/config/MapMineConfig.h"

#include "engine/core/FieldReader.h"
#include "game/config/ContentTable.h"

namespace ferngrit {

std::optional<MapMineConfig> ParseMapMineConfig(const std::string& text) {
    auto j = ParseTableJson(text, "MapMineConfigs");
    if (!j) return std::nullopt;
    fg::FieldReader f(*j, "MapMineConfigs");
    if (!j->is_object()) {
        f.Fail("root", "expected an object");
        return std::nullopt;
    }
    MapMineConfig c;
    f.Get("changeChance", c.changeChance);
    f.Get("changeInterval", c.changeInterval);
    f.Get("radiusFromPlayer", c.radiusFromPlayer);
    f.Get("radiusFromBed", c.radiusFromBed);
    f.Get("changeMines", c.changeMines);
    f.Get("mineWeights", c.mineWeights);
    f.Get("mineTotaleWeight", c.mineTotaleWeight);
    for (int w : c.mineWeights) c.mineTotaleWeight += w;
    return c;
}

}  // namespace ferngrit
