#pragma once
// A UTF-8 text drawn through the text renderer (which caches rendered lines).
//   "text", "fontSize" (canvas units, default 32), "color" (default dark grey), "alignment": "UpperLeft" ..
//   "LowerRight" (default "UpperLeft"), "wrap" (at the rectangle's width, default true),
//   "raycastTarget" (default false: labels let taps through to what is under them).
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace fg {

class Text : public Graphic {
    FG_COMPONENT(Text)
  public:
    Text() : Graphic(false) { SetColor(Color::Bytes(50, 50, 50)); }

    void Read(const FieldReader& r) override;
    void Draw(const UiDrawArgs& args) override;
    std::optional<Vec2> PreferredSize(float wrapWidth, const TextMeasure& measure) override;

    const std::string& text() const { return text_; }
    void SetText(std::string utf8);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }

  private:
    std::string text_;
    int fontSize_ = 32;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
};

}  // namespace fg
