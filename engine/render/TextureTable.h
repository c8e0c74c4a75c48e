#pragma once
// The textures of one renderer by index: made from PNG bytes, RGBA pixels or a surface, freed (the index
// goes to a later texture), and made again after the renderer lost them. Textures made from PNG bytes or
// RGBA pixels keep a copy of their pixels for inspection; offscreen, every texture keeps one, with the
// runs of texels that are not clear, for the software blits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace fg {

class TextureTable {
  public:
    struct Pixels {
        std::vector<uint32_t> argb;  // rows of 0xAARRGGBB, top row first
        int w = 0;
        bool known = false;    // kept for inspection (atlases); offscreen, every texture keeps its pixels
        blit::TexelRuns runs;  // offscreen: where the texels are not clear
    };

    // `keepAll`: every texture keeps its pixels and runs (an offscreen target).
    TextureTable(SDL_Renderer* renderer, bool keepAll) : renderer_(renderer), keepAll_(keepAll) {}
    ~TextureTable();
    TextureTable(const TextureTable&) = delete;
    TextureTable& operator=(const TextureTable&) = delete;

    // Each returns an index, or -1 on failure (logged).
    int Load(const std::string& pngBytes, const std::string& name);
    int FromRgba(int w, int h, const uint8_t* rgba, const std::string& name);
    // Takes a copy of the surface's pixels.
    int FromSurface(SDL_Surface* surface, const std::string& name);
    void Destroy(int texture);

    // Null for an index that holds no texture.
    SDL_Texture* Get(int texture) const {
        if (texture < 0 || texture >= static_cast<int>(textures_.size())) return nullptr;
        return textures_[static_cast<size_t>(texture)];
    }
    // The kept pixels of a texture that Get finds.
    const Pixels& PixelsOf(int texture) const { return pixels_[static_cast<size_t>(texture)]; }
    bool Size(int texture, int& w, int& h) const;
    size_t LiveCount() const { return textures_.size() - freeSlots_.size(); }

    // Makes every texture whose pixels are kept again under the same index; returns how many could not be.
    int Restore();
    // Overwrites every texture's pixels, as a lost GPU context leaves them.
    void SimulateContextLoss();

  private:
    int Create(SDL_Surface* surface, const std::string& name, bool keepPixels);
    int Add(SDL_Texture* tex, std::vector<uint32_t> pixels, int w, bool inspectable);

    SDL_Renderer* renderer_;
    bool keepAll_;
    std::vector<SDL_Texture*> textures_;
    std::vector<Pixels> pixels_;
    std::vector<int> freeSlots_;
};

}  // namespace fg
