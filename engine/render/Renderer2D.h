#pragma once
// The world renderer, a scene service: every renderer registers with it when it wakes. Each frame (the
// frame loop's Draw phase, or Draw() by hand) it clears to the camera's background and draws the active
// renderers that overlap the camera's view, sorted by (sorting layer, order in layer, creation order).
// It does not present: screens are drawn over the world before the frame is shown.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RendererBase.h"

namespace fg {

class Camera;
class FrameLoop;
class Graphics;
class Scene;

class Renderer2D {
  public:
    struct Stats {
        int registered = 0;  // renderers known
        int active = 0;      // active and enabled, with something to draw
        int drawn = 0;       // of those, inside the view
    };

    // Registers itself as the scene's Renderer2D service; with a loop, draws in its Draw phase. `graphics`
    // may be null (nothing is drawn, cameras still convert points).
    Renderer2D(Scene& scene, Graphics* graphics, FrameLoop* loop = nullptr);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    void SetCamera(Camera* camera) { camera_ = camera; }
    Camera* GetCamera() const { return camera_; }
    Graphics* graphics() const { return graphics_; }
    // Clears the target before drawing (on by default).
    void SetClearEnabled(bool clear) { clear_ = clear; }
    // A colour every renderer on a sorting layer is multiplied by (the light of the hour); white by default.
    void SetLayerTint(int layer, Color tint);
    Color LayerTint(int layer) const;

    void Draw();
    const Stats& LastFrame() const { return stats_; }
    size_t RendererCount() const { return renderers_.size() + staticCount_; }

    void Register(RendererBase* r);
    void Unregister(RendererBase* r);
    // A static renderer's bounds may have changed: it is placed again before the next draw.
    void Replace(RendererBase* r);

  private:
    std::vector<Color> layerTints_;
    struct Item {
        uint64_t key;
        uint64_t serial;
        RendererBase* renderer;
    };

    Scene& scene_;
    Graphics* graphics_;
    FrameLoop* loop_;
    int hook_ = 0;
    Camera* camera_ = nullptr;
    bool clear_ = true;
    void PlaceQueued();
    void Unplace(RendererBase* r);
    void Consider(RendererBase* r, const WorldRect& view);

    // Static renderers live in square chunks of the world by the corner of their bounds; a view finds
    // them through the chunks it overlaps, widened by the largest static renderer.
    static constexpr float kChunk = 8.0f;
    std::unordered_map<int64_t, std::vector<RendererBase*>> chunks_;
    std::vector<RendererBase*> staticQueue_;
    Vec2 staticExtent_;
    size_t staticCount_ = 0;
    std::vector<RendererBase*> renderers_;  // the others, tested every frame
    std::vector<Item> visible_;
    uint64_t nextSerial_ = 1;
    Stats stats_;
};

}  // namespace fg
