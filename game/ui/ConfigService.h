#pragma once
// Loads the sandbox treasure table and draws the treasure screen's three offers from it.
#include <functional>
#include <vector>

#include "game/config/SandBoxTreasureConfig.h"
#include "game/shell/ServiceBase.h"

namespace ferngrit {

class ConfigService : public ServiceBase {
    FG_SERVICE(ConfigService)
  public:
    static constexpr const char* kTableName = "SandBoxTreasureConfigs";
    static constexpr int kOfferCount = 3;

    void Init() override;
    void OnStart() override {}

    // Up to three distinct offers, drawn by weight (see DrawSandBoxTreasure).
    std::vector<SandBoxTreasureConfig> GetSandBoxTreasure();

    // Keeps `table` in file order and sums its weights.
    void SetTable(std::vector<SandBoxTreasureConfig> table);

    // Three draws without repetition sharing one running sum that is never reset: each draw takes r from
    // `randomInclusive(0, totalWeights)` and picks the first remaining row at which the running sum
    // reaches r. Later draws therefore lean strongly toward the rows that come first.
    static std::vector<SandBoxTreasureConfig> DrawSandBoxTreasure(
        const std::vector<SandBoxTreasureConfig>& table, int totalWeights,
        const std::function<int(int min, int maxInclusive)>& randomInclusive);

    std::vector<SandBoxTreasureConfig> sandBoxTreasureConfigs;
    int sandBoxTreasureTotalWeights = 0;
    int asyncLoadedCount = 0;

    // The draw's generator; null: the context's (or the global) generator.
    std::function<int(int min, int maxInclusive)> randomInclusive;
};

}  // namespace ferngrit
