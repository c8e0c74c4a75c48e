/*
 * Reads the ore table and completes it: fields are copied by name, negative weights are raised to
 * 0, and the total is rebuilt from the list so that it covers every weight.
 */
#include "game/config/MapMineConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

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
    if (j->contains("mineMaxY")) f.Get("mineMaxY", c.mineMaxY);
    if (j->contains("maxMineShare")) f.Get("maxMineShare", c.maxMineShare);
    // Weights below 0 count as 0; a total beyond int is no table.
    int64_t total = c.mineTotaleWeight;
    for (int& w : c.mineWeights) {
        if (w < 0) {
            f.Fail("mineWeights", "negative weight read as 0");
            w = 0;
        }
        total += w;
    }
    // Weights add nothing negative by now, so a total below 0 comes from the stored figure.
    if (total < 0 || total > std::numeric_limits<int>::max()) {
        f.Fail("mineWeights", "the weights add up beyond the integer range");
        return std::nullopt;
    }
    c.mineTotaleWeight = static_cast<int>(total);
    return c;
}

}  // namespace ferngrit
