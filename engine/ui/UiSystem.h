#pragma once
// Every canvas of a scene, driven together: the engine calls ProcessInput in the input phase (after the
// input script) and Draw after the world is drawn. Canvases are drawn by ascending sort order (ties in the
// order they appeared); pointers hit the topmost widget across all of them. Registers itself as the
// scene's UiSystem service (canvases join it when they wake) and answers Input::IsPointerOverWidget.
// Create it after the scene and destroy it before the scene.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiEvent.h"

namespace fg {

class Canvas;
class GameObject;
class Graphics;
class Input;
class Scene;
class TextRenderer;

class UiSystem {
  public:
    // Takes in the canvases already in the scene. With `input`, installs the widget hit test at once.
    explicit UiSystem(Scene& scene, Input* input = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // Active canvases in drawing order.
    const std::vector<Canvas*>& Canvases();

    void SetScreenSize(int width, int height);
    // The output's unsafe edges (notches, rounded corners), for every canvas, now and joining later.
    void SetSafeInsets(const SafeInsets& insets);
    void SetTextRenderer(TextRenderer* text);

    void ProcessInput(Input& input);
    void Draw(Graphics& graphics, TextRenderer& text);

    // The topmost widget under a screen point (bottom-left origin), or null.
    GameObject* HitTest(Vec2 screen);
    // The default widget resolver of InputScript (see Canvas::ResolveWidget); logs why a path fails.
    std::optional<Vec2> ResolveWidget(const std::string& path);

    PointerDispatcher& Pointers() { return dispatcher_; }
    // Keyboard and gamepad focus across the canvases (moved and pressed in ProcessInput, drawn last).
    FocusNavigator& Focus() { return focus_; }
    // Makes this the answer to Input::IsPointerOverWidget (at the input's screen size).
    void InstallHitTest(Input& input);

  private:
    Scene& scene_;
    std::vector<Canvas*> all_;
    SafeInsets insets_;
    std::vector<Canvas*> sorted_;
    PointerDispatcher dispatcher_;
    FocusNavigator focus_{*this};
    LifeToken life_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace fg
