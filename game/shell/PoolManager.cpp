/*
 * Keeps ready-made scene objects per kind and hands them out. Init requests the pool list, turns
 * its entries into PoolData and passes them to BuildStock, which creates one dormant root per
 * entry with its copies and then reports loading as done. The Get overloads all draw through Take
 * and differ in where they put the object. A timer runs Trim, which cuts waiting stock down to
 * each kind's maximum. Objects handed out are no longer tracked here.
 */
#include "game/shell/PoolManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

void PoolManager::Read(const fg::FieldReader& reader) {
    reader.Get("placementPosition", placementPosition);
    reader.Get("checkPoolCountInterval", checkPoolCountInterval);
}

void PoolManager::Init() {
    asyncLoadDone = false;
    gameObject()->SetPosition(placementPosition);
    // The default parent for objects handed out by Get(kind). Without it they stay under their
    // kind's inactive root and so remain dormant.
    poolUseingRoot = gameObject()->Find("UseingRoot");
    if (!poolUseingRoot) fg::log::Error("PoolManager: no child named UseingRoot");
    poolDatas.clear();

    if (context && context->assets) {
        context->assets->LoadRecord("PoolObjectAssetConfigs", [this](const nlohmann::ordered_json& record) {
            std::vector<PoolData> datas;
            if (auto configs = ParsePoolObjectAssetConfigs(record.dump())) {
                for (const PoolObjectEntry& entry : configs->poolObjects) {
                    auto kind = PoolTypeFromName(entry.poolType);
                    if (!kind) {
                        fg::log::Error("PoolObjectAssetConfigs: unknown pool kind \"{}\"", entry.poolType);
                        // A misspelled kind loses its own entry; the rest of the list is still
                        // used.
                        continue;
                    }
                    // PoolData keeps a bare pointer to the prototype, so the template must outlive
                    // the pool. A missing template is kept as null, and BuildStock logs it if
                    // stock was wanted.
                    const fg::Template* t = context->assets->GetTemplate(entry.template_);
                    datas.push_back(
                        PoolData{*kind, t ? &t->Prototype() : nullptr, entry.createCount, entry.maxCount});
                }
            }
            BuildStock(std::move(datas));
        });
    }
    // An interval of zero or less turns the periodic trim off.
    if (context && context->scheduler && checkPoolCountInterval > 0) {
        auto s = context->scheduler->Interval(checkPoolCountInterval).Subscribe([this] { Trim(); });
        s.AddTo(gameObject());
        subscriptions_.Add(s);
    }
}

// Replaces the pool list, then creates a root and stock for each entry. Roots are made even where
// the template is missing, so Take can tell a kind that was never listed from one that has nothing
// to copy.
void PoolManager::BuildStock(std::vector<PoolData> datas) {
    poolDatas = std::move(datas);
    poolRoots.clear();
    poolLinkedEntitys.clear();
    fg::Scene* s = gameObject()->scene();
    for (const PoolData& data : poolDatas) {
        std::string kindName = PoolTypeName(data.type);
        fg::GameObject* root = s->CreateObject(kindName + "_PoolRoot", gameObject());
        root->SetLocalPosition({0, 0});
        // Stock waits dormant: hundreds of copies at one point would otherwise all collide. The copies'
        // own active flags are left as their templates have them.
        root->SetActive(false);
        if (poolRoots.count(data.type)) fg::log::Error("类型池已拥有相同类型 请检查管理器设置");
        poolRoots[data.type] = root;
        std::list<fg::GameObject*> stock;
        if (!data.template_ && data.createCount > 0)
            fg::log::Error("PoolManager: the template of {} is missing; its stock stays empty", kindName);
        for (int i = 0; data.template_ && i < data.createCount; ++i) {
            fg::GameObject* copy = s->Instantiate(*data.template_, root);
            copy->SetName(kindName);
            // Added at the front while Take removes from the back, so copies leave in the order
            // they were made: after 1, 2, 3 the list reads 3, 2, 1 and Take gives 1.
            stock.push_front(copy);
        }
        poolLinkedEntitys[data.type] = std::move(stock);
    }
    asyncLoadDone = true;
}

// Gives the oldest waiting object, or a fresh copy when the stock is empty, or null with an error.
// The result still hangs under the kind's inactive root; the caller must move it to a live parent
// to wake it.
fg::GameObject* PoolManager::Take(ePoolType kind) {
    auto root = poolRoots.find(kind);
    if (root == poolRoots.end()) {
        fg::log::Error("没有申请该类型池: {} 请在管理器面板上申请类型池", PoolTypeName(kind));
        return nullptr;
    }
    auto& stock = poolLinkedEntitys[kind];
    // Objects destroyed while in stock are skipped.
    while (!stock.empty() && stock.back()->IsDestroyPending()) stock.pop_back();
    if (!stock.empty()) {
        fg::GameObject* o = stock.back();
        stock.pop_back();
        return o;
    }
    for (const PoolData& data : poolDatas) {
        if (data.type != kind) continue;
        if (!data.template_) break;
        // Made under the inactive root like the stock, so callers can treat both the same way.
        fg::GameObject* copy = gameObject()->scene()->Instantiate(*data.template_, root->second);
        copy->SetName(data.template_->name());
        return copy;
    }
    fg::log::Error("PoolManager: no template to copy for {}", PoolTypeName(kind));
    return nullptr;
}

fg::GameObject* PoolManager::Get(ePoolType kind) {
    fg::GameObject* o = Take(kind);
    if (o && poolUseingRoot) o->SetParent(poolUseingRoot, true);
    return o;
}

// With newRoot each call creates another root object, even for a repeated name. Without it the
// object stays under the kind's inactive root.
fg::GameObject* PoolManager::Get(ePoolType kind, bool newRoot, const std::string& rootName) {
    fg::GameObject* o = Take(kind);
    if (o && newRoot) {
        fg::GameObject* root = gameObject()->scene()->CreateObject(rootName, gameObject());
        root->SetLocalPosition({0, 0});
        o->SetParent(root, true);
    }
    return o;
}

fg::GameObject* PoolManager::Get(ePoolType kind, fg::GameObject* parent) {
    fg::GameObject* o = Take(kind);
    if (o && parent) o->SetParent(parent, true);
    return o;
}

fg::GameObject* PoolManager::Get(ePoolType kind, fg::GameObject* parent, fg::Vec2 worldPosition) {
    fg::GameObject* o = Get(kind, parent);
    // Placed after the change of parent, so that the move cannot disturb the final world position.
    if (o) o->SetPosition(worldPosition);
    return o;
}

// Does not refill the stock: later requests use what is still waiting or make a new copy. Null and
// objects without a scene are ignored.
void PoolManager::Recycle(fg::GameObject* object) {
    if (object && object->scene()) object->scene()->Destroy(object);
}

// maxCount limits the waiting stock, not the objects in use. With createCount 60 and maxCount 50
// the first run destroys ten, taken from the end that Take would serve next.
void PoolManager::Trim() {
    for (const PoolData& data : poolDatas) {
        auto& stock = poolLinkedEntitys[data.type];
        while (static_cast<int>(stock.size()) > data.maxCount) {
            fg::GameObject* o = stock.back();
            // Removed from the list before it is destroyed, so the stock does not keep a pointer
            // to it.
            stock.pop_back();
            if (o->scene()) o->scene()->Destroy(o);
        }
    }
}

// Objects destroyed while waiting still count until Take drops them.
size_t PoolManager::StockCount(ePoolType kind) const {
    auto it = poolLinkedEntitys.find(kind);
    return it == poolLinkedEntitys.end() ? 0 : it->second.size();
}

}  // namespace ferngrit
