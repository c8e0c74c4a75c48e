#pragma once
// Base of everything the world renderer draws: a sorting layer (by name, from SortingLayers), an order in
// the layer, and the registration with the scene's Renderer2D from Awake to OnDestroy. Renderers are drawn
// by (sorting layer, order in layer, creation order).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/WorldRect.h"

namespace fg {

class Camera;
class Graphics;
class Renderer2D;

// What a renderer draws with in one frame.
struct DrawContext {
    Graphics& graphics;
    const Camera* camera;  // null when a screen draws the renderer
    float pixelsPerUnit;   // output pixels per world unit
    Vec2 cameraCentre;
    float halfWidthPx, halfHeightPx;
    // The light on the renderer's sorting layer (the world renderer's layer tint), multiplied into its
    // colour; white when a screen draws it.
    Color tint = Color::White();

    // World point to SDL pixels (origin top-left, y down).
    Vec2 ToPixel(Vec2 world) const {
        return {(world.x - cameraCentre.x) * pixelsPerUnit + halfWidthPx,
                halfHeightPx - (world.y - cameraCentre.y) * pixelsPerUnit};
    }
};

class RendererBase : public Component {
  public:
    RendererBase() = default;
    RendererBase(const RendererBase& other);  // a copy is not registered
    RendererBase& operator=(const RendererBase&) = delete;

    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;

    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& name);
    // Index in the sorting-layer table; an unknown name logs once and sorts as "Default".
    int SortingLayerIndex() const;
    int orderInLayer() const { return order_; }
    void SetOrderInLayer(int order) { order_ = order; }
    // Creation order among the renderers of one world renderer.
    uint64_t Serial() const { return serial_; }

    // A screen draws this renderer in its own space (a figure shown on a canvas); the world renderer skips
    // it.
    // `moved` is set when the renderer's object moves, so the screen places it again.
    void SetDrawnByScreen(bool byScreen, std::weak_ptr<bool> moved = {}) {
        drawnByScreen_ = byScreen;
        if (moved.owner_before(screenMoved_) || screenMoved_.owner_before(moved))
            screenMoved_ = std::move(moved);
    }
    bool DrawnByScreen() const { return drawnByScreen_; }

    // A static renderer (a block) seldom moves: the world renderer finds it through the chunk of the world
    // it is in rather than testing it every frame. It may still move or change; it is placed again then.
    void SetStatic(bool isStatic);
    bool IsStatic() const { return static_; }

    // The world rectangle the renderer covers now; false when it has nothing to draw.
    virtual bool Bounds(WorldRect& out) = 0;
    virtual void Draw(const DrawContext& context) = 0;

  protected:
    Renderer2D* worldRenderer() const { return world_; }
    // Called when the bounds may have changed (a move, a new sprite or size).
    void BoundsChanged();
    void TellScreenMoved() const {
        if (auto moved = screenMoved_.lock()) *moved = true;
    }

  private:
    friend class Renderer2D;
    std::string sortingLayer_ = "Default";
    int order_ = 0;
    mutable int layerIndex_ = -1;
    mutable unsigned layerVersion_ = 0;
    Renderer2D* world_ = nullptr;
    size_t slot_ = 0;
    uint64_t serial_ = 0;
    bool drawnByScreen_ = false;
    bool static_ = false;
    bool staticQueued_ = false;  // waiting to be placed in a chunk
    int64_t chunk_ = 0;          // the chunk it is listed in, while placed
    bool placed_ = false;
    size_t chunkSlot_ = 0;
    std::weak_ptr<bool> screenMoved_;
};

}  // namespace fg
