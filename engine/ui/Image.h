#pragma once
// A sprite (by name, from the sprite store) or, with none, a coloured rectangle.
//   "sprite": name, "color", "raycastTarget" (default true),
//   "imageType": "Simple" | "Sliced" (9-slice by the sprite's borders) | "Filled" ("type" names the
//   component), "fillMethod": "Horizontal" (from the left) | "Radial360" (clockwise from the top),
//   "fillAmount": 0..1.
#include <string>

#include "engine/ui/Graphic.h"

namespace fg {

struct Sprite;

class Image : public Graphic {
    FG_COMPONENT(Image)
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal = 0, Radial360 = 1 };

    Image() : Graphic(true) {}

    void Read(const FieldReader& r) override;
    void Draw(const UiDrawArgs& args) override;
    std::optional<Vec2> PreferredSize(float wrapWidth, const TextMeasure& measure) override;

    const std::string& spriteName() const { return spriteName_; }
    // By name, looked up when drawn; an empty name draws the colour alone.
    void SetSprite(const std::string& name);
    // A sprite held elsewhere (it must outlive the image, as the sprite store's do).
    void SetSprite(const Sprite* sprite);
    // The sprite, looked up now if it is named; null when there is none.
    const Sprite* sprite();

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel), its anchors joined at the
    // minimum anchor. Nothing happens without a sprite or a rectangle.
    void SetNativeSize();

  private:
    std::string spriteName_;
    const Sprite* sprite_ = nullptr;
    bool reported_ = false;  // a missing sprite was logged once (it is looked up again until found)
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
};

}  // namespace fg
