#pragma once
// Frames the block the next tap would break, or the empty cell it would fill with the selected block,
// while the pointer (the mouse, or a finger that is down) rests on it within the hero's reach.
// The object's sprite renderer is the frame; "breakColor" and "placeColor" tint it.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace fg {
class SpriteRenderer;
}

namespace ferngrit {

class Player;

class AimHighlight : public fg::Component {
    FG_COMPONENT(AimHighlight)
  public:
    void Read(const fg::FieldReader& reader) override;
    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime&) override;

    fg::Color breakColor{1, 1, 1, 0.9f};
    fg::Color placeColor{0.55f, 1, 0.55f, 0.75f};
    // Whether the frame shows, and what it frames (for tests).
    bool Shown() const;

  private:
    void Show(bool on);
    fg::SpriteRenderer* frame_ = nullptr;
};

}  // namespace ferngrit
