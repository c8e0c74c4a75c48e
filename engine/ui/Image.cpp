/*
 * Draws a sprite, or a plain rectangle when there is none, in simple, sliced or partly filled
 * form. A sprite set by name is resolved lazily: SetSprite drops the cached pointer, and sprite()
 * looks the name up on the next draw or size query and keeps what it finds. Both setters mark the
 * layout stale, because a fitted size can depend on the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/RectTransform.h"

namespace fg {

void Image::Read(const FieldReader& r) {
    ReadGraphic(r);
    std::string s;
    if (r.Get("sprite", s)) SetSprite(s);
    if (r.Get("imageType", s)) {
        if (s == "Simple")
            type_ = Type::Simple;
        else if (s == "Sliced")
            type_ = Type::Sliced;
        else if (s == "Filled")
            type_ = Type::Filled;
        else
            r.Fail("imageType", "expected Simple, Sliced or Filled");
    }
    if (r.Get("fillMethod", s)) {
        if (s == "Horizontal")
            fillMethod_ = FillMethod::Horizontal;
        else if (s == "Radial360")
            fillMethod_ = FillMethod::Radial360;
        else
            r.Fail("fillMethod", "expected Horizontal or Radial360");
    }
    float f = fillAmount_;
    if (r.Get("fillAmount", f)) SetFillAmount(f);
}

void Image::SetSprite(const std::string& name) {
    // The same name keeps the resolved pointer, and a name already reported missing is not logged
    // again.
    if (name == spriteName_) return;
    spriteName_ = name;
    sprite_ = nullptr;
    reported_ = false;
    MarkStale();  // a fitted size may follow the sprite's
}

void Image::SetSprite(const Sprite* sprite) {
    sprite_ = sprite;
    // Name and pointer change together; with null the name is emptied too, or sprite() would look
    // the old one up again.
    spriteName_ = sprite ? sprite->name : std::string();
    reported_ = false;
    MarkStale();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// The asset store is asked only when the scene has no SpriteStore. Without a scene or either
// service the result is null with no error, and the next call tries again.
const Sprite* Image::sprite() {
    if (sprite_ != nullptr || spriteName_.empty()) return sprite_;
    SpriteSource* source = nullptr;
    if (Scene* s = scene()) {
        if (auto* store = s->Service<SpriteStore>()) {
            source = store;
        } else if (auto* assets = s->Service<AssetStore>()) {
            source = assets->Sprites();
        }
    }
    if (source != nullptr) sprite_ = source->FindSprite(spriteName_);
    if (sprite_ == nullptr && source != nullptr && !reported_) {
        reported_ = true;
        log::Error("Image on '{}': no sprite '{}'", gameObject() ? gameObject()->name() : "?", spriteName_);
    }
    return sprite_;
}

std::optional<Vec2> Image::PreferredSize(float, const TextMeasure&) {
    const Sprite* s = sprite();
    if (s == nullptr) return std::nullopt;
    return Vec2{static_cast<float>(s->w), static_cast<float>(s->h)};
}

void Image::SetNativeSize() {
    auto* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
    const Sprite* s = sprite();
    if (rt == nullptr || s == nullptr) return;
    // With the anchors at one point, the size delta set next is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(s->w), static_cast<float>(s->h)});
}

void Image::Draw(const UiDrawArgs& a) {
    Color c = DrawColor();
    // Tested before sprite(), so a fully transparent image causes no lookup.
    if (c.a <= 0.0f) return;
    const Sprite* s = sprite();
    const bool filled = type_ == Type::Filled;
    if (filled && fillAmount_ <= 0.0f) return;
    if (s == nullptr || s->texture < 0) {
        ScreenRect r = a.dst;
        if (filled && fillAmount_ < 1.0f) {
            if (fillMethod_ == FillMethod::Horizontal) {
                r.w *= fillAmount_;
            } else {
                r.h *= fillAmount_;  // no sprite to sweep: shown as a bar rising from the bottom
                // y runs down, so the top moves by the height removed and the bottom stays put:
                // height 100 at 0.3 becomes 30, with y raised by 70.
                r.y += a.dst.h - r.h;
            }
        }
        a.graphics.FillRect(r, c);
        return;
    }
    // A full Filled image falls through to the plain draw below. The enum's number is passed on,
    // so its values must match what DrawSpritePartial expects.
    if (filled && fillAmount_ < 1.0f) {
        a.graphics.DrawSpritePartial(*s, a.dst, fillAmount_, static_cast<int>(fillMethod_), c);
    } else if (type_ == Type::Sliced && s->HasBorders()) {
        a.graphics.DrawSpriteSliced(*s, a.dst, c, a.pixelsPerUnit);
    } else {
        a.graphics.DrawSprite(*s, a.dst, a.rotation, a.flipX, a.flipY, c);
    }
}

}  // namespace fg
