#pragma once
// Reads the kept pixels of a texture table back to tell what a sprite's rectangle holds: opaque
// throughout, one colour (a fill), rows of one colour each (bands), or 9-slice pieces of one colour.
#include "engine/render/TextureTable.h"

namespace fg {

struct Sprite;

class SpriteInspector {
  public:
    explicit SpriteInspector(const TextureTable& textures) : textures_(textures) {}

    // Every pixel of the rectangle has full alpha (known for textures made from PNG bytes or RGBA pixels).
    bool RegionOpaque(int texture, int x, int y, int w, int h) const;
    // Sets the sprite's `opaque`, `solid`, `solidSlices` and `rowArgb` from its texture's pixels.
    void Inspect(Sprite& sprite) const;

  private:
    const TextureTable& textures_;
};

}  // namespace fg
