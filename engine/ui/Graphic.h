#pragma once
// Base of the widgets that draw: a colour, whether it takes pointer hits ("raycastTarget"), and a state tint
// that buttons and toggles set (multiplied with the colour when drawn).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

namespace fg {

class TextRenderer;

// Where and how large one widget is drawn this frame.
struct UiDrawArgs {
    Graphics& graphics;
    TextRenderer* text = nullptr;
    ScreenRect dst;      // output pixels, top-left origin: the widget's box before rotation
    float rotation = 0;  // degrees counter-clockwise, about the box's centre
    bool flipX = false;  // negative scales
    bool flipY = false;
    float pixelsPerUnit = 1;  // output pixels per canvas unit at this widget
};

// Size in canvas units of a UTF-8 text at a font size (canvas units), wrapped at `wrapWidth` (0: no wrap).
using TextMeasure = std::function<Vec2(const std::string& utf8, int fontSize, float wrapWidth)>;

class Graphic : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool active) override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on);
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Colour times tint.
    Color DrawColor() const { return color_ * tint_; }

    virtual void Draw(const UiDrawArgs& args) = 0;
    // The size this graphic would like, in canvas units, if it has one (a text's extent, a sprite's size).
    virtual std::optional<Vec2> PreferredSize(float wrapWidth, const TextMeasure& measure) {
        (void)wrapWidth;
        (void)measure;
        return std::nullopt;
    }

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    // Reads "color" and "raycastTarget".
    void ReadGraphic(const FieldReader& r);
    void MarkStale() const;

  private:
    friend class Canvas;

    Color color_ = Color::White();
    bool raycastTarget_;
    Color tint_ = Color::White();
    std::weak_ptr<bool> stale_;
};

}  // namespace fg
