/*
 * Loads the skin rows and the art names, then answers lookups by skin type and number and puts the
 * resulting sprites on a figure's renderers. Init starts two independent loads, and asyncLoadDone
 * turns true once both have reported back; before that, lookups may find nothing. Costs, unlock
 * kinds and the body and head package names come from the rows, while icons and weapon art come
 * from the name lists of the art record. In both, a skin number is a zero-based position. Sprite
 * names are resolved through findSprite, and body and head packages arrive later through a
 * callback.
 */
#include "game/creatures/SkinServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

const char* SkinTypeName(SkinType type) {
    switch (type) {
        case SkinType::Body:
            return "Body";
        case SkinType::Head:
            return "Head";
        case SkinType::Weapon:
            return "Weapon";
    }
    return "";
}

// Without a scene or asset store this returns early and asyncLoadDone stays false. The load
// callbacks capture this object, so it must outlive the loads.
void SkinServices::Init() {
    asyncLoadDone = false;
    asyncLoadDownCount = 0;
    if (context == nullptr || context->scene == nullptr || context->assets == nullptr) {
        fg::log::Error("SkinServices: no scene or asset store; the skins are not loaded");
        return;
    }
    // Parent for preview figures whose caller gives no root of its own.
    skinRoot = context->scene->CreateObject("SkinRoot");
    skinRoot->SetPosition({500, 500});
    fg::AssetStore* assets = context->assets;
    // A lookup set before Init is kept; the same holds for randomBelow below.
    if (!findSprite)
        findSprite = [assets](const std::string& name) -> const fg::Sprite* {
            return assets->Sprites() ? assets->Sprites()->FindSprite(name) : nullptr;
        };
    if (!randomBelow) {
        fg::Random* random = context->random;
        randomBelow = [random](int n) { return (random ? *random : fg::Random::Global()).Range(0, n); };
    }
    // Loaded is called even when parsing fails, so a bad table leaves the catalogue empty but does
    // not hold up whoever waits for asyncLoadDone.
    assets->LoadText("SkinConfigs", [this](const std::string& text) {
        if (auto table = ParseSkinConfigs(text)) ReadSkinConfigs(*table);
        Loaded();
    });
    assets->LoadRecord("SkinAssetConfigs", [this](const nlohmann::ordered_json& record) {
        if (auto r = ParseSkinAssetConfigs(record.dump())) ReadSkinAssetConfigs(*r);
        Loaded();
    });
}

void SkinServices::Loaded() {
    ++asyncLoadDownCount;
    // The second completion finishes the job, whichever of the two loads it belongs to.
    if (asyncLoadDownCount > 1) asyncLoadDone = true;
}

void SkinServices::OnStart() {
    if (userDataService) userData = &userDataService->userData;
}

// Rows are appended in table order, and a row's position within its type becomes the skin number
// used by Row and PackageName. Reading a second table would add to the first, not replace it.
void SkinServices::ReadSkinConfigs(const SkinConfigArray& table) {
    for (const SkinConfigs& row : table.configs)
        allSkinConfigsDIC[static_cast<SkinType>(row.Type)].push_back(row);
}

// Replaces the whole record, unlike the rows above, which accumulate.
void SkinServices::ReadSkinAssetConfigs(const SkinAssetConfigs& record) {
    skinAssetConfigs = record;
}

const fg::Sprite* SkinServices::Find(const std::string& name) const {
    if (!findSprite) return nullptr;
    const fg::Sprite* s = findSprite(name);
    if (s == nullptr) fg::log::Error("SkinServices: no sprite '{}'", name);
    return s;
}

// A name without a sprite still takes a null slot, so that the index in the result stays equal to
// the skin number. Callers must expect null entries.
std::vector<const fg::Sprite*> SkinServices::GetSkinSprites(SkinType type) const {
    const std::vector<std::string>* names = nullptr;
    switch (type) {
        case SkinType::Body:
            names = &skinAssetConfigs.bodySkins;
            break;
        case SkinType::Head:
            names = &skinAssetConfigs.handSkins;
            break;
        case SkinType::Weapon:
            names = &skinAssetConfigs.weaponSkinIcons;
            break;
    }
    std::vector<const fg::Sprite*> out;
    if (names == nullptr) return out;
    for (const std::string& n : *names) out.push_back(Find(n));
    return out;
}

// Bounds-checked access that logs a miss under the list's name. The negative test comes before the
// cast, because -1 as size_t would be a huge number. The returned pointer refers into the list and
// holds only until the list changes.
static const std::string* At(const std::vector<std::string>& list, int id, const char* what) {
    if (id < 0 || static_cast<size_t>(id) >= list.size()) {
        fg::log::Error("SkinServices: {} has no entry {}", what, id);
        return nullptr;
    }
    return &list[static_cast<size_t>(id)];
}

const fg::Sprite* SkinServices::GetSkinWeaponSprite(int id) const {
    const std::string* n = At(skinAssetConfigs.weaponSkins, id, "weaponSkins");
    return n ? Find(*n) : nullptr;
}

const fg::Sprite* SkinServices::GetSkinWeaponDefaultSprite(int id) const {
    const std::string* n = At(skinAssetConfigs.weaponDefaultSkins, id, "weaponDefaultSkins");
    return n ? Find(*n) : nullptr;
}

// An empty result means the type or number is unknown, and GetSkinSpritePackage takes it as the
// sign to load nothing.
std::string SkinServices::PackageName(int id, SkinType type) const {
    auto it = allSkinConfigsDIC.find(type);
    if (it == allSkinConfigsDIC.end()) {
        fg::log::Error("配置表中不存在该类型或ID配置 ID:{} 类型: {}", id, SkinTypeName(type));
        return {};
    }
    if (id < 0 || static_cast<size_t>(id) >= it->second.size()) {
        fg::log::Error("SkinServices: the {} skins have no number {}", SkinTypeName(type), id);
        return {};
    }
    return it->second[static_cast<size_t>(id)].SpriteName;
}

// For a weapon the callback runs before this returns, with exactly one entry, which is null if the
// id or sprite is missing. For a body or head an unknown skin or missing asset store means no
// callback at all, so a caller must not depend on being called back.
void SkinServices::GetSkinSpritePackage(int id, SkinType type,
                                        CallBack<std::vector<const fg::Sprite*>> callBack) {
    if (type == SkinType::Weapon) {
        const std::string* n = At(skinAssetConfigs.weaponSkinIcons, id, "weaponSkinIcons");
        if (callBack) callBack({n ? Find(*n) : nullptr});
        return;
    }
    std::string name = PackageName(id, type);
    if (name.empty() || context == nullptr || context->assets == nullptr) return;
    // The callback is captured by value because the sheet may arrive after this call has returned.
    context->assets->LoadSpriteSheet(name, [callBack](const std::vector<const fg::Sprite*>& sheet) {
        if (callBack) callBack(sheet);
    });
}

// Gives null for a miss without logging, so the cost and unlock queries can probe any number: a
// missing row costs 0 and therefore counts as neither a gold nor a turntable unlock.
const SkinConfigs* SkinServices::Row(int skinID, SkinType type) const {
    auto it = allSkinConfigsDIC.find(type);
    if (it == allSkinConfigsDIC.end() || skinID < 0 || static_cast<size_t>(skinID) >= it->second.size())
        return nullptr;
    return &it->second[static_cast<size_t>(skinID)];
}

int SkinServices::GetSkinGoldUnlockCost(int skinID, SkinType type) const {
    const SkinConfigs* row = Row(skinID, type);
    return row ? row->GoldUnlockCost : 0;
}

bool SkinServices::SkinIsTurntableUnlock(int skinID, SkinType type) const {
    const SkinConfigs* row = Row(skinID, type);
    return row && row->TurntableUnlock == 1;
}

void SkinServices::GetSkinInstances(fg::GameObject* root, CallBack<fg::GameObject*> cb) {
    if (context == nullptr || context->assets == nullptr || context->scene == nullptr) return;
    context->assets->InstantiateAsync(kPreviewTemplate, *context->scene, root ? root : skinRoot,
                                      [cb](fg::GameObject* o) {
                                          if (cb) cb(o);
                                      });
}

// Collects the numbers not yet owned and draws one with equal weight per candidate. With IDs 1, 2
// and 3 and number 0 owned, the candidates are 1 and 2, and a draw of 1 returns skin number 2.
// Returns -1 both for an unknown type, which is logged, and when everything is owned, which is
// not.
int SkinServices::GetRandomLockSkinID(SkinType type) {
    auto it = allSkinConfigsDIC.find(type);
    if (it == allSkinConfigsDIC.end()) {
        fg::log::Error("配置表中不存在该类型或ID配置 ID:{} 类型: {}", -1, SkinTypeName(type));
        return -1;
    }
    std::vector<int> candidates;
    for (const SkinConfigs& row : it->second) {
        // Table IDs start at 1 and skin numbers at 0. For this number to match the position used
        // by Row, the IDs of a type must run from 1 without gaps in table order.
        int number = row.ID - 1;
        // Without a user data service every skin counts as not owned.
        if (userDataService == nullptr || !userDataService->HasSkin(type, number))
            candidates.push_back(number);
    }
    if (candidates.empty()) return -1;
    int n = static_cast<int>(candidates.size());
    int pick = randomBelow ? randomBelow(n) : fg::Random::Global().Range(0, n);
    // randomBelow can be replaced from outside, so the clamp keeps a draw beyond the range from
    // indexing past the candidates.
    return candidates[static_cast<size_t>(std::clamp(pick, 0, n - 1))];
}

// Uses only the first sprite of the package. If it is missing, the figure keeps the head it has.
void SkinServices::DressHead(const std::vector<fg::SpriteRenderer*>& renderers,
                             const std::vector<const fg::Sprite*>& package) {
    if (package.empty() || package[0] == nullptr) return;
    for (fg::SpriteRenderer* r : renderers) {
        if (r && NameIsHead(r->gameObject()->name())) {
            r->SetSprite(package[0]);
            return;
        }
    }
}

// Matches by substring: a sprite named "arm" fits a renderer named "arm_left". The first fitting
// sprite in package order wins, so the order matters when one sprite name contains another. A
// renderer that nothing fits keeps its sprite.
void SkinServices::DressBody(const std::vector<fg::SpriteRenderer*>& renderers,
                             const std::vector<const fg::Sprite*>& package) {
    for (fg::SpriteRenderer* r : renderers) {
        if (r == nullptr) continue;
        const std::string& name = r->gameObject()->name();
        for (const fg::Sprite* s : package) {
            if (s && name.find(s->name) != std::string::npos) {
                r->SetSprite(s);
                break;
            }
        }
    }
}

// An unknown id passes null to the renderer, whereas DressHead leaves the old sprite in place.
void SkinServices::DressWeapon(const std::vector<fg::SpriteRenderer*>& renderers, int id) const {
    for (fg::SpriteRenderer* r : renderers) {
        if (r && r->gameObject()->name() == kWeaponRendererName) {
            r->SetSprite(GetSkinWeaponSprite(id));
            return;
        }
    }
}

// The figure is created asynchronously, so the screen may no longer want it on arrival. On false,
// the caller's renderer list is left untouched.
bool SkinServices::AdoptPreviewFigure(fg::GameObject* figure, bool wanted, float scale,
                                      std::vector<fg::SpriteRenderer*>& renderers) {
    if (figure == nullptr) return false;
    if (!wanted) {
        if (figure->scene()) figure->scene()->Destroy(figure);
        return false;
    }
    figure->SetLocalPosition({0, 0});
    figure->SetLocalScale({scale, scale});
    renderers = figure->GetComponentsInChildren<fg::SpriteRenderer>(true);
    for (fg::SpriteRenderer* r : renderers) r->SetSortingLayer("UI");
    return true;
}

}  // namespace ferngrit
