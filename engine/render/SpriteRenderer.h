#pragma once
// Draws one sprite at its object: colour (with alpha), drawn size in world units (the sprite's own size
// unless set), "Simple" (stretched) or "Sliced" (9-slice by the sprite's borders, for resizable bars),
// flipped by a negative world scale and by flipX/flipY (about the pivot), turned with the object.
//
// Template fields: "sprite" (name), "color", "size" [w, h], "drawMode" "Simple"|"Sliced", "flipX", "flipY",
// "sortingLayer", "orderInLayer", "static" (seldom moves: found by chunk, see RendererBase::SetStatic).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/RendererBase.h"

namespace fg {

struct Sprite;

class SpriteRenderer : public RendererBase {
    FG_COMPONENT(SpriteRenderer)

  public:
    enum class DrawMode { Simple, Sliced };

    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnTransformChanged() override {
        dirty_ = true;
        BoundsChanged();
        TellScreenMoved();
    }

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite);
    // By name through the scene's SpriteStore; an unknown name logs and clears the sprite.
    bool SetSprite(const std::string& name);
    const std::string& spriteName() const { return spriteName_; }

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Drawn size in world units, before the object's scale.
    Vec2 size() const;
    void SetSize(Vec2 size);
    // Back to the sprite's own size.
    void ResetSize();

    DrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool flip);
    void SetFlipY(bool flip);

    bool Bounds(WorldRect& out) override;
    void Draw(const DrawContext& context) override;

  private:
    void Refresh();

    std::string spriteName_;
    const Sprite* sprite_ = nullptr;
    Color color_;
    Vec2 size_;
    bool hasSize_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    bool flipX_ = false;
    bool flipY_ = false;

    // World pose, refreshed after a transform change.
    bool dirty_ = true;
    Vec2 centre_;  // world centre of the drawn rectangle
    Vec2 extent_;  // drawn world size
    float rotation_ = 0;
    bool drawFlipX_ = false, drawFlipY_ = false;
    WorldRect bounds_;
};

}  // namespace fg
