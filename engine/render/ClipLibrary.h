#pragma once
// Parsed animation clips by asset name, read once from the asset store's text assets
// (assets/text/anim/<figure>/anim_<figure>_<clip>.json; engine/render/README.md). Animators find it as a
// scene service.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/AnimationClip.h"

namespace fg {

class AssetStore;
class Scene;

class ClipLibrary {
  public:
    // With a scene, registers itself as its ClipLibrary service. `assets` may be null (code-made clips only).
    explicit ClipLibrary(AssetStore* assets, Scene* scene = nullptr);
    ~ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip of that asset; null (logged once per name) when it is missing or broken.
    std::shared_ptr<const AnimationClip> Get(const std::string& assetName);
    // A clip made in code, under an asset name.
    void Add(const std::string& assetName, std::shared_ptr<const AnimationClip> clip);

  private:
    AssetStore* assets_;
    Scene* scene_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_set<std::string> failed_;
};

}  // namespace fg
