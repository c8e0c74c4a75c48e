/*
 * Turns each frame's touches or mouse state into press, click, drag, scroll and focus calls on
 * PointerTarget components. Process feeds Down, Move and Up, which keep one Pointer record per
 * finger or mouse button from press to release. Down fixes who gets the press and who gets the
 * drag, by climbing from the object hit to the nearest parent that takes it. Handlers can change
 * the scene, so references are tested with Valid before use.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace fg {
namespace {

bool Takes(const PointerTarget* t, bool drag) {
    return t->IsActiveAndEnabled() && (drag ? t->TakesDrag() : t->TakesPress());
}

}  // namespace

GameObject* PointerDispatcher::Hit(Vec2 screen) const {
    if (canvases_ == nullptr) return nullptr;
    // The last canvas in the list is asked first, so it wins where canvases overlap. Outside
    // Process there is no list and nothing is hit.
    for (auto it = canvases_->rbegin(); it != canvases_->rend(); ++it)
        if (GameObject* o = (*it)->HitTest(screen)) return o;
    return nullptr;
}

// Press and drag are searched for separately, so a button inside a scroll view can get the press
// while the view gets the drag.
PointerDispatcher::Ref PointerDispatcher::Holder(GameObject* from, bool drag) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* t = dynamic_cast<PointerTarget*>(o->ComponentAt(i));
            if (t != nullptr && Takes(t, drag)) return {o, t->Watch()};
        }
    }
    return {};
}

template <typename Fn>
void PointerDispatcher::Each(const Ref& ref, bool drag, Fn&& fn) {
    if (!ref.Valid()) return;
    // The receivers are gathered before the first call, so a handler that enables or disables a
    // target does not change who gets this event.
    std::vector<PointerTarget*> targets;
    for (size_t i = 0; i < ref.object->ComponentCount(); ++i) {
        auto* t = dynamic_cast<PointerTarget*>(ref.object->ComponentAt(i));
        if (t != nullptr && Takes(t, drag)) targets.push_back(t);
    }
    for (PointerTarget* t : targets) fn(*t);
}

PointerEventData PointerDispatcher::Event(const Pointer& p, Vec2 at) const {
    // The last field is the movement since p.last, so the event must be built before `last` is
    // updated.
    return {p.id, at, p.pressPosition, at - p.last};
}

GameObject* PointerDispatcher::Focused() const {
    return focus_.Valid() ? focus_.object : nullptr;
}

void PointerDispatcher::ClearFocus(Input& input) {
    Ref was = focus_;
    // Cleared before the OnBlur calls, so a handler that asks for the focus finds none.
    focus_ = {};
    if (!was.Valid()) return;
    for (size_t i = 0; i < was.object->ComponentCount(); ++i)
        if (auto* t = dynamic_cast<PointerTarget*>(was.object->ComponentAt(i)); t && t->TakesFocus())
            t->OnBlur(input);
}

void PointerDispatcher::Process(Input& input, const std::vector<Canvas*>& canvases) {
    canvases_ = &canvases;
    // Any touch takes over from the mouse. Touches use their finger id and the mouse uses -1,
    // which is how the two branches cancel each other's pointers.
    if (input.TouchCount() > 0) {
        // Pointers whose touch is gone without an end (the mouse included) are let go.
        for (size_t i = pointers_.size(); i-- > 0;) {
            const Pointer& p = pointers_[i];
            if (p.id < 0 || input.FindTouch(p.id) == nullptr) Up(p.id, p.last, true);
        }
        for (int i = 0; i < input.TouchCount(); ++i) {
            const Touch& t = input.GetTouch(i);
            switch (t.phase) {
                case TouchPhase::Began:
                    Down(input, t.fingerId, t.position);
                    break;
                case TouchPhase::Moved:
                    Move(t.fingerId, t.position);
                    break;
                case TouchPhase::Stationary:
                    break;
                case TouchPhase::Ended:
                    Up(t.fingerId, t.position, false);
                    break;
                case TouchPhase::Canceled:
                    Up(t.fingerId, t.position, true);
                    break;
            }
        }
    } else {
        Vec2 at = input.MousePosition();
        // Read before Down, so it means held since an earlier frame.
        bool held =
            std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.id == -1; });
        // Runs backwards because Up erases the entry.
        for (size_t i = pointers_.size(); i-- > 0;)
            if (pointers_[i].id >= 0) Up(pointers_[i].id, pointers_[i].last, true);
        if (input.GetMouseButtonDown(0) && !held) Down(input, -1, at);
        // Also runs in the release frame, so the last movement reaches the drag before Up. A press
        // and release within one frame runs Down, Move and Up in turn and can still click.
        if (input.GetMouseButton(0) || input.GetMouseButtonUp(0)) Move(-1, at);
        // The second test ends a press whose release was not reported: the pointer exists but the
        // button is no longer down.
        if (input.GetMouseButtonUp(0) || (!input.GetMouseButton(0) && held)) Up(-1, at, false);
        if (input.MouseWheel() != 0) {
            // The wheel climbs from the object under the pointer until some target's OnScroll
            // returns true.
            for (GameObject* o = Hit(at); o != nullptr; o = o->parent()) {
                bool used = false;
                for (size_t i = 0; i < o->ComponentCount() && !used; ++i) {
                    auto* t = dynamic_cast<PointerTarget*>(o->ComponentAt(i));
                    used = t != nullptr && t->IsActiveAndEnabled() && t->OnScroll(input.MouseWheel());
                }
                if (used) break;
            }
        }
    }
    if (focus_.Valid()) {
        bool keep = true;
        for (size_t i = 0; i < focus_.object->ComponentCount(); ++i) {
            auto* t = dynamic_cast<PointerTarget*>(focus_.object->ComponentAt(i));
            // The call stands before `&& keep`, so every focus target is updated even after one
            // has asked to stop.
            if (t != nullptr && t->TakesFocus()) keep = t->FocusedUpdate(input) && keep;
        }
        if (!keep) ClearFocus(input);
    } else {
        focus_ = {};
    }
    // The list belongs to the caller, so the pointer must not outlive this call.
    canvases_ = nullptr;
}

void PointerDispatcher::Down(Input& input, int id, Vec2 at) {
    // A second press with the same id cancels the first, which keeps ids unique in pointers_.
    if (std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; }))
        Up(id, at, true);
    GameObject* hit = Hit(at);
    Pointer p{id, at, at, Holder(hit, false), Holder(hit, true)};

    // A press elsewhere takes the focus away; a press on a field that takes focus gives it.
    GameObject* focusable = nullptr;
    if (p.press.Valid()) {
        for (size_t i = 0; i < p.press.object->ComponentCount() && !focusable; ++i) {
            auto* t = dynamic_cast<PointerTarget*>(p.press.object->ComponentAt(i));
            if (t != nullptr && Takes(t, false) && t->TakesFocus()) focusable = p.press.object;
        }
    }
    // The old holder is blurred before the new one is focused. Pressing the object that already
    // has the focus changes nothing.
    if (focus_.Valid() && focus_.object != focusable) ClearFocus(input);
    if (focusable != nullptr && !focus_.Valid()) {
        focus_ = p.press;
        Each(focus_, false, [&](PointerTarget& t) {
            if (t.TakesFocus()) t.OnFocus(input);
        });
    }

    pointers_.push_back(p);
    PointerEventData e = Event(p, at);
    Each(p.press, false, [&](PointerTarget& t) { t.OnPointerDown(e); });
}

void PointerDispatcher::Move(int id, Vec2 at) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    // Small movements stay a press; the drag starts once the pointer is dragThreshold away from
    // where it went down.
    if (it->drag.Valid() && !it->dragging && Vec2::Distance(at, it->pressPosition) >= dragThreshold) {
        it->dragging = true;
        PointerEventData e = Event(*it, at);
        if (it->press.Valid() && it->press.object != it->drag.object) {
            // Dragging something else (a scroll view) cancels the press: no click.
            Ref press = it->press;
            // Emptied before the call, so the later Up sends neither a second OnPointerUp nor a
            // click. When one object holds both press and drag, the press stays and ends in Up.
            it->press = {};
            Each(press, false, [&](PointerTarget& t) { t.OnPointerUp(e); });
        }
        Ref drag = it->drag;
        Each(drag, true, [&](PointerTarget& t) { t.OnBeginDrag(e); });
    }
    // Searched again because the handlers above may have changed pointers_ and made the iterator
    // invalid.
    it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    if (it->dragging && at != it->last) {
        PointerEventData e = Event(*it, at);
        Ref drag = it->drag;
        // Set after the event is built and before the handlers run: from x 10 to 14 the event
        // carries 4, and the next one counts from 14.
        it->last = at;
        Each(drag, true, [&](PointerTarget& t) { t.OnDrag(e); });
    } else {
        it->last = at;
    }
}

void PointerDispatcher::Up(int id, Vec2 at, bool cancelled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    // Copied and erased first, so handlers run with this pointer already gone from the list.
    Pointer p = *it;
    pointers_.erase(it);
    PointerEventData e = Event(p, at);
    Each(p.press, false, [&](PointerTarget& t) { t.OnPointerUp(e); });
    // A click needs the release to resolve to the same press holder, so sliding off a button
    // before letting go does not click. A cancelled pointer still gets OnPointerUp.
    if (!cancelled && p.press.Valid() && Holder(Hit(at), false).object == p.press.object) {
        Each(p.press, false, [&](PointerTarget& t) { t.OnPointerClick(e); });
        // Tested again, as the click handlers may have removed the object.
        if (p.press.Valid()) clicked.OnNext(p.press.object);
    }
    // Sent after a cancel too, so a drag that began is also ended.
    if (p.dragging) Each(p.drag, true, [&](PointerTarget& t) { t.OnEndDrag(e); });
}

}  // namespace fg
