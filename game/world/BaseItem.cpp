/*
 * Carries a dropped item from its spawn to its removal. Init binds the sprite and body, starts the
 * fall-out check and reports the item through `itemLying`, then ItemOnInit applies the record and
 * gives the pop-up push. ItemOnDestroy undoes this before handing the object back. Since the same
 * object may be started again, Init sets its state afresh.
 */
#include "game/world/BaseItem.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "game/config/ItemConfig.h"
#include "game/world/BirthService.h"
#include "game/world/LyingItems.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void BaseItem::Read(const fg::FieldReader& r) {
    PoolObject::Read(r);
    r.Get("itemID", itemID);
    r.Get("popupPower", popupPower);
}

WorldLinks* BaseItem::Links() const {
    return scene() ? scene()->Service<WorldLinks>() : nullptr;
}

void BaseItem::OnDestroy() {
    LeaveLyingList();
    if (comp) comp->Dispose();
}

void BaseItem::LeaveLyingList() {
    if (lyingIn_) lyingIn_->Remove(this);
}

void BaseItem::Init(const ItemConfig& config, bool thrown) {
    isThrow = thrown;
    waitsForHeroToLeave = false;
    if (fg::GameObject* sprite = gameObject()->Find("Sprite"))
        spriteRenderer = sprite->GetComponent<fg::SpriteRenderer>();
    rg2D = gameObject()->GetComponent<fg::RigidBody>();
    // A reused object may still hold the group of its last run; two groups would mean two timers.
    if (comp) comp->Dispose();
    comp = std::make_shared<fg::SubscriptionGroup>();
    WorldLinks* links = Links();
    if (links && links->scheduler) {
        // The callback captures `this`, so `comp` must be disposed whenever the item goes. At y =
        // -50.5 the next tick removes the item; at exactly -50 it stays.
        comp->Add(links->scheduler->Interval(1.0).Subscribe([this](const int64_t&) {
            if (gameObject()->Position().y < kItemFallOutY) ItemOnDestroy();
        }));
    }
    if (links && links->itemLying) links->itemLying(this);
    ItemOnInit(config);
}

void BaseItem::ItemOnInit(const ItemConfig& config) {
    WorldLinks* links = Links();
    if (links == nullptr || !links->getItemConfig) fg::log::Error("是个错误");
    if (rg2D) {
        rg2D->SetKinematic(false);
        rg2D->SetVelocity(fg::Vec2{0, 1} * popupPower);
        rg2D->AddForce(fg::Vec2{0, 1} * popupPower);
    }
    itemConfig = &config;
    itemID = config.ID;
    if (spriteRenderer && links && links->getBlockSprite)
        spriteRenderer->SetSprite(links->getBlockSprite(config.BlockSpriteIndex));
    birthType = config.ID == kEggItemID ? BirthType::Chick : BirthType::None;
}

void BaseItem::OnCollisionEnter(const fg::Collision&) {
    if (!isThrow) return;
    // Cleared before the birth is tried, so a thrown item gets one attempt however often it
    // bounces.
    isThrow = false;
    WorldLinks* links = Links();
    if (links && links->birthService &&
        links->birthService->ExecuteBirthFunction(birthType, gameObject()->Position()))
        ItemOnDestroy();
}

void BaseItem::ItemOnDestroy() {
    LeaveLyingList();
    if (comp) comp->Dispose();
    if (rg2D) {
        rg2D->SetVelocity({0, 0});
        // Parks the body while the object is unused; ItemOnInit makes it dynamic again.
        rg2D->SetKinematic(true);
    }
    WorldLinks* links = Links();
    if (links) {
        links->Recycle(gameObject());
    } else if (scene()) {
        scene()->Destroy(gameObject());
    }
}

void BaseItem::AddForce(fg::Vec2 direction) {
    if (rg2D) rg2D->AddForce(direction * 200.0f);
}

bool BaseItem::IsGold() const {
    return GetItemID() == kGoldCoinItemID;
}

int BaseItem::GetItemID() const {
    // The applied record wins; before ItemOnInit the template's ID answers.
    return itemConfig ? itemConfig->ID : itemID;
}

}  // namespace ferngrit
