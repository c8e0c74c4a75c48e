#pragma once
// Turns a frame's touches (or, with no touches, the mouse) into pointer events on the widgets of a stack
// of canvases, and keeps the focused widget (a text field). Used by Canvas (one canvas) and UiSystem.
#include <memory>
#include <vector>

#include "engine/rx/Subject.h"

#include "engine/core/Vec2.h"
#include "engine/ui/PointerTarget.h"

namespace fg {

class Canvas;
class GameObject;
class Input;

class PointerDispatcher {
  public:
    // Pixels a pointer must move from its press before a drag begins.
    float dragThreshold = 10;

    // `canvases` in drawing order (the last is on top). They must be laid out for this frame.
    void Process(Input& input, const std::vector<Canvas*>& canvases);

    // After every click, the object that held the clicked targets (for click sounds and the like).
    Subject<GameObject*> clicked;

    // The focused widget's object, or null.
    GameObject* Focused() const;
    // Drops the focus (the widget hears OnBlur).
    void ClearFocus(Input& input);

  private:
    // An object that holds pointer targets, with a way to know it was freed.
    struct Ref {
        GameObject* object = nullptr;
        std::weak_ptr<void> alive;
        bool Valid() const { return object != nullptr && !alive.expired(); }
    };
    struct Pointer {
        int id;
        Vec2 pressPosition;
        Vec2 last;
        Ref press;
        Ref drag;
        bool dragging = false;
    };

    GameObject* Hit(Vec2 screen) const;
    static Ref Holder(GameObject* from, bool drag);
    template <typename Fn>
    static void Each(const Ref& ref, bool drag, Fn&& fn);

    void Down(Input& input, int id, Vec2 at);
    void Move(int id, Vec2 at);
    void Up(int id, Vec2 at, bool cancelled);
    PointerEventData Event(const Pointer& p, Vec2 at) const;

    const std::vector<Canvas*>* canvases_ = nullptr;
    std::vector<Pointer> pointers_;
    Ref focus_;
};

}  // namespace fg
