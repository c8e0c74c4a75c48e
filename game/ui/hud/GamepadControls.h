#pragma once
// A gamepad on the play screen, through the same bus events as the touch controls: the left stick and the
// d-pad walk and climb, A jumps, X strikes, B eats, Y opens the backpack, the shoulder buttons step through
// the quick bar, Start pauses. The right stick moves a cursor over the world; while it shows, X breaks the
// block under it and the right trigger places the selected block there, with the reach rule of taps (the
// cursor turns red out of reach). Pointer use hides the cursor.
#include "engine/core/Vec2.h"

namespace fg {
class GameObject;
class Image;
class Input;
}  // namespace fg

namespace ferngrit {

class UI_GameProcessing;

class GamepadControls {
  public:
    // Cursor speed in world units per second at full tilt, and how far it may wander from the hero.
    static constexpr float kCursorSpeed = 6.0f;
    static constexpr float kCursorRange = 4.0f;
    static constexpr float kDeadZone = 0.3f;

    GamepadControls() = default;
    // A copied screen builds its own cursor.
    GamepadControls(const GamepadControls&) {}
    GamepadControls& operator=(const GamepadControls&) { return *this; }

    // The walking direction the pad asks for (a unit vector, or zero).
    static fg::Vec2 MoveDirection(const fg::Input& input);

    // One play frame with the play screen on top.
    void Update(UI_GameProcessing& hud, fg::Input& input, float deltaTime);
    // The cursor goes (the screen closed).
    void Hide();

    bool CursorShown() const { return shown_; }
    // The cursor's world point (the centre of its cell).
    fg::Vec2 CursorWorld() const;

  private:
    void Build(UI_GameProcessing& hud);
    void Place(UI_GameProcessing& hud);
    void StepSlot(UI_GameProcessing& hud, int step);

    fg::GameObject* cursor_ = nullptr;
    fg::Image* edges_[4] = {};
    bool shown_ = false;
    fg::Vec2 offset_{1, 0};  // from the hero's tap anchor
    fg::Vec2 anchor_;
};

}  // namespace ferngrit
