/*
 * Decides by chance and by the animal limit whether something is born, and creates it. The
 * BirthConfig text fills a table by birth type, and ExecuteBirthFunction picks the method for a
 * type. Its result tells the caller that the attempt was used up, not that an animal appeared. The
 * table arrives through a load callback; until then Chance logs an error and gives 0, so no egg is
 * laid and no chick hatches.
 */
#include "game/world/BirthService.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/creatures/OrganismBase.h"
#include "game/shell/GameContext.h"
#include "game/world/BaseItem.h"
#include "game/world/GrowthService.h"
#include "game/world/MapManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void BirthService::Init() {
    asyncLoadDone = false;
    birthConfigDIC.clear();
    fg::AssetStore* assets = links && links->assets ? links->assets : (context ? context->assets : nullptr);
    if (assets == nullptr) return;
    assets->LoadText("BirthConfig", [this](const std::string& text) {
        ReadBirthConfig(text);
        // Set once the text has been handled, even if it did not parse; without an asset store it
        // stays false.
        asyncLoadDone = true;
    });
}

void BirthService::OnStart() {
    if (!links && context && context->scene) links = context->scene->Service<WorldLinks>();
}

void BirthService::ReadBirthConfig(const std::string& text) {
    auto rows = ParseBirthConfigs(text);
    if (!rows) return;
    for (const auto& row : *rows) {
        // Rows are keyed by the parent: the chicken's row governs laying eggs, and the row of item
        // 302 governs hatching. Other rows are ignored, and the last of several equal rows wins.
        if (row.type == "Neutral_Chicken") {
            birthConfigDIC[BirthType::Egg] = row;
        } else if (row.type == "Neutral_Sheep") {
            birthConfigDIC[BirthType::Sheep] = row;
        } else if (row.type == "302") {
            birthConfigDIC[BirthType::Chick] = row;
        }
    }
}

BirthType BirthService::GetBirthType(int itemID) const {
    return itemID == kEggItemID ? BirthType::Chick : BirthType::None;
}

int BirthService::GetBirthInterval(BirthType type) const {
    auto it = birthConfigDIC.find(type);
    // A result of 0 means that the type has no row, or that its row says 0.
    return it == birthConfigDIC.end() ? 0 : it->second.birthInterval;
}

int BirthService::Chance(BirthType type) const {
    auto it = birthConfigDIC.find(type);
    if (it == birthConfigDIC.end()) {
        fg::log::Error("BirthConfig has no row for birth type {}", static_cast<int>(type));
        return 0;
    }
    return it->second.birthChance;
}

bool BirthService::ExecuteBirthFunction(BirthType type, fg::Vec2 position) {
    switch (type) {
        case BirthType::Sheep:
            BirthSheep(position);
            return true;
        case BirthType::Chick:
            BirthChick(type, position);
            return true;
        case BirthType::Egg:
            return BirthEgg(type, position);
        case BirthType::None:
            break;
    }
    return false;
}

bool BirthService::BirthEgg(BirthType type, fg::Vec2 position) {
    fg::Random& random = links && links->random ? *links->random : fg::Random::Global();
    // The chance is a percentage: with 30, a roll of 29 lays an egg and a roll of 30 does not.
    // False tells the caller that nothing was laid.
    if (random.Range(0, 100) >= Chance(type)) return false;
    if (links && links->getItem) links->getItem(kEggItemID, position, false);
    return true;
}

bool BirthService::AnimalsAtCap() const {
    // If the root or the limit is unavailable, births are not limited.
    if (links == nullptr || links->mapManager == nullptr || links->mapManager->neutralRoot == nullptr ||
        links->organismConfigs == nullptr)
        return false;
    // The limit covers all children of the neutral root together, not each kind. With a limit of
    // 20, the twentieth child blocks further births.
    return static_cast<int>(links->mapManager->neutralRoot->ChildCount()) >=
           links->organismConfigs->maxNeutralOrganismCount;
}

OrganismBase* BirthService::Newborn(const char* kind, fg::Vec2 position, BirthType birth, GrowthType growth) {
    if (links == nullptr || !links->getPooled || links->mapManager == nullptr) return nullptr;
    fg::GameObject* object = links->getPooled(kind, links->mapManager->neutralRoot);
    if (object == nullptr) return nullptr;
    object->SetPosition(position);
    auto* organism = object->GetComponent<OrganismBase>();
    if (organism == nullptr) return nullptr;
    int growthTime = links->growthService ? links->growthService->GetGrowthTime(growth) : 0;
    // Position, birth type and growth data are handed over before Init, so they are in place when
    // it runs.
    if (setNewborn) setNewborn(organism, birth, growth, growthTime, 0);
    organism->Init();
    return organism;
}

bool BirthService::BirthChick(BirthType /*type*/, fg::Vec2 position) {
    fg::Random& random = links && links->random ? *links->random : fg::Random::Global();
    // A failed roll still returns true, as does a full world: the thrown egg breaks either way.
    if (random.Range(0, 100) >= Chance(BirthType::Chick)) return true;
    if (AnimalsAtCap()) return true;
    // The new chicken gets birth type Egg, not Chick, because that is what it will produce itself.
    Newborn("Neutral_Chicken", position, BirthType::Egg, GrowthType::Chicken);
    return true;
}

// Sheep are born without a roll here, so only the limit or a failed Newborn prevents one; the
// result is true regardless.
bool BirthService::BirthSheep(fg::Vec2 position) {
    if (AnimalsAtCap()) return true;
    Newborn("Neutral_Sheep", position, BirthType::Sheep, GrowthType::Sheep);
    return true;
}

}  // namespace ferngrit
