/*
 * Loads each named clip on first request and remembers both outcomes, so a clip is parsed once and
 * a failed name is not tried or logged again.
 */
#include "engine/render/ClipLibrary.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace fg {

ClipLibrary::ClipLibrary(AssetStore* assets, Scene* scene) : assets_(assets), scene_(scene) {
    if (scene_) scene_->SetService<ClipLibrary>(this);
}

ClipLibrary::~ClipLibrary() {
    // A library made later for the same scene may have taken the slot, and then it is left in
    // place.
    if (scene_ && scene_->Service<ClipLibrary>() == this) scene_->SetService<ClipLibrary>(nullptr);
}

std::shared_ptr<const AnimationClip> ClipLibrary::Get(const std::string& assetName) {
    if (auto it = clips_.find(assetName); it != clips_.end()) return it->second;
    if (failed_.count(assetName)) return nullptr;
    std::shared_ptr<const AnimationClip> clip;
    if (assets_ == nullptr) {
        log::Error("animation clip '{}' not found (no asset store)", assetName);
    } else if (auto text = assets_->Text(assetName)) {
        clip = AnimationClip::Parse(*text,
                                    assets_->PathOf(AssetStore::Kind::Text, assetName).value_or(assetName));
    }
    if (!clip) {
        failed_.insert(assetName);
        return nullptr;
    }
    clips_[assetName] = clip;
    return clip;
}

void ClipLibrary::Add(const std::string& assetName, std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Forgets an earlier failure, so a name is not in both tables at once.
    failed_.erase(assetName);
    clips_[assetName] = std::move(clip);
}

}  // namespace fg
