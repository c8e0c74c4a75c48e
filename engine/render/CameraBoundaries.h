#pragma once
// Numeric boundaries for a CameraFollow on the same object. They bound the VIEW'S EDGES: with a top boundary
// the camera never shows anything above it; with a bottom boundary, nothing below it. When the view is
// taller (wider) than the space between two boundaries, the camera centres between them.
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace fg {

class CameraBoundaries : public Component {
    FG_COMPONENT(CameraBoundaries)

  public:
    bool useTopBoundary = false;
    float topBoundary = 0;
    bool useBottomBoundary = false;
    float bottomBoundary = 0;
    bool useLeftBoundary = false;
    float leftBoundary = 0;
    bool useRightBoundary = false;
    float rightBoundary = 0;

    void Read(const FieldReader& r) override;
    // Turns both vertical boundaries on.
    void SetTopBottom(float top, float bottom);
    // The nearest camera centre whose view (of half size `halfView`) stays inside the boundaries.
    Vec2 Clamp(Vec2 centre, Vec2 halfView) const;
};

}  // namespace fg
