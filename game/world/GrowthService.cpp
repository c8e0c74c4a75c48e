/*
 * Answers growth questions for animals and blocks from two tables loaded at Init. Animal stages
 * are indexes into the skin lists, so the length of a list sets the last stage. For blocks, a
 * caller first asks GetBlockGrowthType for kind and interval, then calls ExecuteBlockGrowFunction
 * when the time has come; the result says whether the old block goes. Leaves make two random
 * draws, while saplings need free room, checked against both the physics world and trees still on
 * their way.
 */
#include "game/world/GrowthService.h"

#include <cmath>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "game/shell/GameContext.h"
#include "game/world/BlockObject.h"
#include "game/world/MapManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

GrowthType GrowthTypeFromName(const std::string& type) {
    return type == "Neutral_Sheep" ? GrowthType::Sheep : GrowthType::Chicken;
}

void GrowthService::Init() {
    asyncLoadDone = false;
    asyncLoadedCount = 0;
    growthConfigDIC.clear();
    blockGrowthConfigDIC.clear();
    // The assets in links win over the context's; with neither, the tables stay empty and
    // asyncLoadDone stays false.
    fg::AssetStore* assets = links && links->assets ? links->assets : (context ? context->assets : nullptr);
    if (assets == nullptr) return;
    // Counts finished requests, not good tables: a text that fails to parse still counts, so
    // waiting code isn't held up.
    auto loaded = [this] {
        if (++asyncLoadedCount >= 2) asyncLoadDone = true;
    };
    assets->LoadText("GrowthConfig", [this, loaded](const std::string& text) {
        ReadGrowthConfig(text);
        loaded();
    });
    assets->LoadText("BlockGrowthConfig", [this, loaded](const std::string& text) {
        ReadBlockGrowthConfig(text);
        loaded();
    });
}

void GrowthService::OnStart() {
    if (!links && context && context->scene) links = context->scene->Service<WorldLinks>();
}

void GrowthService::ReadGrowthConfig(const std::string& text) {
    // Rows are keyed by type, so a later row of the same type replaces the earlier one.
    if (auto rows = ParseGrowthConfigs(text))
        for (const auto& row : *rows) growthConfigDIC[GrowthTypeFromName(row.type)] = row;
}

void GrowthService::ReadBlockGrowthConfig(const std::string& text) {
    auto rows = ParseBlockGrowthConfigs(text);
    if (!rows) return;
    for (const auto& row : *rows) {
        if (row.ID != 1 && row.ID != 2) continue;
        BlockGrowthType type = row.ID == 1 ? BlockGrowthType::Leaf : BlockGrowthType::Sapling;
        // A repeated ID overwrites its entry in place and keeps its position, which matters
        // because GetBlockGrowthType lets the last match win.
        auto it = std::find_if(blockGrowthConfigDIC.begin(), blockGrowthConfigDIC.end(),
                               [type](const auto& e) { return e.first == type; });
        if (it != blockGrowthConfigDIC.end()) {
            it->second = row;
        } else {
            blockGrowthConfigDIC.emplace_back(type, row);
        }
    }
}

const std::vector<std::string>& GrowthService::Skins(GrowthType type) const {
    return type == GrowthType::Sheep ? sheepSkins : chickenSkins;
}

int GrowthService::GetGrowthTime(GrowthType type) const {
    auto it = growthConfigDIC.find(type);
    return it == growthConfigDIC.end() ? 0 : it->second.growthTime;
}

bool GrowthService::IsGrowthMax(GrowthType type, int growthIndex) const {
    // The cast to int comes before the subtraction so that an empty list gives -1 and counts as
    // fully grown, instead of wrapping to a huge number. With two skins, index 1 is the last
    // stage.
    return growthIndex >= static_cast<int>(Skins(type).size()) - 1;
}

bool GrowthService::ContrastGrowth(GrowthType type, int growthIndex, const std::string& name) const {
    const auto& skins = Skins(type);
    if (skins.empty()) return false;
    // Stages outside the list are clamped: for sheep, index 5 becomes 1 and is compared with
    // "animal01".
    int i = std::clamp(growthIndex, 0, static_cast<int>(skins.size()) - 1);
    return skins[static_cast<size_t>(i)] == name;
}

void GrowthService::GetGrowthSkin(GrowthType type, int growthIndex, fg::GameObject* root,
                                  std::function<void(fg::GameObject*)> callback) {
    const auto& skins = Skins(type);
    // On these early returns the callback is never called, so a caller must not wait for it.
    if (skins.empty() || links == nullptr || links->assets == nullptr || links->scene == nullptr) return;
    int i = std::clamp(growthIndex, 0, static_cast<int>(skins.size()) - 1);
    links->assets->InstantiateAsync(skins[static_cast<size_t>(i)], *links->scene, root, std::move(callback));
}

const BlockGrowthConfig* GrowthService::BlockConfig(BlockGrowthType type) const {
    for (const auto& [kind, config] : blockGrowthConfigDIC)
        if (kind == type) return &config;
    return nullptr;
}

// growthTime is an output: the kind's changeInterval, or 0 together with None when no row lists
// the item. If several rows list it, the last one wins.
BlockGrowthType GrowthService::GetBlockGrowthType(int itemID, int& growthTime) const {
    BlockGrowthType answer = BlockGrowthType::None;
    growthTime = 0;
    for (const auto& [kind, config] : blockGrowthConfigDIC) {
        if (std::find(config.blocks.begin(), config.blocks.end(), itemID) != config.blocks.end()) {
            answer = kind;
            growthTime = config.changeInterval;
        }
    }
    return answer;
}

bool GrowthService::ExecuteBlockGrowFunction(BlockGrowthType type, fg::Vec2 position) {
    switch (type) {
        case BlockGrowthType::Sapling:
            return Sapling(position);
        case BlockGrowthType::Leaf:
            return Leaf(position);
        case BlockGrowthType::None:
            break;
    }
    return false;
}

int GrowthService::ChooseLeafDrop(const BlockGrowthConfig& config, int r2) {
    int sum = 0;
    // Stops at the shorter of the two lists, so a returned index is valid in both. With weights 5
    // and 10, draws 0 to 5 give index 0, 6 to 15 give index 1, and 16 to 100 give -1.
    for (size_t i = 0; i < config.blockWeights.size() && i < config.changeBlocks.size(); ++i) {
        sum += config.blockWeights[i];
        if (sum >= r2) return static_cast<int>(i);
    }
    return -1;
}

bool GrowthService::Leaf(fg::Vec2 position) {
    const BlockGrowthConfig* config = BlockConfig(BlockGrowthType::Leaf);
    if (config == nullptr || links == nullptr) return false;
    fg::Random& random = links->random ? *links->random : fg::Random::Global();
    // The upper bound is exclusive, so a changeChance of 30 passes for draws 0 to 29. A failed
    // draw leaves the leaf in place.
    if (random.Range(0, 100) >= config->changeChance) return false;
    int index = ChooseLeafDrop(*config, random.Range(0, 101));
    if (index >= 0 && links->getItem)
        links->getItem(config->changeBlocks[static_cast<size_t>(index)], position, false);
    // The leaf is removed even when the second draw picked no drop.
    return true;
}

bool GrowthService::Sapling(fg::Vec2 position) {
    // Each tree needs a size at the same index in treeSizes, so a shorter size list refuses
    // growth.
    if (links == nullptr || trees.empty() || treeSizes.size() < trees.size()) return false;
    fg::Random& random = links->random ? *links->random : fg::Random::Global();
    // One tree is drawn per call; if it doesn't fit, no smaller one is tried and the sapling
    // stays.
    size_t a = static_cast<size_t>(random.Range(0, static_cast<int>(trees.size())));
    fg::Vec2 size = treeSizes[a];
    if (links->physics) {
        int block = fg::Layers::NameToLayer("Block");
        fg::LayerMask mask = block >= 0 ? fg::Layers::Bit(block) : 0;
        // The position is the tree's bottom centre, so the box is centred half a height above it.
        // A 4 by 3 tree at (10, 0) covers x 8 to 12 and y 0 to 3. One overlapping block is
        // tolerated; a second one refuses growth.
        auto found =
            links->physics->OverlapBoxAll({position.x, position.y + size.y * 0.5f}, size, 0, mask, true);
        if (found.size() > 1) return false;
    }
    for (const PendingTree& p : *pendingTrees_) {
        // The distance between centres is doubled to compare it with full widths: trees 4 and 8
        // wide need 6 units, as 6 * 2 = 12. Touching edges count as apart, and being apart on one
        // axis is enough.
        bool apartX = std::abs(p.at.x - position.x) * 2 >= p.size.x + size.x;
        bool apartY = position.y >= p.at.y + p.size.y || p.at.y >= position.y + size.y;
        if (!apartX && !apartY) return false;
    }
    fg::GameObject* mapRoot = links->mapManager ? links->mapManager->mapRoot : nullptr;
    if (links->assets && links->scene && mapRoot) {
        pendingTrees_->push_back({position, size});
        // The callback shares ownership of the list, so it can clear its entry without touching
        // the service.
        auto pending = pendingTrees_;
        auto arrived = [pending, position] {
            for (size_t i = 0; i < pending->size(); ++i)
                if ((*pending)[i].at == position) {
                    pending->erase(pending->begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
        };
        links->assets->InstantiateAsync(trees[a], *links->scene, mapRoot,
                                        [position, arrived](fg::GameObject* tree) {
                                            arrived();
                                            // Must precede InitBlockGroup, which moves creatures
                                            // out of the tree; they would miss a later move.
                                            tree->SetPosition(position);
                                            InitBlockGroup(tree);
                                        });
    }
    return true;
}

}  // namespace ferngrit
