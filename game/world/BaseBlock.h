#pragma once
// A block: one cell of the world showing one item, with a "Sprite" child and its own collider. One destroy
// request breaks it, unless its item cannot be broken.
//
// Template fields: "itemID", "checkOverlapping".
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/shell/PoolObject.h"
#include "game/world/GrowthTypes.h"

namespace fg {
class Collider;
class SpriteRenderer;
}  // namespace fg

namespace ferngrit {

struct ItemConfig;
struct WorldLinks;

class BaseBlock : public PoolObject {
    FG_COMPONENT(BaseBlock)
  public:
    bool checkOverlapping = false;
    bool active = false;
    int itemID = 0;
    fg::Collider* blockCollider = nullptr;
    fg::SpriteRenderer* spriteRenderer = nullptr;
    const ItemConfig* itemConfig = nullptr;
    BlockGrowthType blockGrowthType = BlockGrowthType::None;
    int blockGrowthTime = 0;
    fg::Subscription growthDB;

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;

    // Makes the block live as item `config`.
    virtual void Init(const ItemConfig& config);
    // Applies a record: sprite, solid or trigger collider, growth timer (sandbox only).
    virtual void BlockOnUpdate(const ItemConfig& config);
    // Breaks the block; true when it broke.
    virtual bool BlockOnDestroy(bool dropItem);
    // With `checkOverlapping`: breaks every other block in this cell.
    void CheckOverlapping();

    fg::Vec2 Position() const;

  protected:
    WorldLinks* Links() const;
};

// The block on an object (or its nearest parent), or null.
BaseBlock* FindBlock(fg::GameObject* object);

}  // namespace ferngrit
