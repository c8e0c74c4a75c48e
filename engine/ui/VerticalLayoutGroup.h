#pragma once
// Children in a column, top to bottom (see LinearLayoutGroup).
#include "engine/ui/LinearLayoutGroup.h"

namespace fg {

class VerticalLayoutGroup : public LinearLayoutGroup {
    FG_COMPONENT(VerticalLayoutGroup)
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace fg
