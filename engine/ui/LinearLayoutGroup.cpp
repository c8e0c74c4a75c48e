/*
 * Lays children out in one line, as a row or a column with the same code. Along, Across and Make
 * translate between x/y and the line's own directions, so the arithmetic is written once. Arrange
 * sizes the line, aligns it as a whole and steps through the children; Preferred adds up their own
 * sizes.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace fg {
namespace {

// Along the line: x of a horizontal group, y of a vertical one; across: the other.
float Along(Vec2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Across(Vec2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
Vec2 Make(float along, float across, bool vertical) {
    return vertical ? Vec2{across, along} : Vec2{along, across};
}

}  // namespace

void LinearLayoutGroup::Read(const FieldReader& r) {
    ReadLayout(r);
    r.Get("spacing", spacing);
    r.Get("childControlWidth", childControlWidth);
    r.Get("childControlHeight", childControlHeight);
}

void LinearLayoutGroup::Arrange(Vec2 size, const std::vector<Item>& items) const {
    if (items.empty()) return;
    const bool v = vertical_;
    const bool controlAlong = v ? childControlHeight : childControlWidth;
    const bool controlAcross = v ? childControlWidth : childControlHeight;
    // Inner size, and where the inner area starts, measured from the top-left (x right, y down).
    Vec2 inner{size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
    Vec2 origin{padding_.left, padding_.top};
    // Alignment as fractions measured in the same top-left frame.
    Vec2 align{AlignX(childAlignment_), AlignFromTop(childAlignment_)};

    const float n = static_cast<float>(items.size());
    const float gaps = spacing * (n - 1);
    // An equal share of what the gaps leave: 320 long, 3 children and spacing 10 give (320 - 20) /
    // 3 = 100. It stops at 0 when the gaps alone fill the line.
    const float shared = std::max(0.0f, (Along(inner, v) - gaps) / n);
    float total = gaps;
    for (const Item& it : items) total += controlAlong ? shared : Along(it.size, v);

    // The free length is split by the alignment fraction: 300 long with a total of 200 and
    // fraction 0.5 starts 50 in. A total above the inner length makes this negative, and the line
    // overflows.
    float at = Along(origin, v) + (Along(inner, v) - total) * Along(align, v);
    for (const Item& it : items) {
        float len = controlAlong ? shared : Along(it.size, v);
        float thick = controlAcross ? Across(inner, v) : Across(it.size, v);
        // Across the line each child is aligned by itself; a stretched one leaves nothing to
        // split.
        float across = Across(origin, v) + (Across(inner, v) - thick) * Across(align, v);
        Place(*it.rect, Make(at, across, v), Make(len, thick, v));
        at += len + spacing;
    }
}

Vec2 LinearLayoutGroup::Preferred(Vec2, const std::vector<Item>& items) const {
    const bool v = vertical_;
    float along = 0, across = 0;
    for (const Item& it : items) {
        along += Along(it.size, v);
        across = std::max(across, Across(it.size, v));
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap round. Children of 50
    // and 70 with spacing 10 need 130.
    if (!items.empty()) along += spacing * static_cast<float>(items.size() - 1);
    Vec2 pad{padding_.left + padding_.right, padding_.top + padding_.bottom};
    return Make(along, across, v) + pad;
}

}  // namespace fg
