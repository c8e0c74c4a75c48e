#pragma once
// Growth of animals (stages and their skins) and of blocks (leaves falling, saplings becoming trees).
// Holds the rules and tables; the timers live in the animals and blocks that call in.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/config/GrowthConfig.h"
#include "game/shell/ServiceBase.h"
#include "game/world/GrowthTypes.h"

namespace fg {
class GameObject;
}

namespace ferngrit {

struct WorldLinks;

class GrowthService : public ServiceBase {
    FG_SERVICE(GrowthService)
  public:
    std::vector<std::string> sheepSkins{"animal02", "animal01"};
    std::vector<std::string> chickenSkins{"animal04", "animal03"};
    std::vector<std::string> trees{"tree", "tree 1", "tree 2"};
    std::vector<fg::Vec2> treeSizes{{4, 3}, {8, 7}, {4, 5}};
    std::map<GrowthType, GrowthConfig> growthConfigDIC;
    // Kinds in the order their rows were added.
    std::vector<std::pair<BlockGrowthType, BlockGrowthConfig>> blockGrowthConfigDIC;
    int asyncLoadedCount = 0;
    // Set before Init.
    WorldLinks* links = nullptr;

    // Loads "GrowthConfig" and "BlockGrowthConfig".
    void Init() override;
    void OnStart() override;
    void ReadGrowthConfig(const std::string& text);
    void ReadBlockGrowthConfig(const std::string& text);

    int GetGrowthTime(GrowthType type) const;
    bool IsGrowthMax(GrowthType type, int growthIndex) const;
    bool ContrastGrowth(GrowthType type, int growthIndex, const std::string& name) const;
    // Instantiates the skin of that stage under `root`; calls back once it has arrived.
    void GetGrowthSkin(GrowthType type, int growthIndex, fg::GameObject* root,
                       std::function<void(fg::GameObject*)> callback);

    BlockGrowthType GetBlockGrowthType(int itemID, int& growthTime) const;
    // True when the growing block is to be removed.
    bool ExecuteBlockGrowFunction(BlockGrowthType type, fg::Vec2 position);
    bool Leaf(fg::Vec2 position);
    bool Sapling(fg::Vec2 position);

    // The leaf's drop for a draw r2 of 0..100: the first index whose running weight reaches r2; -1 for none.
    static int ChooseLeafDrop(const BlockGrowthConfig& config, int r2);
    const BlockGrowthConfig* BlockConfig(BlockGrowthType type) const;

  private:
    const std::vector<std::string>& Skins(GrowthType type) const;

    // Trees asked for but not yet in the scene (their copies arrive a frame later): the room they will
    // take, as bottom-centre and size, so two saplings growing at once never plant into each other.
    struct PendingTree {
        fg::Vec2 at, size;
    };
    std::shared_ptr<std::vector<PendingTree>> pendingTrees_ = std::make_shared<std::vector<PendingTree>>();
};

// The growth type a table's text names: "Neutral_Sheep" is Sheep, anything else Chicken.
GrowthType GrowthTypeFromName(const std::string& type);

}  // namespace ferngrit
