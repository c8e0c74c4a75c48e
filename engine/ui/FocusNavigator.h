#pragma once
// Widgets used without a pointer: one focused widget (a button or a toggle), moved by the arrow keys, the
// d-pad or the left stick to the nearest widget in that direction, by Tab (Shift+Tab) in reading order, and
// pressed by Enter, space or the pad's A as a tap would press it. The focus is drawn as an outline.
//
// Only widgets a tap could reach take the focus: active, interactable, with their centre on screen and not
// covered there by another widget (so a dialog's backdrop hides the screen under it); in a scroll view, the
// ones scrolled out of sight too, which scroll into sight when focused. When the focused
// widget stops being one (its screen closed), the focus goes back to the last focused widget that still is,
// else to the fallback's choice, else to the first widget in reading order.
//
// The outline hides while the pointer is used and shows again at the next navigation key; that key only
// shows it. The game turns navigation off while its keys steer play.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/UiTypes.h"

namespace fg {

class GameObject;
class Graphics;
class Input;
class UiSystem;

class FocusNavigator {
  public:
    explicit FocusNavigator(UiSystem& ui) : ui_(ui) {}

    // Turned on (a menu over what was the play screen): a key held in play (space is the jump key) presses
    // nothing until it is released and pressed again.
    void SetEnabled(bool on) {
        if (on && !enabled_) IgnoreHeldKeys();
        enabled_ = on;
    }
    // A screen opened: the press and back keys down now (this frame included) press nothing on it until
    // they are released, however long they are held.
    void IgnoreHeldKeys() { ignoreHeld_ = true; }
    // Whether `key` is held since before the last screen opened (not yet released).
    bool HeldFromBefore(std::string_view key) const;
    bool Enabled() const { return enabled_; }
    // Asked for a widget when nothing focusable is focused (the open screen's main button, say).
    void SetFallback(std::function<GameObject*()> fallback) { fallback_ = std::move(fallback); }

    // Focuses a widget; it takes effect once the widget can be reached (a screen opened this frame is laid
    // out in the next).
    void Focus(GameObject* widget);
    // The focused widget, moved first to one that can be reached if it cannot (see above); null when no
    // widget can take the focus.
    GameObject* Focused();
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }

    // Reads this frame's keys (after the pointers were dispatched). Does nothing while disabled or while a
    // text field is being edited.
    void Process(Input& input);
    // The outline around the focused widget, when enabled and visible.
    void Draw(Graphics& graphics);

    // Every widget that can take the focus now, in reading order (top to bottom, then left to right).
    std::vector<GameObject*> Candidates();
    // Moves the focus one step in a direction (x right, y up), or along reading order; false when there is
    // nowhere to go.
    bool Move(Vec2 direction);
    bool MoveInOrder(bool forward);
    // Presses the focused widget as a tap on it would.
    bool Press();

    // Whether a widget could take the focus now, and its rectangle in screen pixels (bottom-left origin).
    bool Reachable(GameObject* widget);

  private:
    struct Ref {
        GameObject* object = nullptr;
        std::weak_ptr<void> alive;
        bool Valid() const { return object != nullptr && !alive.expired(); }
    };
    static Ref MakeRef(GameObject* widget);
    void Remember(const Ref& ref);
    // Scrolls the scroll view a widget sits in so that the widget is in sight.
    void ScrollIntoView(GameObject* widget);
    static bool Focusable(GameObject* widget);
    UiRect RectOf(GameObject* widget) const;
    // Makes the focus reachable if it can be: the history, the fallback, the first candidate.
    GameObject* Settle();
    // The focus if it can be reached as it is.
    GameObject* Current();

    UiSystem& ui_;
    // Taken at the next Process after IgnoreHeldKeys: the keys held then, but not pressed in that frame.
    void TakeHeldKeys(const Input& input);
    bool ignoreHeld_ = false;
    std::vector<std::string> heldFromBefore_;
    bool enabled_ = true;
    bool visible_ = true;
    Ref focus_;
    std::vector<Ref> history_;  // earlier focus, most recent last
    std::function<GameObject*()> fallback_;
    Vec2 stick_;  // the left stick's last direction step, so a held stick moves once
};

}  // namespace fg
