/*
 * Draws the guide's overlay, made of a main and a minor hole with animated fingers, dark pieces
 * around them and a tip, and counts the taps that land in the holes. Setting the main hole hides
 * the minor one, so a step that wants both sets the main hole first. Those calls store a tap count
 * and a callback; the frame update subscribed on opening moves the fingers and runs the callback
 * once the count is used up. Holes, tip and dark pieces share canvas coordinates centred on the
 * canvas, so screen points are converted before they are compared.
 */
#include "game/ui/guide/UI_GuideMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/menu/ScreenPeers.h"

namespace ferngrit {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

// --- Finger clips -----------------------------------------------------------------------------------

void GuideFingerAnim::Play(const std::string& name) {
    clip = name;
    time = 0;
    playing = true;
    // A step of zero seconds puts the hand in the clip's starting pose at once, so no frame shows
    // the pose of the previous clip.
    Advance(0);
}

void GuideFingerAnim::Stop() {
    playing = false;
    time = 0;
    // Puts the hand back at rest, since a clip may be cut off while the hand is shifted or shrunk.
    if (hand) {
        hand->SetAnchoredPosition({0, 0});
        hand->gameObject()->SetLocalScale({1, 1});
    }
}

void GuideFingerAnim::Advance(float seconds) {
    if (!playing || !hand) return;
    time += seconds;
    if (clip == kClick) {
        // A press: the finger dips and shrinks a little, twice a second and a bit.
        float phase = std::fmod(time, 0.8f) / 0.8f;
        // The cosine gives 0 at both ends of the 0.8 second cycle and 1 in the middle, so the loop
        // has no jump. At 0.4 seconds the phase is 0.5 and press is 1: the hand sits 24 units
        // lower at scale 0.88.
        float press = 0.5f - 0.5f * std::cos(phase * 2 * kPi);
        hand->SetAnchoredPosition({0, -24 * press});
        hand->gameObject()->SetLocalScale({1 - 0.12f * press, 1 - 0.12f * press});
        return;
    }
    // A drag from the stick's centre to its edge, then back to the start.
    fg::Vec2 to = clip == kJoystickWardToUp ? fg::Vec2{110, 110} : fg::Vec2{150, 0};
    float phase = std::fmod(time, 1.2f) / 1.2f;
    // The drag takes the first three quarters of the 1.2 second cycle, 0.9 seconds; t then stays
    // at 1, so the hand rests at the edge for 0.3 seconds before it snaps back.
    float t = std::min(phase / 0.75f, 1.0f);
    // Smoothstep: slow at both ends. At 0.45 seconds t is 0.5 and eased is 0.5, so the sideways
    // drag is at x 75 of 150.
    float eased = t * t * (3 - 2 * t);
    hand->SetAnchoredPosition(to * eased);
    // The click clip shrinks the same hand, so the drag has to restore full size.
    hand->gameObject()->SetLocalScale({1, 1});
}

// --- Screen -----------------------------------------------------------------------------------------

UI_GuideMenu::UI_GuideMenu(const UI_GuideMenu& other)
    : UIBase(other),
      circeSp(other.circeSp),
      tipsStr(other.tipsStr),
      tipsPos(other.tipsPos),
      dimColor(other.dimColor) {}

// The four fields read here are also the ones the copy constructor carries over. A new configured
// field has to be added in both places, or copies of the screen lose it. Widgets are not copied;
// Init finds them under the copy's own root.
void UI_GuideMenu::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("tipsStr", tipsStr);
    reader.Get("tipsPos", tipsPos);
    reader.Get("circeSp", circeSp);
    reader.Get("dimColor", dimColor);
}

// Null when there is no manager or context; FrameUpdate then ignores taps and FixScreenPoint
// returns its argument unchanged.
fg::Input* UI_GuideMenu::Input() const {
    return uIManager && uIManager->context ? uIManager->context->input : nullptr;
}

void UI_GuideMenu::Init() {
    UIBase::Init();
    fg::GameObject* root = gameObject();
    tipsRT = screens::Widget<fg::RectTransform>(root, "tipsRT");
    tipsText = screens::Widget<fg::Text>(root, "tipsText");
    skipButton = screens::Widget<fg::Button>(root, "skipButton");
    fingerRT = screens::Widget<fg::RectTransform>(root, "fingerRT");
    minorFingerRT = screens::Widget<fg::RectTransform>(root, "minorFingerRT");
    unMask = screens::Widget<fg::Image>(root, "unMask");
    minorMask = screens::Widget<fg::Image>(root, "minorMask");
    if (fingerRT) fingerAnim.hand = screens::Widget<fg::RectTransform>(fingerRT->gameObject(), "hand");
    if (minorFingerRT)
        minorFingerAnim.hand = screens::Widget<fg::RectTransform>(minorFingerRT->gameObject(), "hand");
    // Taken before anything here moves the tip. UpdateTip falls back to it for a step with no
    // entry in tipsPos.
    tipsStartPos = tipsRT ? tipsRT->anchoredPosition() : fg::Vec2{};
    canvasRtm = uIManager && uIManager->mainCanvas
                    ? uIManager->mainCanvas->gameObject()->GetComponent<fg::RectTransform>()
                    : nullptr;
    // A service assigned before Init is kept.
    if (!guideService) guideService = screens::Service<GuideService>();
    if (skipButton) skipButton->onClick.AddListener([this] { OnSkipClick(); });

    // The dim layer sits under the holes and fingers; it lets every tap through.
    dim_.clear();
    if (fg::GameObject* dimRoot = screens::Child(root, "dim"))
        for (size_t i = 0; i < dimRoot->ChildCount(); ++i)
            if (auto* image = dimRoot->Child(i)->GetComponent<fg::Image>()) dim_.push_back(image);
    maskClickCount = minorMaskClickCount = 0;
    // These two calls end in LayoutDim, so they come after the widgets and dim_ have been filled.
    SetMaskToDefult();
    SetMinorMaskToDefult();
}

void UI_GuideMenu::OnOpen() {
    UIBase::OnOpen();
    if (auto* users = screens::Service<UserDataService>()) users->userData.isGuideing = true;
    GameContext* c = uIManager ? uIManager->context : nullptr;
    // Unscaled time keeps the fingers moving when the game's time scale is zero.
    if (c && c->scheduler)
        comp.Add(c->scheduler->EveryUpdate().Subscribe(
            [this, c] { FrameUpdate(c->loop ? c->loop->Time().unscaledDeltaTime : 0); }));
    LayoutDim();
}

void UI_GuideMenu::OnClose() {
    UIBase::OnClose();
    if (auto* users = screens::Service<UserDataService>()) users->userData.isGuideing = false;
    fingerAnim.Stop();
    minorFingerAnim.Stop();
    // Parking the holes leaves their tap counts and callbacks in place, so those are cleared
    // separately below.
    SetMaskToDefult();
    SetMinorMaskToDefult();
    maskClickCount = minorMaskClickCount = 0;
    unMaskOnClick = nullptr;
    minorMaskOnClick = nullptr;
    // Ends the service's follow subscription, which would otherwise outlive the holes it serves.
    UnSubMaskFollow();
}

void UI_GuideMenu::Place(fg::Image* hole, fg::RectTransform* finger, GuideFingerAnim& anim, int fingerClip,
                         int shape, fg::Vec2 position, fg::Vec2 size) {
    if (hole) {
        hole->SetSprite(shape == GuideService::kCircle ? circeSp : std::string());
        if (auto* rt = hole->gameObject()->GetComponent<fg::RectTransform>()) {
            rt->SetAnchoredPosition(position);
            rt->SetSizeDelta(size);
        }
    }
    if (finger) finger->SetAnchoredPosition(position);
    // A clip number other than the two joystick ones falls back to the click.
    anim.Play(fingerClip == GuideService::kFingerJoystick           ? GuideFingerAnim::kJoystick
              : fingerClip == GuideService::kFingerJoystickWardToUp ? GuideFingerAnim::kJoystickWardToUp
                                                                    : GuideFingerAnim::kClick);
}

void UI_GuideMenu::SetMask(int fingerClip, int shape, fg::Vec2 position, fg::Vec2 sizeDelta,
                           int clickCloseCount, CallBack<> cb) {
    // Each new main hole starts without a minor one. The minor count and callback are left as they
    // were, but the hidden hole fails the test in Inside, so they cannot fire.
    SetMinorMaskToDefult();
    Place(unMask, fingerRT, fingerAnim, fingerClip, shape, position, sizeDelta);
    maskClickCount = clickCloseCount;
    unMaskOnClick = std::move(cb);
    // Comes after Place because the tip is laid out around the hole's new rectangle. The text
    // follows the stored guide step, so the step has to be stored before this call.
    UpdateTip();
    LayoutDim();
}

void UI_GuideMenu::SetMinorMask(int fingerClip, int shape, fg::Vec2 position, fg::Vec2 sizeDelta,
                                int clickCloseCount, CallBack<> cb) {
    // SetMinorMaskToDefult switches both objects off, and an inactive hole is skipped by the tap
    // test, the tip and the dim layout.
    if (minorMask && !minorMask->gameObject()->activeSelf()) minorMask->gameObject()->SetActive(true);
    if (minorFingerRT && !minorFingerRT->gameObject()->activeSelf())
        minorFingerRT->gameObject()->SetActive(true);
    Place(minorMask, minorFingerRT, minorFingerAnim, fingerClip, shape, position, sizeDelta);
    minorMaskClickCount = clickCloseCount;
    minorMaskOnClick = std::move(cb);
    LayoutDim();
}

// Moves the main hole and its finger together without touching the tap count, callback or clip, so
// a hole can follow a moving target halfway through its taps.
void UI_GuideMenu::SetMaskPosition(fg::Vec2 position) {
    if (unMask)
        if (auto* rt = unMask->gameObject()->GetComponent<fg::RectTransform>())
            rt->SetAnchoredPosition(position);
    if (fingerRT) fingerRT->SetAnchoredPosition(position);
    LayoutDim();
}

void UI_GuideMenu::SetMaskToDefult() {
    SetMaskPosition({kOffScreen, kOffScreen});
    fingerAnim.Stop();
}

void UI_GuideMenu::SetMinorMaskToDefult() {
    if (minorMask)
        if (auto* rt = minorMask->gameObject()->GetComponent<fg::RectTransform>())
            rt->SetAnchoredPosition({kOffScreen, kOffScreen});
    if (minorFingerRT) minorFingerRT->SetAnchoredPosition({kOffScreen, kOffScreen});
    minorFingerAnim.Stop();
    if (minorMask) minorMask->gameObject()->SetActive(false);
    if (minorFingerRT) minorFingerRT->gameObject()->SetActive(false);
    LayoutDim();
}

void UI_GuideMenu::UnSubMaskFollow() {
    if (guideService) guideService->DeleteMaskFollowClickPointDB();
}

// Without a service the screen just closes, and nothing is recorded here about the guide being
// skipped.
void UI_GuideMenu::OnSkipClick() {
    if (guideService)
        guideService->SkipGuide();
    else
        CloseWindows(kTypeName);
}

void UI_GuideMenu::UpdateTip() {
    auto* users = screens::Service<UserDataService>();
    int n = users ? users->GetGuideStep() : 0;
    // Steps count from 1 and the lists from 0, so step 3 reads tipsStr[2]. A step outside the list
    // leaves the previous text standing.
    if (n >= 1 && n <= static_cast<int>(tipsStr.size()) && tipsText) {
        auto* language = screens::Service<LanguageService>();
        if (language) tipsText->SetText(language->GetLanguage(tipsStr[static_cast<size_t>(n - 1)]));
    }
    tipPreferred_ =
        n >= 1 && n <= static_cast<int>(tipsPos.size()) ? tipsPos[static_cast<size_t>(n - 1)] : tipsStartPos;
    PlaceTip();
}

fg::Vec2 UI_GuideMenu::TipCentre() const {
    return tipsRT ? tipsRT->anchoredPosition() : fg::Vec2{};
}

// Tries a fixed list of places and takes the one that covers least, where a hole weighs 100 and a
// button 1. All boxes are in canvas units, and boxes that merely touch do not count as meeting.
void UI_GuideMenu::PlaceTip() {
    if (!tipsRT) return;
    struct Box {
        fg::Vec2 lo, hi;
        bool Meets(const Box& o) const {
            return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
        }
    };
    constexpr float kMargin = 16;
    auto around = [](fg::Vec2 centre, fg::Vec2 size) {
        return Box{centre - size * 0.5f - fg::Vec2{kMargin, kMargin},
                   centre + size * 0.5f + fg::Vec2{kMargin, kMargin}};
    };
    std::vector<Box> avoid;  // the holes first: covering one is far worse than covering a button
    size_t holes = 0;
    for (fg::Image* hole : {unMask, minorMask}) {
        if (!hole || !hole->gameObject()->activeInHierarchy()) continue;
        auto* rt = hole->gameObject()->GetComponent<fg::RectTransform>();
        // The main hole stays active while parked, so it is recognised by its far-off x and left
        // out.
        if (rt && rt->anchoredPosition().x < kOffScreen / 2)
            avoid.push_back(around(rt->anchoredPosition(), rt->sizeDelta()));
    }
    // Entries of avoid below this index are holes and the rest are buttons; the weights in covered
    // depend on that order, so holes must be added first.
    holes = avoid.size();
    // The buttons of the screens under the guide (the stick, jump, strike, the quick bar, the backpack's).
    for (const char* screen : {"UI_GameProcessing", "UI_Packer"}) {
        UIBase* under = uIManager ? uIManager->GetWindows(screen) : nullptr;
        if (!under || !under->isOpening) continue;
        std::vector<fg::GameObject*> targets;
        for (fg::Button* b : under->gameObject()->GetComponentsInChildren<fg::Button>())
            targets.push_back(b->gameObject());
        if (fg::GameObject* stick = under->gameObject()->FindDeep("myJoystickBG")) targets.push_back(stick);
        for (fg::GameObject* o : targets) {
            if (!o->activeInHierarchy()) continue;
            auto* rt = o->GetComponent<fg::RectTransform>();
            if (!rt) continue;
            fg::UiRect r = rt->ScreenRect();
            // The buttons sit in other screens' layouts, so their screen rectangles are converted
            // corner by corner into the units of the holes.
            fg::Vec2 lo = FixScreenPoint({r.x, r.y}), hi = FixScreenPoint({r.x + r.width, r.y + r.height});
            avoid.push_back({lo, hi});
        }
    }
    const fg::Vec2 size = tipsRT->sizeDelta();
    fg::Canvas* canvas = uIManager ? uIManager->mainCanvas : nullptr;
    const fg::Vec2 half = (canvas ? canvas->Size() : fg::Vec2{1920, 1080}) * 0.5f;
    // The preferred place, then rows from the top down, each at the middle and at both sides.
    const float top = half.y - size.y / 2 - 90, side = half.x - size.x / 2 - 20;
    std::vector<fg::Vec2> places{tipPreferred_};
    for (float y = top; y >= -half.y / 3; y -= 40)
        for (float x : {0.0f, -side, side}) places.push_back({x, y});
    auto covered = [&](fg::Vec2 at) {
        Box tip{at - size * 0.5f, at + size * 0.5f};
        int n = 0;
        for (size_t i = 0; i < avoid.size(); ++i) n += tip.Meets(avoid[i]) ? (i < holes ? 100 : 1) : 0;
        return n;
    };
    fg::Vec2 best = places.front();
    int fewest = covered(best);
    for (fg::Vec2 at : places) {
        int n = covered(at);
        // The strict comparison keeps the earlier place on a tie, so the preferred place wins
        // unless another covers less.
        if (n < fewest) best = at, fewest = n;
        if (n == 0) break;
    }
    tipsRT->SetAnchoredPosition(best);
}

// Moves the origin to the screen's middle, then scales each axis. On a 1280 by 720 screen with a
// 1920 by 1080 canvas, (960, 360) becomes (320 * 1920 / 1280, 0) = (480, 0). Without input, canvas
// or a positive screen size the point comes back unconverted.
fg::Vec2 UI_GuideMenu::FixScreenPoint(fg::Vec2 screen) const {
    fg::Input* input = Input();
    fg::Canvas* canvas = uIManager ? uIManager->mainCanvas : nullptr;
    if (!input || !canvas || input->ScreenWidth() <= 0 || input->ScreenHeight() <= 0) return screen;
    float w = static_cast<float>(input->ScreenWidth()), h = static_cast<float>(input->ScreenHeight());
    fg::Vec2 size = canvas->Size();
    return {(screen.x - w / 2) * size.x / w, (screen.y - h / 2) * size.y / h};
}

// Reports at most one tap a frame, the first ended touch in the list, and writes canvasPoint only
// when it returns true. While touches exist the mouse is not consulted, so one press is not taken
// from both sources.
bool UI_GuideMenu::TakeTap(fg::Input& input, fg::Vec2& canvasPoint) const {
    // A lifted finger; with no touches, the primary button released this frame.
    if (input.TouchCount() > 0) {
        for (int i = 0; i < input.TouchCount(); ++i) {
            const fg::Touch& t = input.GetTouch(i);
            if (t.phase == fg::TouchPhase::Ended) {
                canvasPoint = FixScreenPoint(t.position);
                return true;
            }
        }
        return false;
    }
    if (!input.GetMouseButtonUp(0)) return false;
    canvasPoint = FixScreenPoint(input.MousePosition());
    return true;
}

bool UI_GuideMenu::Inside(const fg::Image* hole, fg::Vec2 p) const {
    if (!hole || !hole->gameObject()->activeInHierarchy()) return false;
    auto* rt = hole->gameObject()->GetComponent<fg::RectTransform>();
    if (!rt) return false;
    fg::Vec2 d = p - rt->anchoredPosition();
    // The reach is a circle around the hole's position whose radius comes from the width alone;
    // height and shape play no part.
    return std::sqrt(d.x * d.x + d.y * d.y) <= kTapReach * rt->sizeDelta().x;
}

void UI_GuideMenu::FrameUpdate(float deltaTime) {
    fingerAnim.Advance(deltaTime);
    minorFingerAnim.Advance(deltaTime);
    fg::Input* input = Input();
    // A hole takes part only with taps left and a callback set. At zero it is disarmed until a new
    // count is stored, so its callback runs once per set-up.
    bool mainArmed = maskClickCount > 0 && unMaskOnClick;
    bool minorArmed = minorMaskClickCount > 0 && minorMaskOnClick;
    if (!input || (!mainArmed && !minorArmed)) return;
    fg::Vec2 p;
    if (!TakeTap(*input, p)) return;
    // The main hole wins where the two overlap. With a count of 3, the first two taps only count
    // down and the third runs the callback.
    if (mainArmed && Inside(unMask, p)) {
        if (--maskClickCount <= 0) {
            // Calling through a copy matters because SetMask or OnClose, reached from inside the
            // callback, overwrites the stored function while it is still running.
            CallBack<> cb = unMaskOnClick;  // the callback may set the next hole
            cb();
        }
    } else if (minorArmed && Inside(minorMask, p)) {
        if (--minorMaskClickCount <= 0) {
            CallBack<> cb = minorMaskOnClick;
            cb();
        }
    }
}

// Covers the canvas with dark rectangles except where the holes are. A 200 by 200 hole at the
// centre of a 1920 by 1080 canvas gives bands at y -540, -100, 100 and 540, and four pieces: one
// full-width piece below, one on each side, one above.
void UI_GuideMenu::LayoutDim() {
    if (tipsRT && isOpening) PlaceTip();
    if (dim_.empty()) return;
    fg::Canvas* canvas = uIManager ? uIManager->mainCanvas : nullptr;
    fg::Vec2 size = canvas ? canvas->Size() : fg::Vec2{1920, 1080};
    float left = -size.x / 2, right = size.x / 2, bottom = -size.y / 2, top = size.y / 2;
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> holes;
    for (fg::Image* hole : {unMask, minorMask}) {
        if (!hole || !hole->gameObject()->activeInHierarchy()) continue;
        auto* rt = hole->gameObject()->GetComponent<fg::RectTransform>();
        if (!rt) continue;
        fg::Vec2 c = rt->anchoredPosition(), s = rt->sizeDelta() * 0.5f;
        Box b{std::max(c.x - s.x, left), std::max(c.y - s.y, bottom), std::min(c.x + s.x, right),
              std::min(c.y + s.y, top)};
        // Clipping to the canvas turns a parked hole's box inside out, so it drops out here.
        if (b.x0 < b.x1 && b.y0 < b.y1) holes.push_back(b);
    }
    // Bands between the holes' edges; in each band, the stretches no hole covers.
    std::vector<float> ys{bottom, top};
    for (const Box& b : holes) ys.insert(ys.end(), {b.y0, b.y1});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    size_t used = 0;
    auto piece = [&](float x0, float y0, float x1, float y1) {
        // Slivers under half a unit are skipped. When the images run out, further pieces are
        // dropped and those areas stay undimmed; two holes whose heights partly overlap or nest
        // can need nine.
        if (x1 - x0 < 0.5f || used >= dim_.size()) return;
        fg::Image* image = dim_[used++];
        auto* rt = image->gameObject()->GetComponent<fg::RectTransform>();
        // The position given is the piece's lower left corner, so the dim images need their pivot
        // there and their anchor at the canvas centre.
        rt->SetAnchoredPosition({x0, y0});
        rt->SetSizeDelta({x1 - x0, y1 - y0});
        image->SetColor(dimColor);
        image->gameObject()->SetActive(true);
    };
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        float y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<float, float>> cover;
        for (const Box& b : holes)
            if (b.y0 <= y0 && b.y1 >= y1) cover.push_back({b.x0, b.x1});
        std::sort(cover.begin(), cover.end());
        float x = left;
        for (auto [a, z] : cover) {
            if (a > x) piece(x, y0, a, y1);
            // Taking the larger edge handles overlapping holes: a second hole ending inside the
            // first must not move x back and darken part of the first.
            x = std::max(x, z);
        }
        if (x < right) piece(x, y0, right, y1);
    }
    // Hides images left over from an earlier layout that needed more pieces.
    for (size_t i = used; i < dim_.size(); ++i) dim_[i]->gameObject()->SetActive(false);
}

}  // namespace ferngrit
