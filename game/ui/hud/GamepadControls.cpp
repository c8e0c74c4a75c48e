/*
 * Turns one frame of pad input into bus events, calls on the HudLinks and a framed cell that marks
 * where the pad points. Update runs from the play screen's KeyUpdate: it reads the buttons, moves
 * the cursor, acts on the aimed cell, then lets Place redraw the frame. The cursor is kept as the
 * hero's anchor plus an offset, so it travels with the hero, and CursorWorld snaps the sum to a
 * cell for drawing and for taps alike. MoveDirection keeps no state; KeyUpdate asks it only when
 * the movement keys give no direction.
 */
#include "game/ui/hud/GamepadControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/UI_GameProcessing.h"

namespace ferngrit {
namespace {

constexpr int kQuickSlots = 7;
constexpr float kEdge = 0.1f;  // the cursor frame's width, in cells

// The dead zone is round, not per axis: (0.2, 0.2) has length 0.28 and reads as zero, while (0.3,
// 0.1) passes with 0.32. What passes is not rescaled.
fg::Vec2 Stick(const fg::Input& input, const char* x, const char* y) {
    fg::Vec2 v{input.PadAxis(x), input.PadAxis(y)};
    return std::sqrt(v.x * v.x + v.y * v.y) < GamepadControls::kDeadZone ? fg::Vec2{} : v;
}

fg::Vec2 Unit(fg::Vec2 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? v * (1.0f / length) : fg::Vec2{};
}

bool Shown(const fg::Button* b) {
    return b && b->gameObject()->activeInHierarchy();
}

}  // namespace

fg::Vec2 GamepadControls::MoveDirection(const fg::Input& input) {
    fg::Vec2 d;
    if (input.GetKey("pad dpleft")) d.x -= 1;
    if (input.GetKey("pad dpright")) d.x += 1;
    if (input.GetKey("pad dpup")) d.y += 1;
    if (input.GetKey("pad dpdown")) d.y -= 1;
    // The stick counts only while the d-pad gives nothing. Two d-pad directions make (1, 1), which
    // Unit shortens to about (0.71, 0.71), so a diagonal asks for no more than a straight line.
    if (d == fg::Vec2{}) d = Stick(input, "leftx", "lefty");
    return Unit(d);
}

fg::Vec2 GamepadControls::CursorWorld() const {
    fg::Vec2 p = anchor_ + offset_;
    // Cells are centred on whole coordinates: an anchor of (3.2, 5) with offset (1, 0) gives x =
    // 4.2 and so the cell (4, 5).
    return {std::round(p.x), std::round(p.y)};
}

void GamepadControls::Build(UI_GameProcessing& hud) {
    fg::Scene* scene = hud.gameObject()->scene();
    if (scene == nullptr) return;
    cursor_ = scene->CreateObject("padCursor", hud.gameObject());
    auto* rt = cursor_->AddComponent<fg::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // Four edges of a frame around the cell, so the block under it stays visible.
    const fg::Vec2 mins[4] = {{0, 0}, {0, 1 - kEdge}, {0, 0}, {1 - kEdge, 0}};
    const fg::Vec2 maxs[4] = {{1, kEdge}, {1, 1}, {kEdge, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        fg::GameObject* edge = scene->CreateObject("edge", cursor_);
        auto* ert = edge->AddComponent<fg::RectTransform>();
        ert->SetAnchors(mins[i], maxs[i]);
        // With a zero size delta each edge is sized by its anchors alone, so Place only has to
        // resize the parent.
        ert->SetSizeDelta({0, 0});
        edges_[i] = edge->AddComponent<fg::Image>();
        edges_[i]->SetRaycastTarget(false);
    }
    cursor_->SetActive(false);
}

void GamepadControls::Hide() {
    shown_ = false;
    if (cursor_) cursor_->SetActive(false);
}

void GamepadControls::StepSlot(UI_GameProcessing& hud, int step) {
    int slot = hud.userDataService ? hud.userDataService->GetCurrentSelectItemID() : 0;
    // % keeps the sign in C++, hence the added kQuickSlots: from slot 0 a step of -1 gives -1,
    // then 6. From slot 6 a step of 1 wraps to 0.
    slot = ((slot + step) % kQuickSlots + kQuickSlots) % kQuickSlots;
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, slot);
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
}

void GamepadControls::Update(UI_GameProcessing& hud, fg::Input& input, float deltaTime) {
    GlobalEvent& bus = GlobalEvent::Ins();
    HudLinks* links = hud.links.get();
    if (input.GetKeyDown("pad a")) bus.ExecutionEvent(eGlobalEvent::PlayerJump);
    if (input.GetKeyDown("pad b") && Shown(hud.edibleItemButton))
        bus.ExecutionEvent(eGlobalEvent::PlayerEdibleItem);
    if (input.GetKeyDown("pad leftshoulder")) StepSlot(hud, -1);
    if (input.GetKeyDown("pad rightshoulder")) StepSlot(hud, 1);

    // The cursor follows the hero and moves with the right stick.
    if (links && links->heroCenter) anchor_ = links->heroCenter();
    fg::Vec2 aim = Stick(input, "rightx", "righty");
    if (aim != fg::Vec2{}) {
        shown_ = true;
        offset_ += aim * (kCursorSpeed * deltaTime);
        float length = std::sqrt(offset_.x * offset_.x + offset_.y * offset_.y);
        // Pulled back onto the range circle with its direction kept: (4, 3) has length 5 and
        // becomes (3.2, 2.4).
        if (length > kCursorRange) offset_ = offset_ * (kCursorRange / length);
    }
    // Comes after the stick, so a pointer used in the same frame wins.
    if (input.PointerUsed()) shown_ = false;

    if (input.GetKeyDown("pad x")) {
        bus.ExecutionEvent(eGlobalEvent::PlayerAttack);
        if (shown_ && links && links->heroTap) links->heroTap(CursorWorld(), false);
    }
    if (input.GetKeyDown("pad righttrigger") && shown_ && links && links->heroTap)
        links->heroTap(CursorWorld(), true);

    Place(hud);
    // Last: these open screens over this one.
    if (input.GetKeyDown("pad y")) {
        // Consumed before the screen opens, so that the same press isn't read again there.
        input.ConsumeKeyDown("pad y");
        hud.OpenWindows("UI_Packer");
    }
    if (input.GetKeyDown("pad start") && hud.pauseButton) {
        input.ConsumeKeyDown("pad start");
        hud.pauseButton->Click();
    }
}

void GamepadControls::Place(UI_GameProcessing& hud) {
    if (!cursor_) Build(hud);
    if (!cursor_) return;
    HudLinks* links = hud.links.get();
    std::optional<fg::Vec2> lo, hi;
    fg::Vec2 cell = CursorWorld();
    if (shown_ && links && links->worldToScreen) {
        lo = links->worldToScreen(cell - fg::Vec2{0.5f, 0.5f});
        hi = links->worldToScreen(cell + fg::Vec2{0.5f, 0.5f});
    }
    if (!lo || !hi || !hud.canvasRtm) {
        // shown_ is left as it is, so a cursor that can't be projected in this frame returns once
        // it can.
        cursor_->SetActive(false);
        return;
    }
    cursor_->SetActive(true);
    fg::Vec2 a = hud.ScreenToPanel(*lo), b = hud.ScreenToPanel(*hi);
    auto* rt = cursor_->GetComponent<fg::RectTransform>();
    rt->SetAnchoredPosition((a + b) * 0.5f);
    rt->SetSizeDelta({std::abs(b.x - a.x), std::abs(b.y - a.y)});
    const bool reach = links->heroInReach && links->heroInReach(cell);
    const fg::Color colour =
        reach ? fg::Color::Bytes(255, 255, 255, 235) : fg::Color::Bytes(120, 120, 120, 150);
    for (fg::Image* e : edges_)
        if (e) e->SetColor(colour);
}

}  // namespace ferngrit
