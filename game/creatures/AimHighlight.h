#pragma once
// Frames the block the next tap would break, or the empty cell it would fill with the selected block,
// while the pointer (the mouse, or a finger that is down) rests on it within the hero's reach.
// The object's sprite renderer is the frame; "breakColor" and "placeColor" tint it.
#include <cstdint>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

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
    // What the aim depends on: the pointer, where it lies in the world, the hero's reach, the selected
    // item, and the scene's objects (blocks broken or placed, screens opened or closed).
    struct AimKey {
        int finger = -1;  // -1: the mouse
        fg::Vec2 screen, world, hero;
        float reach = 0;
        int selected = -1;
        uint64_t structure = 0;
        bool operator==(const AimKey&) const = default;
    };
    void Show(bool on);
    void Hide();
    fg::SpriteRenderer* frame_ = nullptr;
    std::optional<AimKey> last_;
};

}  // namespace ferngrit
