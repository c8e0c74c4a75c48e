#pragma once
// The dropped items lying directly under one map root, oldest first: adding, removing and finding the
// oldest are O(1), so capping the lying items never walks the map's blocks.
#include <cstddef>
#include <list>

namespace fg {
class GameObject;
}

namespace ferngrit {

class BaseItem;

class LyingItems {
  public:
    LyingItems() = default;
    ~LyingItems() { Clear(); }
    LyingItems(const LyingItems&) = delete;
    LyingItems& operator=(const LyingItems&) = delete;

    // The root whose children are listed; another root empties the list first.
    void UseRoot(fg::GameObject* root);
    fg::GameObject* root() const { return root_; }
    // Appends the item when it is a child of the root and not listed yet (a listed one keeps its place).
    void Add(BaseItem* item);
    void Remove(BaseItem* item);
    void Clear();
    size_t Count() const { return items_.size(); }
    BaseItem* Oldest() const { return items_.empty() ? nullptr : items_.front(); }

  private:
    std::list<BaseItem*> items_;
    fg::GameObject* root_ = nullptr;
};

}  // namespace ferngrit
