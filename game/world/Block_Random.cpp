/*
 * Swaps an opened block for a copy of its content template, then runs the normal block removal and
 * updates the map's count. A missing template or scene is logged, but the block is still removed
 * and counted.
 */
#include "game/world/Block_Random.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/world/BlockObject.h"
#include "game/world/MapManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void Block_Random::Read(const fg::FieldReader& r) {
    BaseBlock::Read(r);
    r.Get("clickOnDestroy", clickOnDestroy);
    r.Get("randomBlockTemplate", randomBlockTemplate);
}

bool Block_Random::BlockOnDestroy(bool /*dropItem*/) {
    WorldLinks* links = Links();
    // Position, object and scene are read up front because the base removal below may change them.
    const fg::Vec2 at = Position();
    fg::GameObject* object = gameObject();
    fg::Scene* s = scene();
    const fg::Template* content = nullptr;
    if (!randomBlockTemplate.empty() && links && links->assets)
        content = links->assets->GetTemplate(randomBlockTemplate);
    if (content == nullptr || s == nullptr) {
        fg::log::Error("随机方块没有指定生成物品");
    } else {
        fg::GameObject* copy = s->Instantiate(content->Prototype(), object->parent());
        copy->SetPosition(at);
        copy->SetRotation(0);
        // Comes after placing, since creatures leave the group here and would no longer follow it.
        InitBlockGroup(copy);
    }
    BaseBlock::BlockOnDestroy(false);
    if (links && links->mapManager) links->mapManager->UpdateRandomBlockCount();
    if (clickOnDestroy && s) s->Destroy(object);
    return true;
}

}  // namespace ferngrit
