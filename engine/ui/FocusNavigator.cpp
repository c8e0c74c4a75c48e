/*
 * Moves a keyboard and gamepad focus among buttons and toggles and presses the focused one.
 * Process turns keys and the stick into one action per call and hands it to Press, MoveInOrder or
 * Move, which start from Settle to get a widget that can be reached now. Reachability is decided
 * by hit tests on laid-out rectangles, so a widget under a dialog drops out by itself. Earlier
 * focuses stay in a short history, from which Settle restores one when the current focus cannot be
 * reached. Widgets are kept with a liveness token, which has to be checked before the pointer is
 * used.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace fg {
namespace {

// The left stick counts as a direction key past this and is let go below half of it.
constexpr float kStickStep = 0.6f;

struct KeyDirection {
    const char* key;
    Vec2 direction;
};
constexpr KeyDirection kDirectionKeys[] = {
    {"up", {0, 1}},       {"down", {0, -1}},       {"left", {-1, 0}},       {"right", {1, 0}},
    {"pad dpup", {0, 1}}, {"pad dpdown", {0, -1}}, {"pad dpleft", {-1, 0}}, {"pad dpright", {1, 0}},
};
constexpr const char* kPressKeys[] = {"return", "keypad enter", "space", "pad a"};
// Keys that a screen opening ignores while they stay held: the presses and the back keys.
constexpr const char* kGuardedKeys[] = {"return", "keypad enter", "space", "pad a",
                                        "escape", "ac back",      "pad b", "pad start"};

// Gives the direction the stick holds, with hysteresis: 0.7 starts a step, 0.4 still holds it and
// 0.2 lets go. While held it returns the old direction even if the stick turns, so a new one needs
// a release first.
Vec2 StickStep(const Input& input, Vec2 previous) {
    Vec2 s{input.PadAxis("leftx"), input.PadAxis("lefty")};
    float held = std::max(std::abs(s.x), std::abs(s.y));
    if (previous != Vec2{}) return held >= kStickStep * 0.5f ? previous : Vec2{};
    if (held < kStickStep) return {};
    // Picks a single axis, the stronger one; a tie goes to the horizontal.
    return std::abs(s.x) >= std::abs(s.y) ? Vec2{s.x > 0 ? 1.0f : -1.0f, 0} : Vec2{0, s.y > 0 ? 1.0f : -1.0f};
}

}  // namespace

// Borrows the liveness token of the widget's first PointerTarget component. A widget without one
// gives an empty reference.
FocusNavigator::Ref FocusNavigator::MakeRef(GameObject* widget) {
    if (widget == nullptr) return {};
    for (size_t i = 0; i < widget->ComponentCount(); ++i)
        if (auto* t = dynamic_cast<PointerTarget*>(widget->ComponentAt(i))) return {widget, t->Watch()};
    return {};
}

bool FocusNavigator::Focusable(GameObject* widget) {
    if (widget == nullptr || !widget->activeInHierarchy() || widget->IsDestroyPending()) return false;
    // On an object with both components the button alone decides.
    if (auto* b = widget->GetComponent<Button>()) return b->IsActiveAndEnabled() && b->interactable();
    if (auto* t = widget->GetComponent<Toggle>()) return t->IsActiveAndEnabled() && t->interactable();
    return false;
}

UiRect FocusNavigator::RectOf(GameObject* widget) const {
    auto* rt = widget->GetComponent<RectTransform>();
    return rt != nullptr && rt->HasLayout() ? rt->ScreenRect() : UiRect{};
}

// Hit-tests the widget's centre, so one that is covered, clipped or off screen fails the first
// test even though it is active.
bool FocusNavigator::Reachable(GameObject* widget) {
    if (!Focusable(widget)) return false;
    auto* rt = widget->GetComponent<RectTransform>();
    if (rt == nullptr || !rt->HasLayout()) return false;
    Vec2 c = rt->ScreenCenter();
    Canvas* canvas = rt->canvas();
    if (canvas == nullptr) return false;
    if (c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(canvas->ScreenWidth()) &&
        c.y < static_cast<float>(canvas->ScreenHeight())) {
        GameObject* hit = ui_.HitTest(c);
        // A label or icon inside a button may be what is hit, so a descendant counts as the widget
        // itself.
        if (hit != nullptr && (hit == widget || hit->IsChildOf(widget))) return true;
    }
    // In a scroll view a widget scrolled out of sight counts when the view itself can be reached: focusing
    // it scrolls it into sight.
    auto* scroll = widget->GetComponentInParent<ScrollRect>();
    GameObject* view = scroll ? scroll->viewport() : nullptr;
    auto* vrt = view ? view->GetComponent<RectTransform>() : nullptr;
    // Also reached when the centre is on screen but something else was hit there, as with a row
    // clipped by its viewport.
    if (vrt == nullptr || !vrt->HasLayout()) return false;
    GameObject* inView = ui_.HitTest(vrt->ScreenCenter());
    return inView != nullptr && (inView == scroll->gameObject() || inView->IsChildOf(scroll->gameObject()));
}

void FocusNavigator::ScrollIntoView(GameObject* widget) {
    auto* scroll = widget ? widget->GetComponentInParent<ScrollRect>() : nullptr;
    GameObject* view = scroll ? scroll->viewport() : nullptr;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    auto* vrt = view ? view->GetComponent<RectTransform>() : nullptr;
    auto* rt = widget->GetComponent<RectTransform>();
    if (content == nullptr || vrt == nullptr || rt == nullptr || !vrt->HasLayout() || !rt->HasLayout())
        return;
    // Both rectangles are in screen pixels with y upwards, so the shift is too, and it is divided
    // by the pixels per unit before it moves the content. A widget from 60 to 100 in a view from
    // 100 to 500 needs 40 pixels, which is 20 units at a scale of 2.
    const UiRect v = vrt->ScreenRect(), r = rt->ScreenRect();
    const float ppu = rt->PixelsPerUnit() > 0 ? rt->PixelsPerUnit() : 1;
    Vec2 shift;
    if (scroll->vertical) {
        if (r.y < v.y)
            shift.y = v.y - r.y;  // below the view: content up
        else if (r.y + r.height > v.y + v.height)
            shift.y = (v.y + v.height) - (r.y + r.height);
    }
    if (scroll->horizontal) {
        if (r.x < v.x)
            shift.x = v.x - r.x;
        else if (r.x + r.width > v.x + v.width)
            shift.x = (v.x + v.width) - (r.x + r.width);
    }
    if (shift == Vec2{}) return;
    content->SetAnchoredPosition(content->anchoredPosition() + shift / ppu);
    // Laid out at once, so the clamp and later reachability tests see the content's new place.
    if (Canvas* canvas = vrt->canvas()) canvas->Layout();
    scroll->Clamp();
}

std::vector<GameObject*> FocusNavigator::Candidates() {
    std::vector<GameObject*> out;
    for (Canvas* canvas : ui_.Canvases()) {
        for (Button* b : canvas->gameObject()->GetComponentsInChildren<Button>())
            if (Reachable(b->gameObject())) out.push_back(b->gameObject());
        // An object that has both a button and a toggle is already in the list from the loop
        // above, hence the search.
        for (Toggle* t : canvas->gameObject()->GetComponentsInChildren<Toggle>())
            if (Reachable(t->gameObject()) && std::find(out.begin(), out.end(), t->gameObject()) == out.end())
                out.push_back(t->gameObject());
    }
    // Reading order: rows from the top (a widget joins a row when its centre lies within the row's first
    // widget's height), each row from the left.
    std::vector<std::pair<UiRect, GameObject*>> rects;
    rects.reserve(out.size());
    for (GameObject* o : out) rects.emplace_back(RectOf(o), o);
    std::stable_sort(rects.begin(), rects.end(),
                     [](const auto& a, const auto& b) { return a.first.Center().y > b.first.Center().y; });
    out.clear();
    for (size_t i = 0; i < rects.size();) {
        // Sorted by falling centre, so a widget joins the row as long as its centre is above the
        // first one's lower edge. With a first widget from 100 to 140, a centre at 110 joins and
        // one at 95 starts a new row. The reference names a slot, so it must not be used once the
        // row is sorted.
        const UiRect& first = rects[i].first;
        size_t end = i + 1;
        while (end < rects.size() && rects[end].first.Center().y > first.y) ++end;
        std::stable_sort(
            rects.begin() + static_cast<std::ptrdiff_t>(i), rects.begin() + static_cast<std::ptrdiff_t>(end),
            [](const auto& a, const auto& b) { return a.first.Center().x < b.first.Center().x; });
        for (size_t k = i; k < end; ++k) out.push_back(rects[k].second);
        i = end;
    }
    return out;
}

void FocusNavigator::Remember(const Ref& ref) {
    if (!ref.Valid()) return;
    // Dropping dead entries and the older copy keeps an object in the history once, with the
    // newest at the back. Beyond 16 entries the oldest goes.
    std::erase_if(history_, [&ref](const Ref& r) { return !r.Valid() || r.object == ref.object; });
    history_.push_back(ref);
    if (history_.size() > 16) history_.erase(history_.begin());
}

void FocusNavigator::Focus(GameObject* widget) {
    Ref next = MakeRef(widget);
    if (!next.Valid()) return;
    // Refocusing the same widget must not put it in the history as its own predecessor.
    if (focus_.Valid() && focus_.object != widget) Remember(focus_);
    focus_ = next;
    ScrollIntoView(widget);
}

GameObject* FocusNavigator::Current() {
    return focus_.Valid() && Reachable(focus_.object) ? focus_.object : nullptr;
}

// Asking has an effect: if the current focus cannot be reached, Settle moves it.
GameObject* FocusNavigator::Focused() {
    return Settle();
}

// Tries the current focus, the history from newest to oldest, the fallback and then the first
// candidate in reading order. If none can be reached, focus_ is left as it was and may work again
// later.
GameObject* FocusNavigator::Settle() {
    if (GameObject* f = Current()) return f;
    GameObject* next = nullptr;
    // The most recent earlier focus that can be reached again (the one under a dialog that closed).
    for (size_t i = history_.size(); i-- > 0;) {
        if (history_[i].Valid() && Reachable(history_[i].object)) {
            next = history_[i].object;
            // Taken out because it becomes the focus again. Entries that cannot be reached now
            // stay, as their screen may come back.
            history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (next == nullptr && fallback_) {
        next = fallback_();
        if (next != nullptr && !Reachable(next)) next = nullptr;
    }
    if (next == nullptr) {
        std::vector<GameObject*> all = Candidates();
        if (!all.empty()) next = all.front();
    }
    if (next == nullptr) return nullptr;
    Remember(focus_);  // it may come back (its dialog may close, its screen open again)
    // Set directly and not through Focus, so settling does not scroll.
    focus_ = MakeRef(next);
    return next;
}

// Goes to the best-scoring candidate in direction `d`, or returns false and keeps the focus when
// nothing lies that way.
bool FocusNavigator::Move(Vec2 d) {
    GameObject* from = Settle();
    if (from == nullptr) return false;
    const Vec2 c = RectOf(from).Center();
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* o : Candidates()) {
        if (o == from) continue;
        Vec2 v = RectOf(o).Center() - c;
        float along = v.x * d.x + v.y * d.y;
        // Skips widgets behind the focus or less than a pixel ahead of it.
        if (along < 1) continue;
        float across = std::abs(v.x * d.y - v.y * d.x);
        // Sideways distance costs double, so a widget straight ahead beats a nearer one off to the
        // side. Moving right, an offset of (100, 40) scores 100 + 80 = 180 and loses to (150, 0)
        // with 150.
        float score = along + 2 * across;
        if (best == nullptr || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best == nullptr) return false;
    Focus(best);
    return true;
}

bool FocusNavigator::MoveInOrder(bool forward) {
    GameObject* from = Settle();
    if (from == nullptr) return false;
    std::vector<GameObject*> all = Candidates();
    auto it = std::find(all.begin(), all.end(), from);
    if (it == all.end() || all.size() < 2) return false;
    size_t i = static_cast<size_t>(it - all.begin());
    size_t n = all.size();
    // Wraps at both ends. Adding n before subtracting keeps the unsigned index from underflowing:
    // stepping back from 0 of 4 gives 3.
    Focus(all[forward ? (i + 1) % n : (i + n - 1) % n]);
    return true;
}

// Plays a pointer's down, up and click at the widget's centre, so widgets react to a key through
// the same handlers as to a pointer.
bool FocusNavigator::Press() {
    GameObject* f = Settle();
    if (f == nullptr) return false;
    auto* rt = f->GetComponent<RectTransform>();
    Vec2 at = rt ? rt->ScreenCenter() : Vec2{};
    PointerEventData e{-2, at, at, {}};
    // Collected before any handler runs, because handlers may change the components being looped
    // over.
    std::vector<PointerTarget*> targets;
    for (size_t i = 0; i < f->ComponentCount(); ++i)
        if (auto* t = dynamic_cast<PointerTarget*>(f->ComponentAt(i));
            t && t->IsActiveAndEnabled() && t->TakesPress())
            targets.push_back(t);
    // A copy, since a handler may move the focus. It is checked before the up and click calls
    // because an earlier handler may have destroyed the widget.
    Ref alive = focus_;
    for (PointerTarget* t : targets) t->OnPointerDown(e);
    for (PointerTarget* t : targets)
        if (alive.Valid()) t->OnPointerUp(e);
    for (PointerTarget* t : targets)
        if (alive.Valid()) t->OnPointerClick(e);
    return true;
}

void FocusNavigator::TakeHeldKeys(const Input& input) {
    // The request is used up here, so keys are taken over just once for it. A key that went down
    // in this very frame is left out and still counts as a press.
    ignoreHeld_ = false;
    for (const char* k : kGuardedKeys)
        if (input.GetKey(k) && !input.GetKeyDown(k) && !HeldFromBefore(k)) heldFromBefore_.emplace_back(k);
}

bool FocusNavigator::HeldFromBefore(std::string_view key) const {
    return std::find(heldFromBefore_.begin(), heldFromBefore_.end(), key) != heldFromBefore_.end();
}

void FocusNavigator::Process(Input& input) {
    // Released keys count again; a key still held from before the screen opened presses nothing.
    std::erase_if(heldFromBefore_, [&input](const std::string& k) { return !input.GetKey(k); });
    if (ignoreHeld_) TakeHeldKeys(input);
    if (input.PointerUsed()) visible_ = false;
    if (!enabled_ || input.TextInputActive()) {
        // Forgetting the stick means that one still pushed when navigation resumes counts as a new
        // step.
        stick_ = {};
        return;
    }
    Vec2 direction;
    for (const KeyDirection& k : kDirectionKeys)
        if (input.GetKeyDown(k.key)) direction = k.direction;
    Vec2 stick = StickStep(input, stick_);
    // The stick steps once when it leaves rest and does not repeat while held. A new stick step
    // overrides a direction key from the same frame.
    if (stick != Vec2{} && stick_ == Vec2{}) direction = stick;
    stick_ = stick;
    const bool tab = input.GetKeyDown("tab");
    bool press = false;
    for (const char* k : kPressKeys) press = press || (input.GetKeyDown(k) && !HeldFromBefore(k));
    if (direction == Vec2{} && !tab && !press) return;
    // A press is the focus's: the game behind a panel does not read it too (space is also the jump key).
    if (press)
        for (const char* k : kPressKeys) input.ConsumeKeyDown(k);
    // The press was consumed above, so one that merely reveals the focus does not reach the game
    // either.
    if (!visible_) {
        // After the pointer, the first key only shows where the focus is.
        visible_ = true;
        Settle();
        return;
    }
    // With several inputs in one frame a press comes before tab, and tab before a direction.
    if (press) {
        Press();
    } else if (tab) {
        MoveInOrder(!(input.GetKey("left shift") || input.GetKey("right shift")));
    } else {
        Move(direction);
    }
}

void FocusNavigator::Draw(Graphics& g) {
    if (!enabled_ || !visible_) return;
    // Settling first keeps the frame off a widget that was closed or covered since the last input.
    GameObject* f = Settle();
    if (f == nullptr) return;
    auto* rt = f->GetComponent<RectTransform>();
    if (rt == nullptr) return;
    UiRect r = rt->ScreenRect();
    const float height = static_cast<float>(g.Height());
    const float ppu = rt->PixelsPerUnit();
    // Sizes follow the canvas scale, rounded to whole pixels with a minimum that stays visible. At
    // 0.5 pixels per unit the gap is 3 and the band 4.
    const float gap = std::max(2.0f, std::round(6 * ppu));
    const float t = std::max(4.0f, std::round(8 * ppu));
    // Screen rectangles have their origin at the top-left.
    ScreenRect inner{r.x - gap, height - (r.y + r.height) - gap, r.width + 2 * gap, r.height + 2 * gap};
    // Paints a band of width w just outside the rectangle. The top and bottom strips take the
    // corners and the sides leave them out, so the translucent dark colour is not laid down twice
    // there.
    auto frame = [&g](ScreenRect a, float w, Color c) {
        g.FillRect({a.x - w, a.y - w, a.w + 2 * w, w}, c);
        g.FillRect({a.x - w, a.y + a.h, a.w + 2 * w, w}, c);
        g.FillRect({a.x - w, a.y, w, a.h}, c);
        g.FillRect({a.x + a.w, a.y, w, a.h}, c);
    };
    // A white band between two dark edges reads on light and dark screens, and on buttons of any colour.
    const Color dark = Color::Bytes(24, 20, 32, 235);
    const float edge = std::max(2.0f, std::round(3 * ppu));
    frame(inner, t, Color::White());
    frame({inner.x - t, inner.y - t, inner.w + 2 * t, inner.h + 2 * t}, edge, dark);
    // The band grows outwards, so the rectangle is shrunk by its width first; its outer edge then
    // meets the inside of the white band.
    frame({inner.x + edge, inner.y + edge, inner.w - 2 * edge, inner.h - 2 * edge}, edge, dark);
}

}  // namespace fg
