/*
 * Maps between world units and output pixels for the view centred on the camera's object. The
 * conversions go through PixelsPerUnit, which takes only the output's height into account, so a
 * wider output shows more world instead of stretching it. Awake and OnDestroy claim and release
 * the camera slot of the scene's renderer.
 */
#include "engine/render/Camera.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer2D.h"

namespace fg {

void Camera::Read(const FieldReader& r) {
    r.Get("orthographicSize", orthographicSize);
    r.Get("background", background);
    r.Get("main", main);
    if (orthographicSize <= 0) {
        r.Fail("orthographicSize", "must be positive; 5 is used");
        orthographicSize = 5.0f;
    }
}

void Camera::Awake() {
    if (!main || scene() == nullptr) return;
    if (auto* r = scene()->Service<Renderer2D>(); r != nullptr && r->GetCamera() == nullptr)
        r->SetCamera(this);
}

void Camera::OnDestroy() {
    if (scene() == nullptr) return;
    // Another camera may hold the slot by now, so it is cleared only when it is this one.
    if (auto* r = scene()->Service<Renderer2D>(); r != nullptr && r->GetCamera() == this)
        r->SetCamera(nullptr);
}

void Camera::SetOutputSize(int w, int h) {
    // Sizes of 0 or less are ignored, which keeps the scale above 0 for the divisions in HalfSize
    // and ScreenToWorld.
    if (w > 0) width_ = w;
    if (h > 0) height_ = h;
}

float Camera::PixelsPerUnit() const {
    float size = orthographicSize > 0 ? orthographicSize : 5.0f;
    // With the defaults, 720 / (2 * 5) gives 72 pixels per unit.
    return static_cast<float>(height_) / (2.0f * size);
}

Vec2 Camera::Centre() const {
    return gameObject() ? gameObject()->Position() : Vec2{};
}

Vec2 Camera::HalfSize() const {
    float ppu = PixelsPerUnit();
    return {static_cast<float>(width_) * 0.5f / ppu, static_cast<float>(height_) * 0.5f / ppu};
}

WorldRect Camera::ViewRect() const {
    return WorldRect::FromCentre(Centre(), HalfSize());
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    float ppu = PixelsPerUnit();
    Vec2 c = Centre();
    return {(world.x - c.x) * ppu + width_ * 0.5f, (world.y - c.y) * ppu + height_ * 0.5f};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    float ppu = PixelsPerUnit();
    Vec2 c = Centre();
    return {(screen.x - width_ * 0.5f) / ppu + c.x, (screen.y - height_ * 0.5f) / ppu + c.y};
}

Vec2 Camera::WorldToPixel(Vec2 world) const {
    return ScreenToPixel(WorldToScreen(world));
}

Vec2 Camera::PixelToWorld(Vec2 pixel) const {
    return ScreenToWorld(PixelToScreen(pixel));
}

}  // namespace fg
