#pragma once
// Every sprite of the game by name: the atlases under art/ (art/<sheet>.json + its image), read once through
// the asset store. Sprite names are global across sheets; a sheet keeps its atlas order.
//
// Atlas JSON (engine/render/README.md):
//   { "image": "<sheet>.png", "pixelsPerUnit": 32,
//     "sprites": [ { "name": "block_0", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, r, t, b] } ]
//     }
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/render/Sprite.h"

namespace fg {

class Graphics;

class SpriteStore : public SpriteSource {
  public:
    // Without graphics (headless runs that do not draw) sprites keep their rectangles but no texture.
    explicit SpriteStore(Graphics* graphics) : graphics_(graphics) {}

    // Reads every atlas the store indexes under art/. Returns the number of sheets read.
    int LoadAll(AssetStore& assets);
    // One atlas from its JSON text and image bytes; false (logged) when the JSON is unusable.
    bool LoadSheet(const std::string& sheet, const std::string& atlasJson, const std::string& imageBytes);
    // A sheet made in code on a texture that already exists (tests, generated art).
    void AddSheet(const std::string& sheet, const std::vector<Sprite>& sprites);

    const Sprite* FindSprite(const std::string& name) override;
    std::vector<const Sprite*> FindSheet(const std::string& name) override;
    size_t SpriteCount() const { return byName_.size(); }

  private:
    void Add(const std::string& sheet, Sprite sprite, const std::string& where, bool package = false);

    Graphics* graphics_;
    std::deque<Sprite> sprites_;  // stable addresses
    std::unordered_map<std::string, const Sprite*> byName_;
    std::unordered_map<std::string, std::vector<const Sprite*>> sheets_;
};

}  // namespace fg
