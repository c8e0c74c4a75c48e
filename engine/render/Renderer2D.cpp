/*
 * Keeps the scene's renderers in two stores and draws them sorted. Those not marked static sit in
 * a flat list that is tested on every drawn frame; static ones wait in a queue, then go into a
 * hash map of square chunks by the minimum corner of their bounds. Draw() empties the queue into
 * the chunks, collects what overlaps the camera's view, sorts it and passes one context from
 * renderer to renderer. Each renderer stores its own index in the list that holds it, so code that
 * moves an entry must update that index.
 */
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
    // The hook captures this object, so it must leave the loop before the object goes.
    if (loop_) loop_->Remove(hook_);
    for (RendererBase* r : renderers_) r->world_ = nullptr;
    for (RendererBase* r : staticQueue_) r->world_ = nullptr;
    for (auto& [key, list] : chunks_)
        for (RendererBase* r : list) r->world_ = nullptr;
    // Another Renderer2D may have taken over the service since; it is left in place.
    if (scene_.Service<Renderer2D>() == this) scene_.SetService<Renderer2D>(nullptr);
}

namespace {

// Packs cx into the high half and cy into the low half. The mask stops a negative cy from
// spreading its sign bits over cx: cell (1, -1) gives 0x1FFFFFFFF.
int64_t CellKey(int64_t cx, int64_t cy) {
    return static_cast<int64_t>((static_cast<uint64_t>(cx) << 32) ^
                                (static_cast<uint64_t>(cy) & 0xFFFFFFFFu));
}

// Rounds down rather than towards zero, so x = -0.5 with size 8 falls in cell -1 and not in cell 0
// with the positive side.
int64_t ChunkKey(float x, float y, float size) {
    return CellKey(static_cast<int64_t>(std::floor(x / size)), static_cast<int64_t>(std::floor(y / size)));
}

}  // namespace

void Renderer2D::Register(RendererBase* r) {
    if (r->world_ == this) return;
    if (r->world_ != nullptr) r->world_->Unregister(r);
    r->world_ = this;
    // A renderer that registers again gets a new serial, so it then sorts after its equals.
    r->serial_ = nextSerial_++;
    if (r->static_) {
        ++staticCount_;
        r->placed_ = false;
        r->staticQueued_ = true;
        r->chunkSlot_ = staticQueue_.size();
        staticQueue_.push_back(r);
        return;
    }
    r->slot_ = renderers_.size();
    renderers_.push_back(r);
}

// Removes by moving the last entry into the gap, which takes constant time; the lists lose their
// order, but Draw() sorts anyway. chunkSlot_ indexes the queue while staticQueued_ is set and the
// chunk's list while placed_ is set, so the flags decide which one is searched.
void Renderer2D::Unplace(RendererBase* r) {
    if (r->staticQueued_) {
        size_t slot = r->chunkSlot_;
        if (slot < staticQueue_.size() && staticQueue_[slot] == r) {
            staticQueue_[slot] = staticQueue_.back();
            staticQueue_[slot]->chunkSlot_ = slot;
            staticQueue_.pop_back();
        }
        r->staticQueued_ = false;
    } else if (r->placed_) {
        auto it = chunks_.find(r->chunk_);
        if (it != chunks_.end()) {
            auto& list = it->second;
            size_t slot = r->chunkSlot_;
            if (slot < list.size() && list[slot] == r) {
                list[slot] = list.back();
                list[slot]->chunkSlot_ = slot;
                list.pop_back();
            }
            if (list.empty()) chunks_.erase(it);
        }
        r->placed_ = false;
    }
}

void Renderer2D::Unregister(RendererBase* r) {
    if (r->world_ != this) return;
    if (r->static_) {
        Unplace(r);
        --staticCount_;
        r->world_ = nullptr;
        return;
    }
    size_t slot = r->slot_;
    if (slot < renderers_.size() && renderers_[slot] == r) {
        renderers_[slot] = renderers_.back();
        renderers_[slot]->slot_ = slot;
        renderers_.pop_back();
    }
    r->world_ = nullptr;
}

void Renderer2D::Replace(RendererBase* r) {
    // One already queued needs nothing more: its bounds are read when the queue is emptied, so
    // several moves before a draw cost one placement.
    if (r->world_ != this || !r->static_ || r->staticQueued_) return;
    Unplace(r);
    r->staticQueued_ = true;
    r->chunkSlot_ = staticQueue_.size();
    staticQueue_.push_back(r);
}

void Renderer2D::PlaceQueued() {
    for (RendererBase* r : staticQueue_) {
        r->staticQueued_ = false;
        WorldRect b;
        Vec2 corner;
        if (r->Bounds(b)) {
            corner = {b.xMin, b.yMin};
            // The extent only grows, even after the largest renderer leaves; a value too large
            // merely makes Draw() look at more chunks.
            staticExtent_ = {std::max(staticExtent_.x, b.Width()), std::max(staticExtent_.y, b.Height())};
        } else if (GameObject* o = r->gameObject()) {
            corner = o->Position();  // nothing to draw yet; a new sprite places it again
        }
        r->chunk_ = ChunkKey(corner.x, corner.y, kChunk);
        auto& list = chunks_[r->chunk_];
        r->chunkSlot_ = list.size();
        list.push_back(r);
        r->placed_ = true;
    }
    staticQueue_.clear();
}

void Renderer2D::Consider(RendererBase* r, const WorldRect& view) {
    if (!r->IsActiveAndEnabled() || r->DrawnByScreen()) return;
    WorldRect bounds;
    if (!r->Bounds(bounds)) return;
    ++stats_.active;
    if (!bounds.Overlaps(view)) return;
    uint64_t layer = static_cast<uint32_t>(r->SortingLayerIndex());
    // Flipping the top bit puts negative orders first: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000.
    uint64_t order = static_cast<uint32_t>(r->orderInLayer()) ^ 0x80000000u;  // signed order, unsigned key
    visible_.push_back({(layer << 32) | order, r->serial_, r});
}

void Renderer2D::SetLayerTint(int layer, Color tint) {
    if (layer < 0) return;
    if (static_cast<size_t>(layer) >= layerTints_.size()) layerTints_.resize(static_cast<size_t>(layer) + 1);
    layerTints_[static_cast<size_t>(layer)] = tint;
}

Color Renderer2D::LayerTint(int layer) const {
    return layer >= 0 && static_cast<size_t>(layer) < layerTints_.size()
               ? layerTints_[static_cast<size_t>(layer)]
               : Color::White();
}

void Renderer2D::Draw() {
    stats_ = {};
    stats_.registered = static_cast<int>(renderers_.size() + staticCount_);
    if (graphics_ == nullptr) return;
    if (camera_ != nullptr) camera_->SetOutputSize(graphics_->Width(), graphics_->Height());
    if (clear_) graphics_->Clear(camera_ ? camera_->background : Color::Black());
    if (camera_ == nullptr || !camera_->IsActiveAndEnabled()) return;

    WorldRect view = camera_->ViewRect();
    visible_.clear();
    for (RendererBase* r : renderers_) Consider(r, view);
    // Must run before the chunk range is worked out: queued renderers are in no chunk yet, and
    // placing them can raise staticExtent_.
    PlaceQueued();
    if (!chunks_.empty()) {
        // A renderer is listed only under its minimum corner, so the search starts one extent
        // earlier. With xMin 17 and extent 3, floor(14 / 8) = 1 reaches a block spanning 15 to 18,
        // which is listed in chunk 1 although 17 lies in chunk 2.
        const int64_t x0 = static_cast<int64_t>(std::floor((view.xMin - staticExtent_.x) / kChunk));
        const int64_t x1 = static_cast<int64_t>(std::floor(view.xMax / kChunk));
        const int64_t y0 = static_cast<int64_t>(std::floor((view.yMin - staticExtent_.y) / kChunk));
        const int64_t y1 = static_cast<int64_t>(std::floor(view.yMax / kChunk));
        // Takes the cheaper walk: a view over 6 by 4 cells needs 24 lookups, so with 20 chunks the
        // map itself is walked. Consider() tests the view either way.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(chunks_.size())) {
            for (auto& [key, list] : chunks_)  // a view wider than the world: every chunk
                for (RendererBase* r : list) Consider(r, view);
        } else {
            for (int64_t cx = x0; cx <= x1; ++cx)
                for (int64_t cy = y0; cy <= y1; ++cy)
                    if (auto it = chunks_.find(CellKey(cx, cy)); it != chunks_.end())
                        for (RendererBase* r : it->second) Consider(r, view);
        }
    }
    // The serial breaks ties because std::sort does not keep the order of equal keys, and
    // overlapping sprites could otherwise swap places between frames.
    std::sort(visible_.begin(), visible_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });
    stats_.drawn = static_cast<int>(visible_.size());

    float ppu = camera_->PixelsPerUnit();
    // The view moves in whole pixels, so still sprites keep their pixel places as it pans.
    Vec2 centre = camera_->Centre();
    // At 32 pixels per unit, a centre of 1.01 is 32.32 pixels, rounds to 32 and becomes 1.0.
    centre = {std::round(centre.x * ppu) / ppu, std::round(centre.y * ppu) / ppu};
    DrawContext context{
        *graphics_, camera_, ppu, centre, camera_->OutputWidth() * 0.5f, camera_->OutputHeight() * 0.5f};
    for (const Item& item : visible_) {
        context.tint = layerTints_.empty() ? Color::White() : LayerTint(item.renderer->SortingLayerIndex());
        item.renderer->Draw(context);
    }
}

}  // namespace fg
