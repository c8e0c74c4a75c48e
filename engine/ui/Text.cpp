/*
 * Measures a string at its unscaled font size for layout and draws it at that size times the
 * pixels per unit, with 0 as the wrap width when wrapping is off.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/render/TextRenderer.h"

namespace fg {

void Text::Read(const FieldReader& r) {
    ReadGraphic(r);
    r.Get("text", text_);
    int size = fontSize_;
    if (r.Get("fontSize", size)) SetFontSize(size);
    std::string a;
    if (r.Get("alignment", a) && !ParseTextAnchor(a, alignment_))
        r.Fail("alignment", "expected UpperLeft, UpperCenter, ... LowerRight");
    r.Get("wrap", wrap_);
}

void Text::SetText(std::string utf8) {
    // An unchanged text returns before MarkStale, so setting a label every frame asks for no new
    // layout.
    if (utf8 == text_) return;
    text_ = std::move(utf8);
    MarkStale();
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
    MarkStale();
}

std::optional<Vec2> Text::PreferredSize(float wrapWidth, const TextMeasure& measure) {
    if (!measure) return std::nullopt;
    return measure(text_, fontSize_, wrap_ ? wrapWidth : 0.0f);
}

void Text::Draw(const UiDrawArgs& a) {
    Color c = DrawColor();
    if (text_.empty() || a.text == nullptr || c.a <= 0.0f) return;
    TextStyle style;
    // Size 32 at 0.5 pixels per unit draws at 16; the floor of 1 keeps a tiny scale from rounding
    // to 0.
    style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * a.pixelsPerUnit)));
    style.color = c;
    style.align = static_cast<int>(std::lround(AlignX(alignment_) * 2));
    style.wrapWidth = wrap_ ? a.dst.w : 0.0f;
    a.text->Draw(a.graphics, text_, a.dst, style,
                 static_cast<int>(std::lround(AlignFromTop(alignment_) * 2)));
}

}  // namespace fg
