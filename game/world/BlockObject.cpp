/*
 * Starts the mixed children of one root, treating each as the first kind found in the order item,
 * block, creature. Records come from the scene's WorldLinks; without it items and blocks get no
 * Init call, while creatures still start where they are.
 */
#include "game/world/BlockObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/creatures/OrganismBase.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/MapManager.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

void BlockObject::Init() {
    InitBlockGroup(gameObject());
}

void InitBlockGroup(fg::GameObject* root) {
    if (root == nullptr || root->scene() == nullptr) return;
    WorldLinks* links = root->scene()->Service<WorldLinks>();
    // Counting down matters because SetParent can take a creature out of root: only indexes
    // already visited shift then.
    for (size_t i = root->ChildCount(); i-- > 0;) {
        fg::GameObject* child = root->Child(i);
        if (child->IsDestroyPending()) continue;
        if (auto* item = child->GetComponent<BaseItem>()) {
            child->SetName("BaseItem");
            if (const ItemConfig* config = links ? links->ItemConfigOf(item->itemID) : nullptr)
                item->Init(*config, false);
        } else if (auto* block = child->GetComponent<BaseBlock>()) {
            if (const ItemConfig* config = links ? links->ItemConfigOf(block->itemID) : nullptr)
                block->Init(*config);
        } else if (auto* organism = child->GetComponent<OrganismBase>()) {
            std::string name = child->name();
            // Everything from the first space on is dropped, so "Enemy_A (1)" becomes "Enemy_A".
            if (auto space = name.find(' '); space != std::string::npos)
                child->SetName(name.substr(0, space));
            MapManager* map = links ? links->mapManager : nullptr;
            fg::GameObject* target = nullptr;
            if (map)
                target =
                    child->name().find("Enemy") != std::string::npos ? map->monsterRoot : map->neutralRoot;
            // Moved before Init, so the creature starts under its final parent.
            if (target) child->SetParent(target, true);
            organism->Init();
        }
    }
}

}  // namespace ferngrit
