#pragma once
// The orthographic camera, a component: it looks at its object's position; `orthographicSize` is half the
// visible height in world units. The output size in pixels is the drawing target's (the world renderer
// keeps it up to date; 1280x720 until then).
//
// Two pixel spaces: "screen" positions have the origin at the BOTTOM-left, y up (as touches arrive); "pixel"
// positions are SDL's, origin at the TOP-left, y down.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/WorldRect.h"

namespace fg {

class Camera : public Component {
    FG_COMPONENT(Camera)

  public:
    float orthographicSize = 5.0f;
    Color background = Color::Bytes(49, 77, 121);
    // The first main camera to wake becomes the world renderer's camera.
    bool main = true;

    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;

    void SetOutputSize(int w, int h);
    int OutputWidth() const { return width_; }
    int OutputHeight() const { return height_; }
    // Output pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 Centre() const;
    // Half the visible width and height in world units.
    Vec2 HalfSize() const;
    WorldRect ViewRect() const;

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToPixel(Vec2 world) const;
    Vec2 PixelToWorld(Vec2 pixel) const;
    Vec2 ScreenToPixel(Vec2 screen) const { return {screen.x, static_cast<float>(height_) - screen.y}; }
    Vec2 PixelToScreen(Vec2 pixel) const { return {pixel.x, static_cast<float>(height_) - pixel.y}; }

  private:
    int width_ = 1280;
    int height_ = 720;
};

}  // namespace fg
