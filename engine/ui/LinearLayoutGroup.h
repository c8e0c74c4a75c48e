#pragma once
// Places children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), in sibling order,
// with spacing between them and the whole line aligned by childAlignment.
//   "spacing", "childControlWidth", "childControlHeight" (default false), plus the layout group fields.
// Controlling a size along the line shares the free length equally among the children; across the line
// it stretches each child to the group's inner size. Sizes not controlled are the children's own.
#include "engine/ui/LayoutGroup.h"

namespace fg {

class LinearLayoutGroup : public LayoutGroup {
  public:
    void Read(const FieldReader& r) override;
    void Arrange(Vec2 size, const std::vector<Item>& items) const override;
    Vec2 Preferred(Vec2 size, const std::vector<Item>& items) const override;
    uint64_t SettingsKey() const override {
        return Mix(Mix(Mix(LayoutGroup::SettingsKey(), spacing), childControlWidth), childControlHeight);
    }

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

  protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

}  // namespace fg
