#pragma once
// A rectangle that is its parent less the screen's unsafe edges (a notch, rounded corners, a system bar):
// the canvas lays it out at the insets it was given (Canvas::SetSafeInsets), whatever its own anchors say.
// Screens placed under it keep their buttons where a finger reaches them and the eye sees them.
//   { "type": "SafeArea" }
#include "engine/core/Component.h"

namespace fg {

// Insets from each edge of the output, in output pixels.
struct SafeInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
    bool None() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class SafeArea : public Component {
    FG_COMPONENT(SafeArea)
};

}  // namespace fg
