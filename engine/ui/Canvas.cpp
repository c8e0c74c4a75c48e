/*
 * Turns a tree of game objects into a flat list of nodes in tree order, then answers drawing, hit
 * tests and path lookups from it. Layout starts at the root and recurses through Visit, which
 * sizes and places an object, records it with AddNode and goes on to its children. Draw reads the
 * list forwards and HitTest backwards, so what is painted last is hit first. The nodes hold raw
 * pointers to objects and their parts, so readers call LayoutIfStale first. That call repeats the
 * walk when the shared stale flag is set, the scene's structure version has moved on, or a watched
 * group or fitter has new settings.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace fg {
namespace {

// Points a widget's weak reference at the canvas's flag, without touching the counts when it already does.
void Watch(std::weak_ptr<bool>& w, const std::shared_ptr<bool>& flag) {
    // If neither owner orders before the other, both share one control block; this tells without
    // locking the weak reference.
    if (w.owner_before(flag) || flag.owner_before(w)) w = flag;
}

// The first object under `root` (depth first) with that name that is active in the hierarchy.
GameObject* FindActive(const GameObject* root, std::string_view name) {
    for (size_t i = 0; i < root->ChildCount(); ++i) {
        GameObject* c = root->Child(i);
        // An inactive object hides its whole subtree from the search, so a widget with the same
        // name on another, active screen can still be found.
        if (!c->activeInHierarchy() || c->IsDestroyPending()) continue;
        if (c->name() == name) return c;
        if (GameObject* found = FindActive(c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Canvas::Read(const FieldReader& r) {
    r.Get("referenceResolution", referenceResolution);
    // The weight interpolates between two logarithms in ScaleFactor; outside 0..1 it would
    // extrapolate past both the width and the height match.
    if (r.Get("matchWidthOrHeight", matchWidthOrHeight))
        matchWidthOrHeight = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    std::string mode;
    if (r.Get("screenMatchMode", mode)) {
        if (mode == "Expand")
            screenMatchMode = ScreenMatchMode::Expand;
        else if (mode == "MatchWidthOrHeight")
            screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
        else
            r.Fail("screenMatchMode", "expected MatchWidthOrHeight or Expand");
    }
    r.Get("sortOrder", sortOrder);
}

void Canvas::Awake() {
    // Without a scene or a UiSystem the canvas registers nowhere and has to be driven through its
    // own ProcessInput and Draw.
    if (Scene* s = scene())
        if (auto* ui = s->Service<UiSystem>()) ui->Add(this);
}

void Canvas::OnDestroy() {
    if (Scene* s = scene())
        if (auto* ui = s->Service<UiSystem>()) ui->Remove(this);
}

void Canvas::SetScreenSize(int width, int height) {
    // A size of at least one pixel keeps ScaleFactor above zero; at zero the logarithm would be
    // minus infinity and Size would divide by zero.
    width = std::max(1, width);
    height = std::max(1, height);
    // Draw, ProcessInput and the hit test call this repeatedly, so an unchanged size must not
    // cause a new layout.
    if (width == screenW_ && height == screenH_) return;
    screenW_ = width;
    screenH_ = height;
    MarkStale();
}

void Canvas::SetSafeInsets(const SafeInsets& insets) {
    if (insets == insets_) return;
    insets_ = insets;
    MarkStale();
}

float Canvas::ScaleFactor() const {
    // The fallback works per axis: a reference of {0, 900} is treated as 1920 x 900.
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920.0f;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
    // The smaller ratio wins, so the reference fits both ways. An output of 2400 x 1080 gives
    // min(1.25, 1) = 1, and the canvas grows to 2400 x 1080 units.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(static_cast<float>(screenW_) / rw, static_cast<float>(screenH_) / rh);
    // Blending logarithms gives a weighted geometric mean, so doubling one axis and halving the
    // other cancel out at 0.5. For 2400 x 1080 against 1920 x 1080 the ratios 1.25 and 1 give
    // about 1.118, a canvas of roughly 2147 x 966 units.
    float logW = std::log2(static_cast<float>(screenW_) / rw);
    float logH = std::log2(static_cast<float>(screenH_) / rh);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {static_cast<float>(screenW_) / s, static_cast<float>(screenH_) / s};
}

void Canvas::MarkStale() {
    // Before the first layout there is no flag yet; LayoutIfStale takes a missing flag as stale,
    // so the mark is not lost.
    if (stale_.value) *stale_.value = true;
}

void Canvas::LayoutIfStale() {
    // Objects added, shown, hidden, moved among siblings or freed anywhere: look again (a figure's parts
    // tell nothing themselves).
    Scene* s = scene();
    if (!stale_.value || *stale_.value || (s != nullptr && s->StructureVersion() != structureAtLayout_)) {
        Layout();
        return;
    }
    // Group and fitter fields can be set directly without touching the flag, so their keys are
    // compared instead. This comes after the structure check because the entries are raw pointers,
    // which a freed object would leave dangling.
    for (const Watched& w : watched_) {
        if (KeyOf(w) != w.key) {
            Layout();
            return;
        }
    }
}

// An entry has either a group or a fitter. A fitter's key packs three bits: enabled with only
// fitHeight set gives 2 + 4 = 6.
uint64_t Canvas::KeyOf(const Watched& w) {
    if (w.group != nullptr) return w.group->SettingsKey();
    return (w.fitter->fitWidth ? 1u : 0u) | (w.fitter->fitHeight ? 2u : 0u) |
           (w.fitter->IsEnabled() ? 4u : 0u);
}

Vec2 Canvas::MeasureText(const std::string& utf8, int size, float wrapWidth) const {
    if (text_ != nullptr) {
        TextStyle style;
        style.size = size;
        style.wrapWidth = wrapWidth;
        return text_->Measure(utf8, style);
    }
    // No renderer: about half an em per Latin character, a full em per wide (CJK) one.
    float width = 0, widest = 0;
    int lines = 1;
    // Walks bytes, not characters. At size 20, "ab\nc" gives a widest line of 20 and two lines, so
    // a height of 2 * 1.2 * 20 = 48.
    for (size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        } else if (c < 0x80) {
            width += 0.5f * static_cast<float>(size);
        } else if (c >= 0xC0) {
            // The lead byte of a UTF-8 sequence stands for the whole character: two-byte ones
            // count 0.6 em, longer ones a full em. Continuation bytes (0x80 to 0xBF) match no
            // branch and add nothing.
            width += (c >= 0xE0 ? 1.0f : 0.6f) * static_cast<float>(size);
        }
    }
    widest = std::max(widest, width);
    // The extra lines are estimated from the widest line alone: 250 wide with a wrap of 100 adds
    // ceil(2.5) - 1 = 2 lines. A wrap width of zero or less means no wrapping.
    if (wrapWidth > 0 && widest > wrapWidth) {
        lines += static_cast<int>(std::ceil(widest / wrapWidth)) - 1;
        widest = wrapWidth;
    }
    return {widest, static_cast<float>(lines) * 1.2f * static_cast<float>(size)};
}

int Canvas::PushClip(int parent, const UiRect& r) {
    // Intersecting with the parent here makes an entry the complete clip of its subtree, so a node
    // needs one index and one test however deeply masks are nested.
    clips_.push_back(parent >= 0 ? clips_[static_cast<size_t>(parent)].Intersect(r) : r);
    return static_cast<int>(clips_.size()) - 1;
}

UiParts& Canvas::PartsOf(GameObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>()) {
        rt->parts_.value.Refresh(*o);
        return rt->parts_.value;
    }
    // Nodes keep the address of these parts. A deque leaves references to its elements valid when
    // it grows at the end; a vector would move them.
    looseParts_.emplace_back();
    looseParts_.back().Refresh(*o);
    return looseParts_.back();
}

// Stores the results of the layout on the rectangle and records the node. `parts` must outlive the
// node, which keeps its address, so it has to come from PartsOf.
void Canvas::AddNode(GameObject* o, const UiParts& parts, const Affine& toCanvas, const UiRect& rect,
                     Vec2 scale, float rotation, int clip) {
    if (RectTransform* rt = parts.rect) {
        rt->rect_ = rect;
        rt->toCanvas_ = toCanvas;
        rt->screenScale_ = layoutScale_;
        rt->canvas_ = this;
        Watch(rt->stale_, stale_.value);
    }
    for (Graphic* g : parts.graphics) Watch(g->stale_, stale_.value);
    // Disabled groups and fitters are recorded too; a fitter's key contains its enabled bit, so
    // switching it on later is noticed.
    if (parts.group != nullptr) watched_.push_back({parts.group, nullptr, parts.group->SettingsKey()});
    if (parts.fitter != nullptr) {
        Watched w{nullptr, parts.fitter, 0};
        w.key = KeyOf(w);
        watched_.push_back(w);
    }
    nodes_.push_back({o, &parts, toCanvas, rect, Bounds(toCanvas, rect), scale, rotation, clip});
}

// Rebuilds the lists from nothing. The flag is cleared at the very end, so marks raised while the
// walk itself writes to rectangles do not ask for another layout.
void Canvas::Layout() {
    if (!stale_.value) stale_.value = std::make_shared<bool>(true);
    // Taken before the walk, so a structural change made during it leaves the versions different
    // and the next LayoutIfStale lays out again.
    if (Scene* s = scene()) structureAtLayout_ = s->StructureVersion();
    nodes_.clear();
    clips_.clear();
    looseParts_.clear();
    watched_.clear();
    GameObject* root = gameObject();
    if (root == nullptr) return;

    layoutScale_ = ScaleFactor();
    const Vec2 size = Size();
    // The root's node space is centred on its pivot, and the translation by half the size puts
    // canvas (0, 0) at the bottom-left. For 1920 x 1080 the rectangle starts at (-960, -540).
    const UiRect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    const Affine toCanvas = Affine::Translate(size * 0.5f);
    UiParts& parts = PartsOf(root);
    if (RectTransform* rt = parts.rect) {
        // The root rectangle is driven by the canvas: whatever anchors, pivot, position or size it
        // had are overwritten on each layout.
        rt->anchorMin_ = rt->anchorMax_ = {0, 0};
        rt->pivot_ = {0.5f, 0.5f};
        rt->anchoredPosition_ = size * 0.5f;
        rt->sizeDelta_ = size;
    }
    AddNode(root, parts, toCanvas, rect, {1, 1}, 0, -1);
    if (root->activeInHierarchy()) {
        // Has to come before the children are visited, because Visit reads their anchors,
        // positions and sizes.
        ArrangeChildren(parts, root, size);
        int clip = parts.mask && parts.mask->IsEnabled() ? PushClip(-1, {0, 0, size.x, size.y}) : -1;
        for (size_t i = 0; i < root->ChildCount(); ++i)
            Visit(root->Child(i), rect, toCanvas, {1, 1}, 0, clip, false);
    }
    *stale_.value = false;
}

// Places `o` inside `parentRect`, which is in the parent's node space, then records it and
// recurses. `clip` applies to `o` itself, while `clipChildren` adds its rectangle as a clip for
// its descendants. The order is safe area, fitter, position, node, group, children, since the
// later steps use the size the earlier ones settle.
void Canvas::Visit(GameObject* o, const UiRect& parentRect, const Affine& parentToCanvas, Vec2 parentScale,
                   float parentRotation, int clip, bool clipChildren) {
    // activeSelf is enough here, because the walk does not descend into inactive parents.
    if (!o->activeSelf() || o->IsDestroyPending()) return;
    UiParts& parts = PartsOf(o);
    if (parts.canvas != nullptr) return;  // a nested canvas lays out its own tree
    RectTransform* rt = parts.rect;
    const Vec2 psize = parentRect.Size();
    Vec2 local = o->localPosition();
    // An object without a RectTransform passes its parent's rectangle on, so widgets below it
    // still anchor to that size.
    UiRect rect = parentRect;
    if (rt != nullptr && parts.safeArea != nullptr) {
        // The parent less the insets, in canvas units.
        const float s = ScaleFactor();
        const Vec2 lo{float(insets_.left) / s, float(insets_.bottom) / s};
        const Vec2 hi{float(insets_.right) / s, float(insets_.top) / s};
        // Stretched over the parent and then shrunk: with a left inset of 100 units and no others,
        // the size delta is (-100, 0) and the position (50, 0), which moves just the left edge.
        rt->anchorMin_ = {0, 0};
        rt->anchorMax_ = {1, 1};
        rt->pivot_ = {0.5f, 0.5f};
        rt->sizeDelta_ = Vec2{0, 0} - lo - hi;
        rt->anchoredPosition_ = (lo - hi) * 0.5f;
        // Keeps the moved-by-code check below from replacing the position just computed with the
        // object's old one.
        rt->hasWrittenLocal_ = false;
    }
    if (rt != nullptr) {
        Vec2 span = rt->anchorMax_ - rt->anchorMin_;
        if (ContentSizeFitter* fit = parts.fitter;
            fit && fit->IsEnabled() && (fit->fitWidth || fit->fitHeight)) {
            Vec2 current = Vec2::Scale(psize, span) + rt->sizeDelta_;
            // With a fixed width, text is measured wrapped to it and the height follows; when the
            // width is fitted too, it is measured unwrapped.
            Vec2 want = PreferredSize(o, parts, current, !fit->fitWidth);
            // Solves size = parent * span + delta for the delta. A wanted width of 300 in a parent
            // 400 wide with a span of 0.5 gives 300 - 200 = 100.
            if (fit->fitWidth) rt->sizeDelta_.x = want.x - psize.x * span.x;
            if (fit->fitHeight) rt->sizeDelta_.y = want.y - psize.y * span.y;
        }
        Vec2 size = Vec2::Scale(psize, span) + rt->sizeDelta_;
        // The point between the anchors that the pivot refers to. A parent from -100 to 100 with
        // anchors 0 and 1 and pivot 0.5 gives -100 + 200 * 0.5 = 0.
        Vec2 anchorPoint =
            parentRect.Min() + Vec2::Scale(psize, rt->anchorMin_ + Vec2::Scale(span, rt->pivot_));
        // Code (or a tween) moved the object itself since the last layout: that is the new anchored position.
        if (rt->hasWrittenLocal_ && (local - rt->writtenLocal_).LengthSquared() > 1e-6f)
            rt->anchoredPosition_ = local - anchorPoint;
        // On the first layout there is no written position to compare with, so the anchored
        // position decides and the object's own local position is replaced.
        Vec2 placed = anchorPoint + rt->anchoredPosition_;
        if ((placed - local).LengthSquared() > 1e-8f) o->SetLocalPosition(placed);
        local = placed;
        rt->writtenLocal_ = placed;
        rt->hasWrittenLocal_ = true;
        // Node space has its origin at the pivot: a 100 x 50 rectangle with pivot (0, 1) spans y
        // from -50 to 0.
        rect = {-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};
    }
    const Vec2 localScale = o->localScale();
    const float localRotation = o->localRotation();
    const Affine toCanvas = parentToCanvas * Affine::Compose(local, localRotation, localScale);
    // Scale and rotation are accumulated apart from the matrix because Draw hands them over as
    // separate values.
    const Vec2 scale = Vec2::Scale(parentScale, localScale);
    const float rotation = parentRotation + localRotation;
    AddNode(o, parts, toCanvas, rect, scale, rotation, clip);

    ArrangeChildren(parts, o, rect.Size());
    ScrollRect* scroll = parts.scroll && parts.scroll->IsEnabled() ? parts.scroll : nullptr;
    GameObject* viewport = scroll ? scroll->viewport() : nullptr;
    int childClip = clip;
    // nodes_.back() is still this object's node, as no child has been visited yet. The clip is the
    // node's bounds in canvas units, so a rotated mask clips to those bounds.
    if (clipChildren || (parts.mask && parts.mask->IsEnabled()) || viewport == o)
        childClip = PushClip(clip, nodes_.back().bounds);

    // These marks lie after this object's own node and clip, so going back to them drops just its
    // descendants.
    const size_t nodeMark = nodes_.size(), clipMark = clips_.size(), looseMark = looseParts_.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < o->ChildCount(); ++i) {
            GameObject* child = o->Child(i);
            // The viewport child gets clipChildren, so its contents are clipped to it while the
            // viewport itself keeps the outer clip.
            Visit(child, rect, toCanvas, scale, rotation, childClip, viewport == child && viewport != o);
        }
        // A scroll view whose content left the viewport: put it back and lay the content out again.
        if (pass == 0 && scroll != nullptr && scroll->Clamp()) {
            // Clamp needs the content's laid-out rectangle, hence a full first pass before the
            // correction. The second pass does not clamp again, which bounds the work at two.
            nodes_.resize(nodeMark);
            clips_.resize(clipMark);
            looseParts_.resize(looseMark);
            continue;
        }
        break;
    }
}

std::vector<LayoutGroup::Item> Canvas::Items(GameObject* o, Vec2 groupSize) {
    std::vector<LayoutGroup::Item> items;
    for (size_t i = 0; i < o->ChildCount(); ++i) {
        GameObject* c = o->Child(i);
        if (!c->activeSelf() || c->IsDestroyPending()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) {
            // The group is measured before Visit reaches the child, so the child's cached parts
            // may still be those of the last layout.
            rt->parts_.value.Refresh(*c);
            items.push_back({rt, ChildSize(rt->parts_.value, groupSize)});
        }
    }
    return items;
}

void Canvas::ArrangeChildren(const UiParts& parts, GameObject* o, Vec2 size) {
    if (parts.group == nullptr || !parts.group->IsEnabled()) return;
    parts.group->Arrange(size, Items(o, size));
}

// Computes the size Visit will arrive at for the child, with the group's size as the parent's, but
// leaves sizeDelta_ untouched.
Vec2 Canvas::ChildSize(const UiParts& parts, Vec2 groupSize) {
    RectTransform* rt = parts.rect;
    GameObject* child = rt->gameObject();
    Vec2 size = Vec2::Scale(groupSize, rt->anchorMax_ - rt->anchorMin_) + rt->sizeDelta_;
    if (ContentSizeFitter* fit = parts.fitter; fit && fit->IsEnabled() && (fit->fitWidth || fit->fitHeight)) {
        Vec2 want = PreferredSize(child, parts, size, !fit->fitWidth);
        if (fit->fitWidth) size.x = want.x;
        if (fit->fitHeight) size.y = want.y;
    }
    return size;
}

// An enabled group answers first, then the first enabled graphic that has a preference, and
// otherwise the current size stands. Through Items and ChildSize this recurses into fitted
// children, so nested groups are measured from the inside out.
Vec2 Canvas::PreferredSize(GameObject* o, const UiParts& parts, Vec2 current, bool wrapAtWidth) {
    if (parts.group != nullptr && parts.group->IsEnabled())
        return parts.group->Preferred(current, Items(o, current));
    TextMeasure measure = [this](const std::string& s, int size, float wrap) {
        return MeasureText(s, size, wrap);
    };
    for (Graphic* g : parts.graphics) {
        if (!g->IsEnabled()) continue;
        if (auto p = g->PreferredSize(wrapAtWidth ? current.x : 0.0f, measure)) return *p;
    }
    return current;
}

GameObject* Canvas::HitTest(Vec2 screen) {
    LayoutIfStale();
    const Vec2 p = ScreenToCanvas(screen);
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        // The cheap test on the bounds comes first and spares most nodes the matrix inverse below.
        if (n.parts->graphics.empty() || !n.bounds.Contains(p)) continue;
        if (n.clip >= 0 && !clips_[static_cast<size_t>(n.clip)].Contains(p)) continue;
        bool target = false;
        // A node with graphics but no enabled raycast target does not block; the search goes on to
        // what lies beneath it.
        for (const Graphic* g : n.parts->graphics) target = target || (g->IsEnabled() && g->raycastTarget());
        // The bounds of a rotated widget cover more than the widget, so the point is taken back
        // into node space for the exact test.
        if (target && n.local.Contains(n.toCanvas.Inverse().Apply(p))) return n.object;
    }
    return nullptr;
}

void Canvas::InstallHitTest(Input& input) {
    // The callback can outlive the canvas, since it holds a bare pointer to it; the token is
    // tested before the canvas is touched. The size is refreshed because a query may come before
    // this frame's ProcessInput or Draw.
    input.SetWidgetHitTest([this, alive = life_.Watch(), in = &input](Vec2 p) {
        if (alive.expired()) return false;
        SetScreenSize(in->ScreenWidth(), in->ScreenHeight());
        return IsOverWidget(p);
    });
}

void Canvas::ProcessInput(Input& input) {
    InstallHitTest(input);
    SetScreenSize(input.ScreenWidth(), input.ScreenHeight());
    LayoutIfStale();
    if (!dispatcher_.value) dispatcher_.value = std::make_shared<PointerDispatcher>();
    dispatcher_.value->Process(input, {this});
}

void Canvas::Draw(Graphics& graphics, TextRenderer& text) {
    // Set before LayoutIfStale, so that a layout run here measures text with this renderer instead
    // of the estimate.
    text_ = &text;
    SetScreenSize(graphics.Width(), graphics.Height());
    LayoutIfStale();
    const float ppu = ScaleFactor();
    const float height = static_cast<float>(screenH_);
    const Vec2 size = Size();
    const UiRect screen{0, 0, size.x, size.y};
    int clip = -1;
    // Sprites of a figure placed on the canvas (a preview figure) are drawn here, in canvas space, in their
    // own sorting order, between the widgets before and after them.
    struct Figure {
        uint64_t key;
        size_t index;
        const Node* node;
        SpriteRenderer* sprite;
    };
    std::vector<Figure> figure;
    auto drawFigure = [&] {
        // Equal keys fall back to the order of collection, which is tree order.
        std::stable_sort(figure.begin(), figure.end(), [](const Figure& a, const Figure& b) {
            return a.key != b.key ? a.key < b.key : a.index < b.index;
        });
        for (const Figure& f : figure) {
            const Sprite* sprite = f.sprite->sprite();
            if (sprite == nullptr || f.sprite->color().a <= 0) continue;
            Vec2 size = f.sprite->size();
            // The offset from the pivot to the sprite's centre: pivot (0, 0) and size 100 x 50
            // give (50, 25).
            Vec2 local{(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y};
            Vec2 centre = f.node->toCanvas.Apply(local) * ppu;
            float w = size.x * std::fabs(f.node->scale.x) * ppu,
                  h = size.y * std::fabs(f.node->scale.y) * ppu;
            // The drawn size uses absolute scales, so mirroring is carried by the flags; a
            // negative scale on an already flipped sprite cancels out.
            bool flipX = (f.node->scale.x < 0) != f.sprite->flipX(),
                 flipY = (f.node->scale.y < 0) != f.sprite->flipY();
            // Flips from a bottom-left to a top-left origin: a centre at 100 with height 40 on a
            // 720 pixel output starts at 720 - 100 - 20 = 600.
            graphics.DrawSprite(*sprite, {centre.x - w * 0.5f, height - centre.y - h * 0.5f, w, h},
                                f.node->rotation, flipX, flipY, f.sprite->color());
        }
        figure.clear();
    };
    for (const Node& n : nodes_) {
        if (!n.parts->sprites.empty()) {
            for (SpriteRenderer* sr : n.parts->sprites) {
                sr->SetDrawnByScreen(true, stale_.value);
                if (!sr->IsEnabled()) continue;
                // The layer fills the high half of the key, so it outranks the order. Flipping the
                // sign bit makes signed orders compare correctly as unsigned: -1 becomes
                // 0x7FFFFFFF and 0 becomes 0x80000000.
                uint64_t layer = static_cast<uint32_t>(sr->SortingLayerIndex());
                uint64_t order = static_cast<uint32_t>(sr->orderInLayer()) ^ 0x80000000u;
                figure.push_back({(layer << 32) | order, figure.size(), &n, sr});
            }
        }
        if (n.parts->graphics.empty() || !n.bounds.Overlaps(screen))
            continue;  // off screen, as closed screens are
        // Sprites collected so far belong beneath this widget, so they are drawn before it.
        if (!figure.empty()) drawFigure();
        if (n.clip >= 0 && !n.bounds.Overlaps(clips_[static_cast<size_t>(n.clip)])) continue;
        // The clip is changed just when it differs from the last one set. The top edge is c.y +
        // c.height, because Graphics measures from the top.
        if (n.clip != clip) {
            clip = n.clip;
            if (clip < 0) {
                graphics.ClearClip();
            } else {
                const UiRect& c = clips_[static_cast<size_t>(clip)];
                graphics.SetClip({c.x * ppu, height - (c.y + c.height) * ppu, c.width * ppu, c.height * ppu});
            }
        }
        // Graphics get the unrotated box around the centre, with the rotation passed separately.
        Vec2 centre = n.toCanvas.Apply(n.local.Center()) * ppu;
        float w = n.local.width * std::fabs(n.scale.x) * ppu;
        float h = n.local.height * std::fabs(n.scale.y) * ppu;
        UiDrawArgs args{graphics,
                        &text,
                        {centre.x - w * 0.5f, height - centre.y - h * 0.5f, w, h},
                        n.rotation,
                        n.scale.x < 0,
                        n.scale.y < 0,
                        ppu * std::fabs(n.scale.y)};
        for (Graphic* g : n.parts->graphics)
            if (g->IsEnabled()) g->Draw(args);
    }
    // Sprites after the last visible widget have nothing to trigger their drawing inside the loop.
    if (!figure.empty()) drawFigure();
    if (clip >= 0) graphics.ClearClip();
}

std::optional<Vec2> Canvas::ResolveWidget(const std::string& path, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<Vec2> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    std::vector<std::string_view> parts;
    std::string_view rest = path;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        // Empty segments are dropped, so "/Shop//Buy" gives "Shop" and "Buy". The views point into
        // `path`, which outlives them.
        if (slash != 0) parts.push_back(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (parts.empty() || gameObject() == nullptr) return fail("an empty widget path");
    GameObject* at = FindActive(gameObject(), parts[0]);
    if (at == nullptr) return fail("no open screen '" + std::string(parts[0]) + "'");
    for (size_t i = 1; i < parts.size(); ++i) {
        // The search commits to the first match for a name and does not go back to try another one
        // when a later name is missing.
        GameObject* next = at->FindDeep(parts[i]);
        if (next == nullptr)
            return fail("no '" + std::string(parts[i]) + "' under '" + std::string(parts[i - 1]) + "'");
        at = next;
    }
    // FindActive checked just the first object; the ones found below it are checked here through
    // the last.
    if (!at->activeInHierarchy() || at->IsDestroyPending()) return fail("'" + path + "' is not active");
    LayoutIfStale();
    auto* rt = at->GetComponent<RectTransform>();
    // A widget under a nested canvas is found by name but belongs to that canvas, so its position
    // is not reported here.
    if (rt == nullptr || rt->canvas() != this) return fail("'" + path + "' has no rectangle on this canvas");
    Vec2 c = rt->ScreenCenter();
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(screenW_) || c.y >= static_cast<float>(screenH_))
        return fail("'" + path + "' is off screen (its screen is closed)");
    return c;
}

}  // namespace fg
