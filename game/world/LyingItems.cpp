/*
 * Keeps the order in a linked list and gives the item a back pointer and its own iterator, so
 * unlinking needs no search.
 */
#include "game/world/LyingItems.h"

#include "engine/core/GameObject.h"
#include "game/world/BaseItem.h"

namespace ferngrit {

void LyingItems::UseRoot(fg::GameObject* root) {
    if (root == root_) return;
    Clear();
    root_ = root;
}

void LyingItems::Add(BaseItem* item) {
    if (item == nullptr || item->lyingIn_ != nullptr || root_ == nullptr) return;
    if (item->gameObject() == nullptr || item->gameObject()->parent() != root_) return;
    items_.push_back(item);
    item->lyingIn_ = this;
    // List iterators survive other insertions and erasures, so Remove can use this one later.
    item->lyingAt_ = std::prev(items_.end());
}

void LyingItems::Remove(BaseItem* item) {
    if (item == nullptr || item->lyingIn_ != this) return;
    items_.erase(item->lyingAt_);
    item->lyingIn_ = nullptr;
}

void LyingItems::Clear() {
    for (BaseItem* item : items_) item->lyingIn_ = nullptr;
    items_.clear();
}

}  // namespace ferngrit
