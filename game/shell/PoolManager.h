#pragma once
// The pools of repeated scene objects: stock built ahead per kind from the template list
// "PoolObjectAssetConfigs", further copies on demand, a periodic trim; Recycle destroys.
//
// Each kind's root is inactive, so stock objects stay dormant until handed out under a live parent.
//
// Template fields: "placementPosition" [x, y], "checkPoolCountInterval" (seconds, default 30).
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/shell/ServiceBase.h"
#include "game/shell/ePoolType.h"

namespace fg {
class GameObject;
}

namespace ferngrit {

struct PoolData {
    ePoolType type = ePoolType::BaseBlock;
    const fg::GameObject* template_ = nullptr;
    int createCount = 0;
    int maxCount = 50;
};

class PoolManager : public ManagerBase {
    FG_COMPONENT(PoolManager)
  public:
    PoolManager() = default;
    PoolManager(const PoolManager& other)
        : ManagerBase(other),
          placementPosition(other.placementPosition),
          checkPoolCountInterval(other.checkPoolCountInterval) {}

    void Read(const fg::FieldReader& reader) override;
    void Init() override;

    fg::GameObject* Get(ePoolType kind);
    fg::GameObject* Get(ePoolType kind, bool newRoot, const std::string& rootName);
    fg::GameObject* Get(ePoolType kind, fg::GameObject* parent);
    fg::GameObject* Get(ePoolType kind, fg::GameObject* parent, fg::Vec2 worldPosition);
    void Recycle(fg::GameObject* object);

    // Builds the roots and the stock (the load completion; tests call it with their own templates).
    void BuildStock(std::vector<PoolData> datas);
    void Trim();
    size_t StockCount(ePoolType kind) const;

    fg::Vec2 placementPosition;
    float checkPoolCountInterval = 30;
    std::vector<PoolData> poolDatas;
    fg::GameObject* poolUseingRoot = nullptr;
    std::map<ePoolType, fg::GameObject*> poolRoots;
    std::map<ePoolType, std::list<fg::GameObject*>> poolLinkedEntitys;

  private:
    fg::GameObject* Take(ePoolType kind);
    fg::SubscriptionGroup subscriptions_;
};

}  // namespace ferngrit
