/*
 * Links a component to the scene's Renderer2D: Awake registers it, OnDestroy removes it, and
 * world_ is set in between. Changes to how or where it is filed go back through that renderer. The
 * sorting layer is kept by name and turned into an index on demand.
 */
#include "engine/render/RendererBase.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SortingLayers.h"

namespace fg {

// The world pointer, slots, serial and cached layer keep their defaults, so the copy has to
// register for itself.
RendererBase::RendererBase(const RendererBase& other)
    : Component(other), sortingLayer_(other.sortingLayer_), order_(other.order_), static_(other.static_) {}

void RendererBase::Read(const FieldReader& r) {
    std::string layer = sortingLayer_;
    if (r.Get("sortingLayer", layer)) {
        if (SortingLayers::IndexOf(layer) < 0)
            r.Fail("sortingLayer", "unknown sorting layer; 'Default' is used");
        SetSortingLayer(layer);
    }
    r.Get("orderInLayer", order_);
}

void RendererBase::Awake() {
    if (scene() == nullptr) return;
    if (auto* r = scene()->Service<Renderer2D>()) r->Register(this);
}

void RendererBase::OnDestroy() {
    if (world_ != nullptr) world_->Unregister(this);
}

void RendererBase::SetStatic(bool isStatic) {
    if (static_ == isStatic) return;
    if (world_ != nullptr) {
        Renderer2D* w = world_;
        // Must come before the flag changes, because Unregister uses static_ to choose which list
        // to remove from.
        w->Unregister(this);
        static_ = isStatic;
        w->Register(this);
    } else {
        static_ = isStatic;
    }
}

void RendererBase::BoundsChanged() {
    if (static_ && world_ != nullptr) world_->Replace(this);
}

void RendererBase::SetSortingLayer(const std::string& name) {
    sortingLayer_ = name;
    // Table versions start at 1, so 0 forces a new lookup.
    layerVersion_ = 0;
}

int RendererBase::SortingLayerIndex() const {
    unsigned version = SortingLayers::Version();
    if (layerVersion_ != version) {
        layerVersion_ = version;
        layerIndex_ = SortingLayers::IndexOf(sortingLayer_);
        if (layerIndex_ < 0) {
            log::Error("{}: unknown sorting layer '{}' ('Default' is used)",
                       gameObject() ? gameObject()->name() : std::string("renderer"), sortingLayer_);
            // A table without "Default" falls back to its first layer.
            layerIndex_ = std::max(0, SortingLayers::IndexOf("Default"));
        }
    }
    return layerIndex_;
}

}  // namespace fg
