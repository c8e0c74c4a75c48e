/*
 * Loads the item tables and turns item IDs into records, sprites, pooled blocks and dropped
 * pickups. Init starts five loads whose callbacks fill the tables and raise a shared counter, and
 * a per-frame poll sets `asyncLoadDone` once all five have reported. OnStart then supplies the
 * `links` hooks that are still empty and settles the cap on lying items. A drop runs from DropItem
 * through RollOutcome to GetItem, which makes room under the cap before it takes a new pickup from
 * the pool.
 */
#include "game/world/ItemService.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/progress/UserData.h"
#include "game/shell/GameContext.h"
#include "game/shell/PoolManager.h"
#include "game/world/BaseItem.h"

namespace ferngrit {

namespace {
// Keeps empty pieces, so positions in an ID list and its count list still match: "301,,302" gives
// three pieces, and an empty text gives one empty piece.
std::vector<std::string> SplitComma(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

// Only ever clears `ok`, so one flag can cover several calls. Leading digits are enough ("3x"
// reads as 3); a text without a number, or one too large for int, gives 0 and clears the flag.
int ParseInt(const std::string& s, bool& ok) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        ok = ok && used > 0;
        return v;
    } catch (const std::exception&) {
        ok = false;
        return 0;
    }
}
}  // namespace

void ItemService::Init() {
    asyncDoneCount = 0;
    asyncLoadDone = false;
    fg::AssetStore* assets = context ? context->assets : nullptr;
    if (!assets) return;

    fg::log::Info("ItemService 开始加载方块资源配置");
    blockSpriteDIC.clear();
    assets->LoadRecord("BlockAssetConfigs", [this](const nlohmann::ordered_json& record) {
        fg::log::Info("ItemService 方块资源配置加载完毕");
        if (auto configs = ParseBlockAssetConfigs(record.dump())) AddBlockSprites(configs->blockSpriteList);
        // Counted even when parsing fails, here and in the other four callbacks; a bad table
        // therefore adds no rows but does not hold up `asyncLoadDone`.
        ++asyncDoneCount;
    });
    fg::log::Info("ItemService 开始加载方块数据配置");
    itemConfigDIC.clear();
    assets->LoadText("ItemConfigs", [this](const std::string& text) {
        fg::log::Info("ItemService 方块数据配置加载完毕");
        if (auto table = ParseItemConfigs(text)) AddItemConfigs(*table);
        ++asyncDoneCount;
    });
    fg::log::Info("ItemService 开始加载合成表配置");
    assets->LoadText("ItemCompositeConfigs", [this](const std::string& text) {
        fg::log::Info("ItemService 合成表配置加载完毕");
        if (auto table = ParseItemCompositeConfigs(text)) itemCompositesConfigs = std::move(table->configs);
        ++asyncDoneCount;
    });
    fg::log::Info("ItemService 开始加载物品掉落表配置");
    ItemDropConfigsDIC.clear();
    assets->LoadText("ItemDropConfigs", [this](const std::string& text) {
        fg::log::Info("ItemService 物品掉落表配置加载完毕");
        if (auto table = ParseDropConfigs(text, "ItemDropConfigs")) AddDropConfigs(*table, false);
        ++asyncDoneCount;
    });
    fg::log::Info("ItemService 开始加载生物掉落表配置");
    OrganismDropConfigsDIC.clear();
    assets->LoadText("OrganismDropConfigs", [this](const std::string& text) {
        fg::log::Info("ItemService 生物掉落表配置加载完毕");
        if (auto table = ParseDropConfigs(text, "OrganismDropConfigs")) AddDropConfigs(*table, true);
        ++asyncDoneCount;
    });

    // `context` cannot be null here, since `assets` came from it. The poll ends itself on the
    // first frame that sees the fifth load done.
    if (context->scheduler) {
        poll_ = context->scheduler->EveryUpdate().Subscribe([this] {
            if (asyncDoneCount <= 4) return;
            fg::log::Info("ItemService 全部配置加载完毕");
            asyncLoadDone = true;
            poll_.Dispose();
        });
    }
}

void ItemService::AddBlockSprites(const std::vector<std::string>& names) {
    fg::SpriteSource* sprites = context && context->assets ? context->assets->Sprites() : nullptr;
    for (const std::string& name : names) {
        auto key = BlockSpriteKey(name);
        if (!key) {
            fg::log::Error("BlockAssetConfigs: sprite name \"{}\" has no number after its first '_'", name);
            continue;
        }
        // A sprite that is not found is stored as null, so GetBlockSprite later returns null for
        // that key without reporting a missing ID.
        blockSpriteDIC[*key] = sprites ? sprites->FindSprite(name) : nullptr;
    }
}

void ItemService::AddItemConfigs(const ItemConfigArray& table) {
    for (const ItemConfig& row : table.configs) {
        // The first row with an ID wins; later ones are reported and skipped.
        if (itemConfigDIC.count(row.ID)) {
            fg::log::Error("物品配置表中含有相同ID: {} 请检查Json ItemConfigs", row.ID);
            continue;
        }
        itemConfigDIC.emplace(row.ID, row);
    }
}

void ItemService::AddDropConfigs(const DropConfigArray& table, bool organism) {
    auto& dic = organism ? OrganismDropConfigsDIC : ItemDropConfigsDIC;
    for (const DropConfigRoot& row : table.configs) {
        // The three lists are read by the same index, so their lengths must agree. A row that
        // breaks this ends the reading: rows before it stay, rows after it are not added.
        if (row.ID.size() != row.Count.size() || row.ID.size() != row.Weights.size()) {
            fg::log::Error(organism ? "生物掉落表中 ID 与 Count 数量不符"
                                    : "物品掉落表中 ID 与 Count 数量不符");
            return;
        }
        DropConfig config;
        for (size_t i = 0; i < row.ID.size(); ++i) {
            config.id.push_back(row.ID[i]);
            config.count.push_back(row.Count[i]);
            config.weights.push_back(row.Weights[i]);
            // The sum becomes the exclusive upper bound of the draw in DropItem.
            config.totalWeights += row.Weights[i];
        }
        // Unlike the item table, a later row for the same ItemID replaces the earlier one.
        dic[row.ItemID] = std::move(config);
    }
}

void ItemService::OnStart() {
    // Hooks that are already set are kept, here and below. This one looks at `poolManager` on each
    // call, so the pool may be set later.
    if (!links.getPooled)
        links.getPooled = [this](ePoolType kind, fg::GameObject* parent) -> fg::GameObject* {
            if (!poolManager) return nullptr;
            return parent ? poolManager->Get(kind, parent) : poolManager->Get(kind);
        };
    if (!links.randomBelow) {
        fg::Random* random = context && context->random ? context->random : &fg::Random::Global();
        links.randomBelow = [random](int maxExclusive) { return random->Range(0, maxExclusive); };
    }
    // Copies the pool pointer now, so `poolManager` has to be set before OnStart for this hook to
    // exist.
    if (!links.recycle && poolManager)
        links.recycle = [pools = poolManager](fg::GameObject* o) { pools->Recycle(o); };
    // A cap set beforehand stands; otherwise a positive setting wins, then the BaseItem pool's
    // `maxCount`. If none applies it stays 0, and GetItem trims nothing.
    if (maxLyingItems == 0) {
        int setting = context && context->settings ? context->settings->GetInt("max_dropped_items") : 0;
        if (setting > 0) {
            maxLyingItems = setting;
        } else if (poolManager) {
            for (const PoolData& pool : poolManager->poolDatas)
                if (pool.type == ePoolType::BaseItem) maxLyingItems = pool.maxCount;
        }
    }
}

void ItemService::RecycleOldestBeyond(fg::GameObject* root, int keep) {
    if (root == nullptr || keep < 0 || !links.recycle) return;
    lying.UseRoot(root);
    while (lying.Count() > static_cast<size_t>(keep)) {
        BaseItem* oldest = lying.Oldest();
        // Taken off the list before the pending check, so the loop also advances past items that
        // are already being destroyed.
        lying.Remove(oldest);
        if (!oldest->gameObject()->IsDestroyPending()) links.recycle(oldest->gameObject());
    }
}

void ItemService::NoteLying(BaseItem* item) {
    fg::GameObject* root = links.mapRoot ? links.mapRoot() : nullptr;
    if (root == nullptr || item == nullptr) return;
    lying.UseRoot(root);
    lying.Add(item);
}

const ItemConfig* ItemService::GetItemConfig(int id) const {
    auto it = itemConfigDIC.find(id);
    return it == itemConfigDIC.end() ? nullptr : &it->second;
}

const ItemConfig* ItemService::GetItemConfig(const ItemData& data) const {
    return GetItemConfig(data.id);
}

// `id` is a sprite index, the number taken from the sprite's name, not an item ID. The ItemData
// overload goes through the record's `BlockSpriteIndex` to get it.
const fg::Sprite* ItemService::GetBlockSprite(int id) const {
    auto it = blockSpriteDIC.find(id);
    if (it == blockSpriteDIC.end()) {
        fg::log::Error("方块精灵配置表中不存在该ID: {} 请检查资源配置表 BlockAssetConfigs", id);
        return nullptr;
    }
    return it->second;
}

const fg::Sprite* ItemService::GetBlockSprite(const ItemData& data) const {
    const ItemConfig* config = GetItemConfig(data.id);
    return config ? GetBlockSprite(config->BlockSpriteIndex) : nullptr;
}

// Must name each item whose block needs its own component; an ID not listed gets a plain
// BaseBlock.
ePoolType ItemService::BlockPoolType(int itemID) {
    switch (itemID) {
        case 5:
            return ePoolType::Block_Random;
        case 8:
        case 9:
            return ePoolType::Block_Harm;
        case 22:
            return ePoolType::Block_Bed;
        case 23:
        case 24:
            return ePoolType::Block_Climb;
        case 25:
            return ePoolType::Block_TNT;
        case 201:
            return ePoolType::Block_Workbench;
        default:
            return ePoolType::BaseBlock;
    }
}

// `itemID` only picks the pool here; the caller still has to start the block with its record.
fg::GameObject* ItemService::GetBlock(int itemID) {
    if (!links.getPooled) return nullptr;
    return links.getPooled(BlockPoolType(itemID), links.mapRoot ? links.mapRoot() : nullptr);
}

// The search is case-sensitive and the first match in table order wins: a name holding both "Harm"
// and "TNT" gives Block_Harm, while "tnt" gives BaseBlock.
std::string ItemService::FixBlockTemplatesName(const std::string& name) {
    static const std::pair<const char*, const char*> kTests[] = {
        {"Harm", "Block_Harm"}, {"Random", "Block_Random"},       {"Bed", "Block_Bed"},
        {"TNT", "Block_TNT"},   {"Workbench", "Block_Workbench"}, {"Climb", "Block_Climb"},
    };
    for (const auto& [part, kind] : kTests)
        if (name.find(part) != std::string::npos) return kind;
    return "BaseBlock";
}

fg::GameObject* ItemService::GetItem(int itemID, fg::Vec2 position, bool isThrow) {
    const ItemConfig* config = GetItemConfig(itemID);
    if (!links.getPooled) return nullptr;
    fg::GameObject* root = links.mapRoot ? links.mapRoot() : nullptr;
    // Leaves a place for the new pickup: with a cap of 50 and 50 lying, the oldest goes, 49 stay
    // and the new one makes 50.
    if (maxLyingItems > 0) RecycleOldestBeyond(root, maxLyingItems - 1);
    fg::GameObject* item = links.getPooled(ePoolType::BaseItem, root);
    if (!item) return nullptr;
    NoteLying(item->GetComponent<BaseItem>());
    item->SetPosition(position);
    if (config && links.initItem) links.initItem(item, *config, isThrow);
    return item;
}

std::vector<std::pair<int, int>> ItemService::RollOutcome(const DropConfig& config, int r) {
    int sum = 0;
    for (size_t i = 0; i < config.weights.size(); ++i) {
        sum += config.weights[i];
        // Picks the first outcome whose running sum exceeds `r`. With weights 70, 20, 10, a draw
        // of 75 passes 70 and stops at 90, the second outcome; a draw of 70 lands there too. A
        // weight of 0 is never chosen, and `r` at or above the total gives an empty list.
        if (sum <= r) continue;
        std::vector<std::string> ids = SplitComma(config.id[i]);
        std::vector<std::string> counts = SplitComma(config.count[i]);
        std::vector<std::pair<int, int>> out;
        for (size_t j = 0; j < ids.size(); ++j) {
            bool ok = true;
            int id = ParseInt(ids[j], ok);
            // Missing counts read as 1, and counts below 1 are raised to 1 further down: IDs
            // "301,302" with count "3" give three of 301 and one of 302.
            int count = j < counts.size() ? ParseInt(counts[j], ok) : 1;
            if (!ok) {
                fg::log::Error("drop table: outcome \"{}\" / \"{}\" is not a list of numbers", config.id[i],
                               config.count[i]);
                // One unreadable number discards the whole outcome, including the pairs already
                // read.
                return {};
            }
            out.emplace_back(id, count >= 2 ? count : 1);
        }
        return out;
    }
    return {};
}

// True means the item has a drop table, even if the roll yields nothing; false means it has none.
bool ItemService::DropItem(int itemID, fg::Vec2 position) {
    auto it = ItemDropConfigsDIC.find(itemID);
    if (it == ItemDropConfigsDIC.end()) return false;
    const DropConfig& config = it->second;
    // The draw runs from 0 to the total minus 1. Without a random source it is 0, which picks the
    // first outcome with a positive weight.
    int r = config.totalWeights > 0 && links.randomBelow ? links.randomBelow(config.totalWeights) : 0;
    for (const auto& [id, count] : RollOutcome(config, r))
        for (int n = 0; n < count; ++n) GetItem(id, position, false);
    return true;
}

}  // namespace ferngrit
