#pragma once
// A hidden swipe at the top of a touch screen that opens the ownership screen: from the centre square
// slide out to the left strip twice, press the square (the phase turns to right slides), slide out to the
// right strip twice, press once more. Five presses without a counted slide start over. A mouse never
// advances it. The rectangles are fixed from the screen size at the component's first frame.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace ferngrit {

class WonderGesture : public fg::Component {
    FG_COMPONENT(WonderGesture)
  public:
    enum class state : int32_t { leftSlide = 0, click = 1, rightSlide = 2, wait = 3 };

    // x from min.x (inclusive) to max.x (exclusive), likewise y; screen pixels, bottom-left origin.
    struct Rect {
        fg::Vec2 min, max;
        bool Contains(fg::Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    };

    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime&) override;

    // Fixes the rectangles for a screen of width x height pixels.
    void SetScreen(int width, int height);
    // One frame: whether a finger is on the screen and where the first one is.
    void Step(bool touching, fg::Vec2 p);

    Rect rect, leftRect, rightRect;
    state curState = state::wait;
    bool isInRedArea = false;
    bool isClick = false;
    int conuterLeft = 0;
    int clickTimes = 0;
    int counterRight = 0;

    // Opens the screen; by default through the screen manager.
    std::function<void()> open;

  private:
    void Reset();
    bool sized_ = false;
};

}  // namespace ferngrit
