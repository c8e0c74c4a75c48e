#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rectangle.
#include "engine/core/Component.h"

namespace fg {

class RectMask : public Component {
    FG_COMPONENT(RectMask)
};

}  // namespace fg
