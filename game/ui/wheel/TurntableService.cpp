/*
 * Holds the prize wheel's tables, draws a sector by weight and pays its rewards. Init asks for two
 * assets, the rows and the icon lists, and Loaded marks the service ready when both have answered.
 * A sector keeps its rows in table order, and the user's saved step for that sector picks the
 * current one, which the wheel's icons, the draw and the payment read through CurrentRow. A spin
 * takes two calls: the GetTurntableResult that fills a reward list draws and remembers the sector,
 * and the one without arguments pays it, moves the step on and saves.
 */
#include "game/ui/wheel/TurntableService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/ads/SDKManager.h"
#include "game/creatures/SkinServices.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/world/ItemService.h"

namespace ferngrit {

namespace {
constexpr int kGoldCoinItem = 401;
// Reward kinds: gold, body skin, recipe, head skin, weapon skin.
constexpr int kGold = 0, kBodySkin = 1, kRecipe = 2, kHeadSkin = 3, kWeaponSkin = 4;
}  // namespace

int TurntableService::SkinRewardKind(SkinType type) {
    switch (type) {
        case SkinType::Head:
            return kHeadSkin;
        case SkinType::Weapon:
            return kWeaponSkin;
        default:
            return kBodySkin;
    }
}

// Looks for a reward of this kind and id in the rows a sector can still reach, from its current
// one to its last. With 5 rows and step 2, rows 2 to 4 are searched; with step 9 the clamp leaves
// row 4, which stays in use once the steps run out. Rows of weight 0 or less are passed over, as
// the draw cannot land on them.
bool TurntableService::CanStillPaySkin(SkinType type, int number) const {
    const int kind = SkinRewardKind(type);
    for (const auto& [sector, rows] : turntableConfigsDIC) {
        if (rows.empty()) continue;
        size_t from = static_cast<size_t>(std::clamp(Step(sector), 0, static_cast<int>(rows.size()) - 1));
        for (size_t i = from; i < rows.size(); ++i) {
            if (rows[i].Weights <= 0) continue;
            for (const std::string& text : rows[i].Rewards) {
                auto reward = ParseTurntableReward(text);
                if (reward && reward->kind == kind && reward->id == number) return true;
            }
        }
    }
    return false;
}

void TurntableService::Init() {
    // Reset before the loads are asked for, so that a callback that ran at once would still be
    // counted.
    asyncLoadDone = false;
    asyncLoadDoneCount = 0;
    if (context == nullptr || context->assets == nullptr) {
        fg::log::Error("TurntableService: no asset store; the prize wheel is not loaded");
        return;
    }
    fg::AssetStore* assets = context->assets;
    if (!findSprite)
        findSprite = [assets](const std::string& name) -> const fg::Sprite* {
            return assets->Sprites() ? assets->Sprites()->FindSprite(name) : nullptr;
        };
    if (!randomBelow) {
        fg::Random* random = context->random;
        randomBelow = [random](int n) { return (random ? *random : fg::Random::Global()).Range(0, n); };
    }
    assets->LoadText("TurntableConfigs", [this](const std::string& text) {
        if (auto table = ParseTurntableConfigs(text)) ReadTurntableConfigs(*table);
        fg::log::Info("转盘配置加载完毕");
        Loaded();
    });
    assets->LoadRecord("TurntableAssetConfigs", [this](const nlohmann::ordered_json& record) {
        if (auto r = ParseTurntableAssetConfigs(record.dump())) ReadTurntableAssetConfigs(*r);
        Loaded();
    });
}

// Called by both load callbacks, even when the parse fails, so asyncLoadDone means that both
// assets have answered and not that both tables are usable.
void TurntableService::Loaded() {
    ++asyncLoadDoneCount;
    if (asyncLoadDoneCount > 1) asyncLoadDone = true;
}

void TurntableService::OnStart() {
    if (!gaEvent)
        gaEvent = [](const std::string& name) {
            if (SDKManager::Ins) SDKManager::Ins->GAEvent(name);
        };
}

void TurntableService::ReadTurntableConfigs(const TurntableConfigArray& table) {
    turntableConfigsDIC.clear();
    for (const TurntableConfig& row : table.configs) {
        // The draw walks only the sectors below turntableCount and would never reach such a row,
        // yet CanStillPaySkin, which walks the whole dictionary, would count its skins as payable.
        if (row.TurntablePoint < 0 || row.TurntablePoint >= turntableCount) {
            fg::log::Error("TurntableService: row {} names sector {} outside 0..{}; skipped", row.ID,
                           row.TurntablePoint, turntableCount - 1);
            continue;
        }
        turntableConfigsDIC[row.TurntablePoint].push_back(row);
    }
    for (int k = 0; k < turntableCount; ++k)
        if (!turntableConfigsDIC.count(k)) fg::log::Error("TurntableService: sector {} has no rows", k);
}

void TurntableService::ReadTurntableAssetConfigs(const TurntableAssetConfigs& record) {
    turntableAssetConfigs = record;
}

int TurntableService::Step(int id) const {
    return userDataService ? userDataService->GetTurntableStep(id) : 0;
}

// Gives the row the sector stands on, or null when it has none. The step is clamped: with 3 rows,
// steps 0, 1, 2 and 3 give rows 0, 1, 2 and 2, so the last row repeats. The pointer leads into
// turntableConfigsDIC and is good until ReadTurntableConfigs fills it anew.
const TurntableConfig* TurntableService::CurrentRow(int id) const {
    auto it = turntableConfigsDIC.find(id);
    if (it == turntableConfigsDIC.end() || it->second.empty()) return nullptr;
    int last = static_cast<int>(it->second.size()) - 1;
    int row = std::clamp(Step(id), 0, last);
    return &it->second[static_cast<size_t>(row)];
}

const fg::Sprite* TurntableService::Find(const std::string& name) const {
    const fg::Sprite* s = findSprite ? findSprite(name) : nullptr;
    if (s == nullptr) fg::log::Error("TurntableService: no sprite '{}'", name);
    return s;
}

const fg::Sprite* TurntableService::ListSprite(const std::vector<std::string>& list, size_t index,
                                               const char* what) const {
    if (index >= list.size()) {
        fg::log::Error("TurntableService: {} has no entry {}", what, index);
        return nullptr;
    }
    return Find(list[index]);
}

const fg::Sprite* TurntableService::GoldSprite(int amount) const {
    // An amount of 1 takes sprite 0, 2 to 10 take sprite 1, 11 to 50 sprite 2, and anything above
    // sprite 3.
    size_t band = amount == 1 ? 0 : amount <= 10 ? 1 : amount <= 50 ? 2 : 3;
    return ListSprite(turntableAssetConfigs.turntableGoldSprites, band, "turntableGoldSprites");
}

const fg::Sprite* TurntableService::RecipeResultSprite(int recipeID) const {
    if (!itemService) return nullptr;
    const auto& recipes = itemService->itemCompositesConfigs;
    // Recipe ids count from 1: id 1 is the first entry, and in a list of 20 the id 20 is the last
    // that passes.
    if (recipeID < 1 || static_cast<size_t>(recipeID) > recipes.size()) {
        fg::log::Error("TurntableService: no recipe {} (the list has {})", recipeID, recipes.size());
        return nullptr;
    }
    return itemService->GetBlockSprite(ItemData{recipes[static_cast<size_t>(recipeID - 1)].ResultID, 1});
}

const fg::Sprite* TurntableService::WheelIcon(const TurntableReward& reward) const {
    switch (reward.kind) {
        case kGold:
            return GoldSprite(reward.amount);
        case kBodySkin:
        case kHeadSkin:
        case kWeaponSkin:
            return ListSprite(turntableAssetConfigs.turntableRootSprites, 2, "turntableRootSprites");
        case kRecipe:
            return RecipeResultSprite(reward.id);
    }
    fg::log::Error("TurntableService: unknown reward kind {}", reward.kind);
    return nullptr;
}

const fg::Sprite* TurntableService::PopupIcon(const TurntableReward& reward) const {
    switch (reward.kind) {
        case kGold:
            return itemService ? itemService->GetBlockSprite(ItemData{kGoldCoinItem, 1}) : nullptr;
        case kBodySkin:
            // A negative id falls to entry 0; cast as it stands, it would turn into a huge index.
            return ListSprite(turntableAssetConfigs.playerSkinSprites,
                              static_cast<size_t>(std::max(reward.id, 0)), "playerSkinSprites");
        case kRecipe:
            return RecipeResultSprite(reward.id);
        case kHeadSkin:
        case kWeaponSkin:
            return skinIcon
                       ? skinIcon(reward.kind == kHeadSkin ? SkinType::Head : SkinType::Weapon, reward.id)
                       : nullptr;
    }
    fg::log::Error("TurntableService: unknown reward kind {}", reward.kind);
    return nullptr;
}

// A single reward shows its own icon and amount. Otherwise a general sprite stands for the row:
// entry 1 for three rewards or more, entry 0 for two, for none or for a missing row; count then
// stays 0.
void TurntableService::GetTurntableItemRewardsIconAndCount(int id, const fg::Sprite*& sprite,
                                                           int& count) const {
    sprite = nullptr;
    count = 0;
    const TurntableConfig* row = CurrentRow(id);
    size_t n = row ? row->Rewards.size() : 0;
    if (n == 1) {
        auto reward = ParseTurntableReward(row->Rewards[0]);
        if (!reward) {
            fg::log::Error("TurntableService: row {} has a bad reward '{}'", row->ID, row->Rewards[0]);
            return;
        }
        sprite = WheelIcon(*reward);
        count = reward->amount;
        return;
    }
    sprite = ListSprite(turntableAssetConfigs.turntableRootSprites, n >= 3 ? 1 : 0, "turntableRootSprites");
}

void TurntableService::GetTurntableItemRewardsInfo(const std::vector<std::string>& rewards,
                                                   std::vector<const fg::Sprite*>& sprites,
                                                   std::vector<int>& count) const {
    sprites.clear();
    count.clear();
    for (const std::string& text : rewards) {
        auto reward = ParseTurntableReward(text);
        if (!reward) {
            fg::log::Error("TurntableService: bad reward '{}'", text);
            // A bad reward still takes a place, as null and 0, so that entry i of both lists
            // belongs to reward i.
            sprites.push_back(nullptr);
            count.push_back(0);
            continue;
        }
        sprites.push_back(PopupIcon(*reward));
        count.push_back(reward->amount);
    }
}

// Draws a sector in proportion to the weight of its current row. With weights 10, 0 and 30 the sum
// is 40: a draw of 9 takes sector 0, and 10 to 39 take sector 2, since sector 1 adds nothing to
// the running total. Negative weights count as 0 in both loops, which must agree. Nothing is paid
// yet; -1 means that no sector was drawn, and rewards is left as it was.
int TurntableService::GetTurntableResult(std::vector<std::string>& rewards) {
    int sum = 0;
    for (int k = 0; k < turntableCount; ++k)
        if (const TurntableConfig* row = CurrentRow(k)) sum += std::max(row->Weights, 0);
    if (sum <= 0) {
        fg::log::Error("TurntableService: every sector's weight is 0; nothing is drawn");
        return -1;
    }
    int r = randomBelow ? randomBelow(sum) : fg::Random::Global().Range(0, sum);
    int total = 0;
    for (int k = 0; k < turntableCount; ++k) {
        const TurntableConfig* row = CurrentRow(k);
        if (!row) continue;
        total += std::max(row->Weights, 0);
        if (r < total) {
            turntableResult = k;
            rewards = row->Rewards;
            return k;
        }
    }
    return -1;
}

void TurntableService::GetTurntableResult() {
    if (turntableResult < 0) return;
    int sector = turntableResult;
    // Cleared before paying, so that a second call without a new draw pays nothing.
    turntableResult = -1;
    const TurntableConfig* row = CurrentRow(sector);
    if (!row) return;
    int rowID = row->ID;
    if (userDataService) {
        for (const std::string& text : row->Rewards) {
            auto reward = ParseTurntableReward(text);
            if (!reward) {
                fg::log::Error("TurntableService: row {} has a bad reward '{}'; not paid", rowID, text);
                continue;
            }
            switch (reward->kind) {
                case kGold:
                    userDataService->AddOnSubGold(reward->amount);
                    break;
                case kBodySkin:
                    userDataService->UnlockSkin(SkinType::Body, reward->id);
                    break;
                case kRecipe:
                    userDataService->UnlockBlock(reward->id);
                    break;
                case kHeadSkin:
                    userDataService->UnlockSkin(SkinType::Head, reward->id);
                    break;
                case kWeaponSkin:
                    userDataService->UnlockSkin(SkinType::Weapon, reward->id);
                    break;
                default:
                    fg::log::Error("TurntableService: unknown reward kind {} in row {}", reward->kind, rowID);
            }
        }
        // The step moves on after the rewards are paid, and for this sector alone; one save then
        // covers both.
        userDataService->AddTurntableStep(sector);
        userDataService->SaveUserData();
    }
    if (gaEvent) gaEvent("AD_FortuneWheel_" + std::to_string(rowID));
}

}  // namespace ferngrit
