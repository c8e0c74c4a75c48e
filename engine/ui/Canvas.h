#pragma once
// The root of a widget tree: a reference size (1920 x 1080 by default) scaled to the output, blending
// between matching the width (0) and the height (1) in log space; 0.5 by default, so that both 20:9 phones
// and 4:3 tablets keep every widget on screen. One canvas unit is ScaleFactor() output pixels.
// With "screenMatchMode": "Expand" the canvas instead grows in one direction and never gets smaller than
// the reference in either, so a layout made for the reference fits every aspect ratio without overlaps.
//   "referenceResolution": [w, h], "matchWidthOrHeight": 0..1, "screenMatchMode": "MatchWidthOrHeight" |
//   "Expand", "sortOrder" (higher is drawn later, on top).
//
// The canvas lays out its tree (every rectangle, the layout groups and size fitters) when something in it
// changed since the last layout; the engine calls ProcessInput in the input phase and Draw after the world
// is drawn. Drawing and hit order is
// tree order: later siblings over earlier ones. A nested canvas is a tree of its own. Several canvases are
// handled together by UiSystem; a lone canvas can be driven directly.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiTypes.h"

namespace fg {

class GameObject;
class Graphics;
class Input;
class ContentSizeFitter;
class PointerDispatcher;
class RectTransform;
class TextRenderer;

class Canvas : public Component {
    FG_COMPONENT(Canvas)
  public:
    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;

    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    int sortOrder = 0;

    // The output size in pixels (Draw and ProcessInput set it from the graphics / input).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenW_; }
    // The output's unsafe edges, which SafeArea rectangles keep clear of (output pixels).
    void SetSafeInsets(const SafeInsets& insets);
    const SafeInsets& Insets() const { return insets_; }
    int ScreenHeight() const { return screenH_; }
    // Output pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units (the root rectangle's size delta).
    Vec2 Size() const;
    // Both with the origin at the bottom-left.
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / ScaleFactor(); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }

    // Computes every rectangle of the tree now.
    void Layout();
    // Lays out when a widget changed, moved, appeared or went since the last layout, or the output size
    // changed; input, drawing and hit tests call it, so an unchanged tree is not laid out again.
    void LayoutIfStale();
    void MarkStale();

    // The topmost active widget with a raycast target under a screen point, or null.
    GameObject* HitTest(Vec2 screen);
    bool IsOverWidget(Vec2 screen) { return HitTest(screen) != nullptr; }

    // This canvas alone: lays out, installs the Input widget hit test and dispatches this frame's pointers.
    void ProcessInput(Input& input);
    // Lays out for the graphics' size and draws the tree.
    void Draw(Graphics& graphics, TextRenderer& text);
    // Text sizes for size fitters come from this renderer (Draw sets it); without one they are estimated.
    void SetTextRenderer(TextRenderer* text) { text_ = text; }

    // "Screen/widget/...": the first name an active object anywhere under the canvas, each further name a
    // descendant found by name; the widget must be active and its centre on screen (closed screens are
    // parked off-screen). Gives the centre in screen pixels, bottom-left origin; `why` says what failed.
    std::optional<Vec2> ResolveWidget(const std::string& path, std::string* why = nullptr);

    // Installs this canvas as the answer to Input::IsPointerOverWidget.
    void InstallHitTest(Input& input);

  private:
    struct Node {
        GameObject* object;
        const UiParts* parts;
        Affine toCanvas;  // node space (origin at the pivot) to canvas units
        UiRect local;     // the rectangle in node space
        UiRect bounds;    // in canvas units
        Vec2 scale;       // accumulated local scales
        float rotation;   // accumulated local rotations
        int clip;         // index in clips_, or -1
    };

    // The parts of `o`: kept by its rectangle, or (for an object without one) until the next layout.
    UiParts& PartsOf(GameObject* o);
    void AddNode(GameObject* o, const UiParts& parts, const Affine& toCanvas, const UiRect& rect, Vec2 scale,
                 float rotation, int clip);
    void Visit(GameObject* o, const UiRect& parentRect, const Affine& parentToCanvas, Vec2 parentScale,
               float parentRotation, int clip, bool clipChildren);
    void ArrangeChildren(const UiParts& parts, GameObject* o, Vec2 size);
    std::vector<LayoutGroup::Item> Items(GameObject* o, Vec2 groupSize);
    Vec2 ChildSize(const UiParts& childParts, Vec2 groupSize);
    Vec2 PreferredSize(GameObject* o, const UiParts& parts, Vec2 current, bool wrapAtWidth);
    int PushClip(int parent, const UiRect& r);
    Vec2 MeasureText(const std::string& utf8, int size, float wrapWidth) const;

    int screenW_ = 1280;
    int screenH_ = 720;
    SafeInsets insets_;
    TextRenderer* text_ = nullptr;
    float layoutScale_ = 1;
    uint64_t structureAtLayout_ = 0;
    // Layout groups and size fitters of the last layout with the settings they had (their fields may be
    // set directly).
    struct Watched {
        const LayoutGroup* group;
        const ContentSizeFitter* fitter;
        uint64_t key;
    };
    std::vector<Watched> watched_;
    static uint64_t KeyOf(const Watched& w);
    std::vector<Node> nodes_;
    std::vector<UiRect> clips_;  // canvas units
    std::deque<UiParts> looseParts_;
    Fresh<std::shared_ptr<bool>> stale_;
    Fresh<std::shared_ptr<PointerDispatcher>> dispatcher_;
    LifeToken life_;
};

}  // namespace fg
