#pragma once
// A dropped item: a small physical pickup with a "Sprite" child and a rigid body. It pops up when it
// starts, falls and rolls, vanishes below the world, and a thrown one may hatch on its first impact.
//
// Template fields: "itemID", "popupPower" (1).
#include <list>
#include <memory>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/shell/PoolObject.h"
#include "game/world/GrowthTypes.h"

namespace fg {
class RigidBody;
class SpriteRenderer;
}  // namespace fg

namespace ferngrit {

struct ItemConfig;
struct WorldLinks;
class LyingItems;

inline constexpr int kGoldCoinItemID = 401;
inline constexpr int kEggItemID = 302;
// Items below this height are removed by the once-a-second check.
inline constexpr float kItemFallOutY = -50.0f;

class BaseItem : public PoolObject {
    FG_COMPONENT(BaseItem)
  public:
    int itemID = 0;
    float popupPower = 1.0f;
    std::shared_ptr<fg::SubscriptionGroup> comp;
    fg::RigidBody* rg2D = nullptr;
    fg::SpriteRenderer* spriteRenderer = nullptr;
    bool isThrow = false;
    // Dropped at the hero because the backpack had no room: not picked up until the hero has left it.
    bool waitsForHeroToLeave = false;
    const ItemConfig* itemConfig = nullptr;
    BirthType birthType = BirthType::None;

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;
    void OnCollisionEnter(const fg::Collision& c) override;

    void Init(const ItemConfig& config, bool isThrow);
    virtual void ItemOnInit(const ItemConfig& config);
    virtual void ItemOnDestroy();

    // Pushes the item with `direction` x 200.
    void AddForce(fg::Vec2 direction);
    bool IsGold() const;
    int GetItemID() const;

  private:
    friend class LyingItems;
    WorldLinks* Links() const;
    void LeaveLyingList();

    LyingItems* lyingIn_ = nullptr;
    std::list<BaseItem*>::iterator lyingAt_;
};

}  // namespace ferngrit
