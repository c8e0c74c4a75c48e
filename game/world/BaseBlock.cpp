/*
 * Turns a pooled object into a block of one item and returns it when it breaks. Init finds the
 * sprite and collider, applies the record through BlockOnUpdate and then clears other blocks from
 * the cell. BlockOnUpdate can also run alone to change the item in place. In the sandbox a growing
 * item holds a repeating timer, which is dropped before a new record is applied or the block is
 * broken.
 */
#include "game/world/BaseBlock.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "game/config/ItemConfig.h"
#include "game/world/BaseItem.h"
#include "game/world/GrowthService.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void BaseBlock::Read(const fg::FieldReader& r) {
    PoolObject::Read(r);
    r.Get("itemID", itemID);
    r.Get("checkOverlapping", checkOverlapping);
}

void BaseBlock::OnDestroy() {
    growthDB.Dispose();
}

WorldLinks* BaseBlock::Links() const {
    return scene() ? scene()->Service<WorldLinks>() : nullptr;
}

fg::Vec2 BaseBlock::Position() const {
    return gameObject() ? gameObject()->Position() : fg::Vec2{};
}

void BaseBlock::Init(const ItemConfig& config) {
    active = true;
    if (fg::GameObject* sprite = gameObject()->Find("Sprite"))
        spriteRenderer = sprite->GetComponent<fg::SpriteRenderer>();
    // Blocks stay where they are put: the world renderer finds them by chunk.
    if (spriteRenderer) spriteRenderer->SetStatic(true);
    blockCollider = gameObject()->GetComponent<fg::Collider>();
    BlockOnUpdate(config);
    CheckOverlapping();
}

void BaseBlock::BlockOnUpdate(const ItemConfig& config) {
    // The record is kept by pointer, so it must outlive its use by this block.
    itemConfig = &config;
    itemID = config.ID;
    WorldLinks* links = Links();
    if (spriteRenderer && links && links->getBlockSprite)
        spriteRenderer->SetSprite(links->getBlockSprite(config.BlockSpriteIndex));
    if (blockCollider) blockCollider->SetTrigger(config.IsCollider == 0);
    // The old item's timer goes first, or it would fire for the new item.
    growthDB.Dispose();
    blockGrowthType = BlockGrowthType::None;
    blockGrowthTime = 0;
    if (!links || !links->SandBox() || !links->growthService || !links->scheduler) return;
    blockGrowthType = links->growthService->GetBlockGrowthType(itemID, blockGrowthTime);
    if (blockGrowthType == BlockGrowthType::None || blockGrowthTime <= 0) return;
    // The timer repeats, so growth that is refused is tried again: with 30 s, at 30, 60 and so on.
    // Once it succeeds, the block gives way without dropping its item.
    growthDB = links->scheduler->Interval(blockGrowthTime).Subscribe([this, links](const int64_t&) {
        if (links->growthService->ExecuteBlockGrowFunction(blockGrowthType, Position()))
            BlockOnDestroy(false);
    });
    growthDB.AddTo(gameObject());
}

void BaseBlock::CheckOverlapping() {
    if (!checkOverlapping) return;
    WorldLinks* links = Links();
    if (!links || !links->physics) return;
    for (fg::Collider* c : links->physics->OverlapPointAll(Position(), fg::Layers::kAll, true)) {
        BaseBlock* other = c->gameObject()->GetComponent<BaseBlock>();
        // The query also finds this block's own collider, hence the test against `this`. Blocks
        // whose item cannot be destroyed refuse and stay.
        if (other && other != this) other->BlockOnDestroy(false);
    }
}

bool BaseBlock::BlockOnDestroy(bool dropItem) {
    growthDB.Dispose();
    checkOverlapping = false;
    if (!active || itemConfig == nullptr || itemConfig->CanDestroy == 0) return false;
    // Cleared before the drop and the recycling, so a second request for the same block returns
    // false and cannot drop the item twice.
    active = false;
    WorldLinks* links = Links();
    if (dropItem && links) {
        // The dropItem hook has first say; getItem makes the item only when that hook is unset or
        // returns false.
        if (!links->dropItem || !links->dropItem(itemID, Position())) {
            if (links->getItem) links->getItem(itemID, Position(), false);
        }
    }
    if (links) {
        links->Recycle(gameObject());
    } else if (scene()) {
        scene()->Destroy(gameObject());
    }
    return true;
}

BaseBlock* FindBlock(fg::GameObject* object) {
    return object ? object->GetComponentInParent<BaseBlock>() : nullptr;
}

}  // namespace ferngrit
