/*
 * Turns an object's chain of transforms into a centre, size, angle and mirror, and draws its
 * sprite from them. Setters and transform changes only mark the pose dirty; Bounds recomputes it
 * through Refresh when next asked. Draw reads that stored pose without refreshing it, so Bounds
 * has to run between a change and the drawing.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteStore.h"

namespace fg {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// A world transform as a 2x2 matrix and a translation.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, c) and (b, d): x' = a*x + b*y, y' = c*x + d*y
    Vec2 t;
};

// Composes local transforms by matrix, so a parent's uneven scale also acts on the turned children
// below it. A null object yields the identity.
Affine WorldAffine(const GameObject* o) {
    // Parents first: collect the chain, then compose from the root down.
    const GameObject* chain[64];
    int n = 0;
    // The chain is stored from the object upwards and at most 64 deep; the loop below walks it
    // backwards to start at the topmost entry.
    for (const GameObject* p = o; p != nullptr && n < 64; p = p->parent()) chain[n++] = p;
    Affine m;
    for (int i = n - 1; i >= 0; --i) {
        const GameObject* g = chain[i];
        float r = g->localRotation() / kDegrees;
        float cs = std::cos(r), sn = std::sin(r);
        Vec2 s = g->localScale();
        Vec2 lp = g->localPosition();
        // local = R(r) * S(s)
        float la = cs * s.x, lb = -sn * s.y, lc = sn * s.x, ld = cs * s.y;
        Affine next;
        next.a = m.a * la + m.b * lc;
        next.b = m.a * lb + m.b * ld;
        next.c = m.c * la + m.d * lc;
        next.d = m.c * lb + m.d * ld;
        // The child's position goes through the parent's matrix before the parent's translation is
        // added: under a parent at (10, 0) with scale 2, a local (3, 0) lands at (16, 0).
        next.t = {m.a * lp.x + m.b * lp.y + m.t.x, m.c * lp.x + m.d * lp.y + m.t.y};
        m = next;
    }
    return m;
}

}  // namespace

void SpriteRenderer::Read(const FieldReader& r) {
    RendererBase::Read(r);
    r.Get("sprite", spriteName_);
    r.Get("color", color_);
    // The flag records that the template gave a size; without it size() follows the sprite, even
    // after the sprite changes.
    if (r.Get("size", size_)) hasSize_ = true;
    std::string mode;
    if (r.Get("drawMode", mode)) {
        if (mode == "Simple")
            drawMode_ = DrawMode::Simple;
        else if (mode == "Sliced")
            drawMode_ = DrawMode::Sliced;
        else
            r.Fail("drawMode", "expected \"Simple\" or \"Sliced\"");
    }
    r.Get("flipX", flipX_);
    r.Get("flipY", flipY_);
    bool isStatic = IsStatic();
    if (r.Get("static", isStatic)) SetStatic(isStatic);
}

void SpriteRenderer::Awake() {
    RendererBase::Awake();
    dirty_ = true;
    // A sprite set from code before Awake wins over the template's name.
    if (sprite_ == nullptr && !spriteName_.empty()) SetSprite(spriteName_);
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    sprite_ = sprite;
    spriteName_ = sprite ? sprite->name : std::string();
    dirty_ = true;
    BoundsChanged();
}

bool SpriteRenderer::SetSprite(const std::string& name) {
    SpriteStore* store = scene() ? scene()->Service<SpriteStore>() : nullptr;
    const Sprite* s = store ? store->FindSprite(name) : nullptr;
    if (s == nullptr) {
        log::Error("{}: sprite '{}' not found",
                   gameObject() ? gameObject()->name() : std::string("SpriteRenderer"), name);
        // The unknown name is still remembered, so spriteName() tells what was asked for while
        // nothing is drawn.
        sprite_ = nullptr;
        spriteName_ = name;
        dirty_ = true;
        BoundsChanged();
        return false;
    }
    SetSprite(s);
    return true;
}

Vec2 SpriteRenderer::size() const {
    if (hasSize_) return size_;
    return sprite_ ? sprite_->SizeInUnits() : Vec2{};
}

void SpriteRenderer::SetSize(Vec2 size) {
    size_ = size;
    hasSize_ = true;
    dirty_ = true;
    BoundsChanged();
}

void SpriteRenderer::ResetSize() {
    hasSize_ = false;
    dirty_ = true;
    BoundsChanged();
}

void SpriteRenderer::SetFlipX(bool flip) {
    flipX_ = flip;
    dirty_ = true;
    BoundsChanged();
}

void SpriteRenderer::SetFlipY(bool flip) {
    flipY_ = flip;
    dirty_ = true;
    BoundsChanged();
}

// Rebuilds the world pose that Bounds and Draw share. The flag is cleared first, and the rest
// depends on the transform chain, size(), the pivot and the flips, so a change to any of these has
// to set dirty_ again.
void SpriteRenderer::Refresh() {
    dirty_ = false;
    Affine m = WorldAffine(gameObject());
    // Split the matrix into a turn, a size and a mirror (one mirror on x stands for any odd reflection).
    float det = m.a * m.d - m.b * m.c;
    bool mirrored = det < 0;
    float sx = std::sqrt(m.a * m.a + m.c * m.c);
    float sy = std::sqrt(m.b * m.b + m.d * m.d);
    // With a mirror the x column is negated before the angle is taken, so a scale of (-1, 1) gives
    // angle 0 plus a flip, not a half turn. A scale of (-1, -1) has a positive determinant and
    // becomes a half turn without a flip.
    float angle = mirrored ? std::atan2(-m.c, -m.a) : std::atan2(m.c, m.a);
    rotation_ = angle * kDegrees;
    // Rounding noise from the trigonometry is dropped, so an unturned sprite has a rotation of
    // exactly 0.
    if (std::fabs(rotation_) < 1e-4f) rotation_ = 0;
    // A mirrored world and flipX cancel each other out.
    drawFlipX_ = flipX_ != mirrored;
    drawFlipY_ = flipY_;

    Vec2 local = size();
    extent_ = {local.x * sx, local.y * sy};
    Vec2 pivot = sprite_ ? sprite_->pivot : Vec2{0.5f, 0.5f};
    // Flipping is about the pivot, so the pivot's place in the drawn rectangle is mirrored too:
    // 0.25 becomes 0.75.
    if (drawFlipX_) pivot.x = 1 - pivot.x;
    if (drawFlipY_) pivot.y = 1 - pivot.y;
    // Offset from pivot to centre before turning. A pivot of (0.5, 0) with an extent of (2, 4)
    // gives (0, 2): the centre lies two units above the object.
    Vec2 off{(0.5f - pivot.x) * extent_.x, (0.5f - pivot.y) * extent_.y};
    float cs = std::cos(angle), sn = std::sin(angle);
    centre_ = m.t + Vec2{off.x * cs - off.y * sn, off.x * sn + off.y * cs};
    // Half sizes of the upright box around the turned rectangle: 2 by 4 turned by 90 degrees gives
    // hx 2 and hy 1.
    float hx = std::fabs(cs) * extent_.x * 0.5f + std::fabs(sn) * extent_.y * 0.5f;
    float hy = std::fabs(sn) * extent_.x * 0.5f + std::fabs(cs) * extent_.y * 0.5f;
    bounds_ = WorldRect::FromCentre(centre_, {hx, hy});
}

bool SpriteRenderer::Bounds(WorldRect& out) {
    if (sprite_ == nullptr) return false;
    if (dirty_) Refresh();
    if (extent_.x <= 0 || extent_.y <= 0) return false;
    out = bounds_;
    return true;
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
    if (sprite_ == nullptr || color_.a <= 0) return;
    const Color color = ctx.tint == Color::White() ? color_ : color_ * ctx.tint;
    Vec2 c = ctx.ToPixel(centre_);
    float w = extent_.x * ctx.pixelsPerUnit, h = extent_.y * ctx.pixelsPerUnit;
    // Exact edges: Graphics snaps each edge to a pixel, so neighbouring blocks meet without a seam.
    ScreenRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    if (drawMode_ == DrawMode::Sliced && sprite_->HasBorders()) {
        float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 1.0f;
        // The last argument is screen pixels per texture pixel, which scales the borders: 64
        // pixels per unit on screen over a sprite's 32 gives 2.
        ctx.graphics.DrawSpriteSliced(*sprite_, dst, color, ctx.pixelsPerUnit / ppu);
        return;
    }
    ctx.graphics.DrawSprite(*sprite_, dst, rotation_, drawFlipX_, drawFlipY_, color);
}

}  // namespace fg
