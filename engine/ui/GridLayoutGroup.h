#pragma once
// Places children in cells of one size, row by row from the top-left.
//   "cellSize": [w, h], "spacing": [x, y], "constraint": "Flexible" | "FixedColumnCount" | "FixedRowCount",
//   "constraintCount", plus the layout group fields.
#include "engine/ui/LayoutGroup.h"

namespace fg {

class GridLayoutGroup : public LayoutGroup {
    FG_COMPONENT(GridLayoutGroup)
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    void Read(const FieldReader& r) override;
    void Arrange(Vec2 size, const std::vector<Item>& items) const override;
    Vec2 Preferred(Vec2 size, const std::vector<Item>& items) const override;
    uint64_t SettingsKey() const override {
        uint64_t k = Mix(Mix(LayoutGroup::SettingsKey(), cellSize.x), cellSize.y);
        return Mix(Mix(Mix(Mix(k, spacing.x), spacing.y), constraint), constraintCount);
    }

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns used for `count` children in a group `width` wide.
    int Columns(float width, size_t count) const;
};

}  // namespace fg
