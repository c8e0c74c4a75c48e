/*
 * Holds what the layout groups share: reading padding and alignment, a hash of the settings that
 * reveals changes, and the conversion from top-left coordinates to a child's anchored position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace fg {

uint64_t LayoutGroup::SettingsKey() const {
    uint64_t key = 14695981039346656037ull;
    key = Mix(Mix(Mix(Mix(key, padding_.left), padding_.right), padding_.top), padding_.bottom);
    // The enabled state is part of the key, so switching the group on or off also changes it.
    return Mix(Mix(key, childAlignment_), IsEnabled());
}

void LayoutGroup::ReadLayout(const FieldReader& r) {
    std::vector<float> p;
    if (r.Get("padding", p)) {
        if (p.size() == 4) {
            padding_ = {p[0], p[1], p[2], p[3]};
        } else {
            r.Fail("padding", "expected [left, right, top, bottom]");
        }
    }
    std::string a;
    if (r.Get("childAlignment", a) && !ParseTextAnchor(a, childAlignment_))
        r.Fail("childAlignment", "expected UpperLeft, UpperCenter, ... LowerRight");
}

// Anchored y runs up and the pivot is measured from the bottom, hence 1 - pivot.y and the minus
// sign. Top-left (10, 20), size 100 x 50 and pivot (0.5, 0.5) give (60, -45).
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    Vec2 pivot = child.pivot();
    Vec2 position{topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)};
    if (child.anchorMin() != Vec2{0, 1} || child.anchorMax() != Vec2{0, 1}) child.SetAnchors({0, 1}, {0, 1});
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    if (child.anchoredPosition() != position) child.SetAnchoredPosition(position);
}

}  // namespace fg
