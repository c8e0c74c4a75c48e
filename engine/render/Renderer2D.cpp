#include "engine/render/Renderer2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/time/FrameLoop.h"

namespace fg {

Renderer2D::Renderer2D(Scene& scene, Graphics* graphics, FrameLoop* loop)
    : scene_(scene), graphics_(graphics), loop_(loop) {
    scene_.SetService<Renderer2D>(this);
    if (loop_) hook_ = loop_->Add(Phase::Draw, [this](const FrameTime&) { Draw(); });
}

Renderer2D::~Renderer2D() {
    if (loop_) loop_->Remove(hook_);
    for (RendererBase* r : renderers_) r->world_ = nullptr;
    if (scene_.Service<Renderer2D>() == this) scene_.SetService<Renderer2D>(nullptr);
}

void Renderer2D::Register(RendererBase* r) {
    if (r->world_ == this) return;
    if (r->world_ != nullptr) r->world_->Unregister(r);
    r->world_ = this;
    r->slot_ = renderers_.size();
    r->serial_ = nextSerial_++;
    renderers_.push_back(r);
}

void Renderer2D::Unregister(RendererBase* r) {
    if (r->world_ != this) return;
    size_t slot = r->slot_;
    if (slot < renderers_.size() && renderers_[slot] == r) {
        renderers_[slot] = renderers_.back();
        renderers_[slot]->slot_ = slot;
        renderers_.pop_back();
    }
    r->world_ = nullptr;
}

void Renderer2D::Draw() {
    stats_ = {};
    stats_.registered = static_cast<int>(renderers_.size());
    if (graphics_ == nullptr) return;
    if (camera_ != nullptr) camera_->SetOutputSize(graphics_->Width(), graphics_->Height());
    if (clear_) graphics_->Clear(camera_ ? camera_->background : Color::Black());
    if (camera_ == nullptr || !camera_->IsActiveAndEnabled()) return;

    WorldRect view = camera_->ViewRect();
    visible_.clear();
    for (RendererBase* r : renderers_) {
        if (!r->IsActiveAndEnabled() || r->DrawnByScreen()) continue;
        WorldRect bounds;
        if (!r->Bounds(bounds)) continue;
        ++stats_.active;
        if (!bounds.Overlaps(view)) continue;
        uint64_t layer = static_cast<uint32_t>(r->SortingLayerIndex());
        uint64_t order =
            static_cast<uint32_t>(r->orderInLayer()) ^ 0x80000000u;  // signed order, unsigned key
        visible_.push_back({(layer << 32) | order, r->serial_, r});
    }
    std::sort(visible_.begin(), visible_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });
    stats_.drawn = static_cast<int>(visible_.size());

    float ppu = camera_->PixelsPerUnit();
    // The view moves in whole pixels, so still sprites keep their pixel places as it pans.
    Vec2 centre = camera_->Centre();
    centre = {std::round(centre.x * ppu) / ppu, std::round(centre.y * ppu) / ppu};
    DrawContext context{
        *graphics_, camera_, ppu, centre, camera_->OutputWidth() * 0.5f, camera_->OutputHeight() * 0.5f};
    for (const Item& item : visible_) item.renderer->Draw(context);
}

}  // namespace fg
