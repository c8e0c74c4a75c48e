#pragma once
// Sizes its rectangle to its content's preferred size: a layout group's children, else a text's extent or
// an image's sprite size.
//   "horizontalFit", "verticalFit": "Unconstrained" | "PreferredSize".
#include "engine/core/Component.h"

namespace fg {

class ContentSizeFitter : public Component {
    FG_COMPONENT(ContentSizeFitter)
  public:
    void Read(const FieldReader& r) override;

    bool fitWidth = false;
    bool fitHeight = false;
};

}  // namespace fg
