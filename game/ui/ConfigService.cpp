/*
 * Loads the sandbox treasure table and draws weighted offers from it. Init requests the table, and
 * SetTable stores it together with the sum of its weights, which bounds the random numbers.
 * GetSandBoxTreasure picks the generator and leaves the drawing to a static function that works on
 * a copy.
 */
#include "game/ui/ConfigService.h"

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

void ConfigService::Init() {
    asyncLoadDone = false;
    asyncLoadedCount = 0;
    if (!context || !context->assets) {
        fg::log::Error("ConfigService: no asset store; the sandbox treasure table stays empty");
        // A missing store or an unreadable table still counts as loaded; the draw then offers
        // nothing from an empty table.
        asyncLoadDone = true;
        return;
    }
    context->assets->LoadText(kTableName, [this](const std::string& text) {
        auto table = ParseSandBoxTreasureConfigs(text);
        if (table)
            SetTable(std::move(table->configs));
        else
            fg::log::Error("ConfigService: {} could not be read; no sandbox treasure is offered", kTableName);
        ++asyncLoadedCount;
        asyncLoadDone = true;
    });
}

void ConfigService::SetTable(std::vector<SandBoxTreasureConfig> table) {
    sandBoxTreasureConfigs = std::move(table);
    // Restarted from zero so that a second table does not add to the first one's total.
    sandBoxTreasureTotalWeights = 0;
    for (const SandBoxTreasureConfig& c : sandBoxTreasureConfigs) sandBoxTreasureTotalWeights += c.Weights;
}

std::vector<SandBoxTreasureConfig> ConfigService::GetSandBoxTreasure() {
    if (randomInclusive)
        return DrawSandBoxTreasure(sandBoxTreasureConfigs, sandBoxTreasureTotalWeights, randomInclusive);
    fg::Random* random = context && context->random ? context->random : &fg::Random::Global();
    // The draw expects an inclusive maximum, hence the + 1 on the end passed to Range.
    return DrawSandBoxTreasure(
        sandBoxTreasureConfigs, sandBoxTreasureTotalWeights,
        [random](int min, int maxInclusive) { return random->Range(min, maxInclusive + 1); });
}

// With weights 10, 20, 30 the total is 60. Say r is 25: the sum goes 10, 30 and picks the second
// row. Then r is 35: the sum goes on from 30 to 40 and picks the first row. Then r is 50: the sum
// reaches 70 and picks the third. A table with fewer than three rows gives fewer offers.
std::vector<SandBoxTreasureConfig> ConfigService::DrawSandBoxTreasure(
    const std::vector<SandBoxTreasureConfig>& table, int totalWeights,
    const std::function<int(int min, int maxInclusive)>& randomInclusive) {
    std::vector<SandBoxTreasureConfig> candidates = table;
    std::vector<SandBoxTreasureConfig> result;
    int runningSum = 0;
    for (int draw = 0; draw < kOfferCount; ++draw) {
        int r = randomInclusive(0, totalWeights);
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            runningSum += it->Weights;
            if (runningSum >= r) {
                // Copied out before the erase, which invalidates the iterator; the break is needed
                // for the same reason.
                result.push_back(*it);
                candidates.erase(it);
                break;
            }
        }
    }
    return result;
}

}  // namespace ferngrit
