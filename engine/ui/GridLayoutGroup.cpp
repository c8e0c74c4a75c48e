/*
 * Reads a grid's settings, places children in equal cells and works out the size the grid wants.
 * Arrange and Preferred both take the column count from Columns and round the row count up from
 * it, so they agree for the same width. Placing goes through the base class's Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/ui/RectTransform.h"

namespace fg {

void GridLayoutGroup::Read(const FieldReader& r) {
    ReadLayout(r);
    r.Get("cellSize", cellSize);
    r.Get("spacing", spacing);
    std::string c;
    if (r.Get("constraint", c)) {
        if (c == "Flexible")
            constraint = Constraint::Flexible;
        else if (c == "FixedColumnCount")
            constraint = Constraint::FixedColumnCount;
        else if (c == "FixedRowCount")
            constraint = Constraint::FixedRowCount;
        else
            r.Fail("constraint", "expected Flexible, FixedColumnCount or FixedRowCount");
    }
    // Columns divides by this count, so it must be at least 1, also when the field is set
    // directly.
    if (r.Get("constraintCount", constraintCount)) constraintCount = std::max(1, constraintCount);
}

int GridLayoutGroup::Columns(float width, size_t count) const {
    int n = static_cast<int>(count);
    int cols;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cols = constraintCount;
            break;
        case Constraint::FixedRowCount:
            // Rounded up so that the rows suffice: 7 children in 3 rows give (7 + 2) / 3 = 3
            // columns.
            cols = (n + constraintCount - 1) / constraintCount;
            break;
        default: {
            // The last column has no gap after it, so one spacing is added before dividing: width
            // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The small term below keeps
            // float rounding from losing a column that fits exactly.
            float inner = width - padding_.left - padding_.right + spacing.x;
            float step = cellSize.x + spacing.x;
            cols = step > 0 ? static_cast<int>(std::floor(inner / step + 1e-4f)) : n;
            break;
        }
    }
    // No more columns than children, so the alignment sees only columns in use; at least 1, since
    // callers divide by the result.
    return std::clamp(cols, 1, std::max(1, n));
}

void GridLayoutGroup::Arrange(Vec2 size, const std::vector<Item>& items) const {
    if (items.empty()) return;
    int cols = Columns(size.x, items.size());
    int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    Vec2 need{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vec2 avail{size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom};
    Vec2 start{padding_.left + (avail.x - need.x) * AlignX(childAlignment_),
               padding_.top + (avail.y - need.y) * AlignFromTop(childAlignment_)};
    for (size_t i = 0; i < items.size(); ++i) {
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        Place(*items[i].rect,
              {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)}, cellSize);
    }
}

Vec2 GridLayoutGroup::Preferred(Vec2 size, const std::vector<Item>& items) const {
    int n = std::max<int>(1, static_cast<int>(items.size()));
    int cols = Columns(size.x, items.size());
    int rows = (n + cols - 1) / cols;
    // With no children only the padding is left.
    if (items.empty()) cols = rows = 0;
    return {padding_.left + padding_.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding_.top + padding_.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace fg
