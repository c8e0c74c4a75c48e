#pragma once
// Children in a row, left to right (see LinearLayoutGroup).
#include "engine/ui/LinearLayoutGroup.h"

namespace fg {

class HorizontalLayoutGroup : public LinearLayoutGroup {
    FG_COMPONENT(HorizontalLayoutGroup)
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace fg
