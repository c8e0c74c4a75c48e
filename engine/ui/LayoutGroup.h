#pragma once
// Base of the layout groups: they place the active children that have a rectangle (anchors and pivot
// kept, anchored to the group's top-left corner) inside the group's rectangle less its padding.
//   "padding": [left, right, top, bottom], "childAlignment": "UpperLeft" .. "LowerRight".
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace fg {

class RectTransform;

class LayoutGroup : public Component {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    struct Item {
        RectTransform* rect;
        Vec2 size;  // the child's own size (its preferred size when it fits its content)
    };

    const Padding& padding() const { return padding_; }
    void SetPadding(Padding p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    // Places `items` in a rectangle of `size` (the group's own).
    virtual void Arrange(Vec2 size, const std::vector<Item>& items) const = 0;
    // The size that holds every item with the padding, given the group's current size.
    virtual Vec2 Preferred(Vec2 size, const std::vector<Item>& items) const = 0;
    // Changes whenever a setting that moves the children changes (fields may be set directly), so the
    // canvas knows to lay out again.
    virtual uint64_t SettingsKey() const;

  protected:
    // Folds the bytes of `v` into `key` (FNV-1a).
    template <typename T>
    static uint64_t Mix(uint64_t key, const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) key = (key ^ p[i]) * 1099511628211ull;
        return key;
    }
    void ReadLayout(const FieldReader& r);
    // Places one child: `topLeft` is its top-left corner measured from the group's top-left (x right,
    // y down), `size` its size.
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);

    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace fg
