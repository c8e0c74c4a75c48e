#pragma once
// The item catalogue, the crafting recipes, the block and creature drop tables and the block sprites,
// loaded from five assets at Init; lookups, pooled blocks for an item id, dropped items and drop rolls.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/config/ItemConfig.h"
#include "game/shell/ServiceBase.h"
#include "game/shell/ePoolType.h"
#include "game/world/LyingItems.h"

namespace fg {
class GameObject;
struct Sprite;
}  // namespace fg

namespace ferngrit {

struct ItemData;
class BaseItem;
class PoolManager;

struct DropConfig {
    std::vector<std::string> id;
    std::vector<std::string> count;
    std::vector<int> weights;
    int totalWeights = 0;
};

class ItemService : public ServiceBase {
    FG_SERVICE(ItemService)
  public:
    ~ItemService() override { poll_.Dispose(); }
    void Init() override;
    void OnStart() override;

    const ItemConfig* GetItemConfig(int id) const;
    const ItemConfig* GetItemConfig(const ItemData& data) const;
    const fg::Sprite* GetBlockSprite(int id) const;
    const fg::Sprite* GetBlockSprite(const ItemData& data) const;
    // A pooled block object for the item under the map root; the caller places and initialises it.
    fg::GameObject* GetBlock(int itemID);
    static std::string FixBlockTemplatesName(const std::string& name);
    static ePoolType BlockPoolType(int itemID);
    // A dropped item under the map root at `position`, initialised.
    fg::GameObject* GetItem(int itemID, fg::Vec2 position, bool isThrow);
    bool DropItem(int itemID, fg::Vec2 position);

    // The items an outcome chosen by draw `r` spawns: (item id, how many), in table order. Empty when no
    // outcome covers r.
    static std::vector<std::pair<int, int>> RollOutcome(const DropConfig& config, int r);

    std::map<int, ItemConfig> itemConfigDIC;
    std::map<int, const fg::Sprite*> blockSpriteDIC;
    std::map<int, DropConfig> ItemDropConfigsDIC;
    std::map<int, DropConfig> OrganismDropConfigsDIC;
    std::vector<ItemCompositeConfig> itemCompositesConfigs;
    int asyncDoneCount = 0;
    PoolManager* poolManager = nullptr;

    // Filled at OnStart from the peers when not set (tests set them).
    struct Links {
        std::function<fg::GameObject*(ePoolType kind, fg::GameObject* parent)> getPooled;
        std::function<fg::GameObject*()> mapRoot;
        // Part of the dropped item: its Init(record, isThrow).
        std::function<void(fg::GameObject* item, const ItemConfig& config, bool isThrow)> initItem;
        std::function<int(int maxExclusive)> randomBelow;
        // Gives a lying item back to its pool (the oldest, when too many lie about).
        std::function<void(fg::GameObject* item)> recycle;
    } links;

    // Most dropped items lying in the world at once; a new one recycles the oldest beyond it. 0: no limit.
    // OnStart takes the setting "max_dropped_items", or the item pool's maxCount when that is 0.
    int maxLyingItems = 0;
    // The items lying under the map root, oldest first.
    LyingItems lying;
    // Lists an item that starts lying under the map root.
    void NoteLying(BaseItem* item);

    // Reading steps, also used by tests.
    void AddItemConfigs(const ItemConfigArray& table);
    void AddDropConfigs(const DropConfigArray& table, bool organism);
    void AddBlockSprites(const std::vector<std::string>& names);

  private:
    // Recycles the oldest dropped items under `root` until at most `keep` are left.
    void RecycleOldestBeyond(fg::GameObject* root, int keep);

    fg::Subscription poll_;
};

}  // namespace ferngrit
