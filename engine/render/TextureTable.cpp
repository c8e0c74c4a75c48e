/*
 * Holds a renderer's textures by index, each beside an optional copy of its pixels. Decoded
 * images, raw RGBA and ready surfaces all pass through Create, which converts them to one format
 * and uploads them, and then Add, which picks the index. textures_ and pixels_ grow together, and
 * a freed slot holds a null texture until Add reuses it. After a renderer reset, Restore uploads
 * the kept copies into the same slots, so indexes held elsewhere stay valid.
 */
#include "engine/render/TextureTable.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/Log.h"

namespace fg {

// The renderer must still exist here: SDL destroys a renderer's textures along with it, and their
// handles are dead afterwards.
TextureTable::~TextureTable() {
    for (SDL_Texture* t : textures_)
        if (t) SDL_DestroyTexture(t);
}

int TextureTable::Add(SDL_Texture* tex, std::vector<uint32_t> pixels, int w, bool inspectable) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    Pixels kept{std::move(pixels), w, inspectable && w > 0, {}};
    // The height is not passed in but follows from the size: 12 texels at w 4 are 3 rows.
    if (keepAll_ && w > 0)
        kept.runs = blit::FindRuns(kept.argb.data(), w, static_cast<int>(kept.argb.size()) / w);
    // The slot freed last is reused first, so an index kept after Destroy may come to name a
    // different texture.
    if (!freeSlots_.empty()) {
        int slot = freeSlots_.back();
        freeSlots_.pop_back();
        textures_[static_cast<size_t>(slot)] = tex;
        pixels_[static_cast<size_t>(slot)] = std::move(kept);
        return slot;
    }
    textures_.push_back(tex);
    pixels_.push_back(std::move(kept));
    return static_cast<int>(textures_.size()) - 1;
}

int TextureTable::FromSurface(SDL_Surface* surface, const std::string& name) {
    return Create(surface, name, false);
}

// The caller keeps ownership of the surface; the work is done on a converted copy, which is freed
// on each path out.
int TextureTable::Create(SDL_Surface* surface, const std::string& name, bool keepPixels) {
    if (surface == nullptr) {
        log::Error("texture '{}': no pixels", name);
        return -1;
    }
    // One pixel format for every texture: the software blitters are fastest between equal formats.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb == nullptr) {
        log::Error("texture '{}': cannot convert pixels: {}", name, SDL_GetError());
        return -1;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
    if (tex == nullptr || SDL_UpdateTexture(tex, nullptr, argb->pixels, argb->pitch) != 0) {
        log::Error("texture '{}': cannot create: {}", name, SDL_GetError());
        if (tex) SDL_DestroyTexture(tex);
        SDL_FreeSurface(argb);
        return -1;
    }
    // The pixels tell which sprite rectangles may be copied without blending or drawn as fills (atlases are
    // small); offscreen, blended copies are drawn from them, so every texture keeps them there.
    const bool inspectable = keepPixels;
    std::vector<uint32_t> pixels;
    // Stays 0 when no pixels are kept, which Restore takes as the sign that it cannot rebuild the
    // texture.
    int w = 0;
    if (keepPixels || keepAll_) {
        w = argb->w;
        pixels.resize(static_cast<size_t>(argb->w) * argb->h);
        // Copied row by row because a surface's pitch may exceed its width, while the kept rows
        // are packed: at w 3 and pitch 16, row 1 starts at byte 16 but at texel 3 of the copy.
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                y * argb->pitch);
            std::copy(row, row + argb->w, pixels.begin() + static_cast<ptrdiff_t>(y) * argb->w);
        }
    }
    SDL_FreeSurface(argb);
    return Add(tex, std::move(pixels), w, inspectable);
}

int TextureTable::Load(const std::string& pngBytes, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromConstMem(pngBytes.data(), static_cast<int>(pngBytes.size()));
    // The 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        log::Error("texture '{}': not a readable image: {}", name, IMG_GetError());
        return -1;
    }
    int id = Create(surface, name, true);
    SDL_FreeSurface(surface);
    return id;
}

int TextureTable::FromRgba(int w, int h, const uint8_t* rgba, const std::string& name) {
    if (w <= 0 || h <= 0 || rgba == nullptr) {
        log::Error("texture '{}': bad size {}x{}", name, w, h);
        return -1;
    }
    // The surface borrows the caller's bytes, and Create only reads them. If it is null, Create
    // logs that and returns -1.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    int id = Create(surface, name, true);
    if (surface) SDL_FreeSurface(surface);
    return id;
}

void TextureTable::Destroy(int texture) {
    SDL_Texture* tex = Get(texture);
    // This also stops a second Destroy of one index, which would list the slot as free twice and
    // hand it to two textures.
    if (tex == nullptr) return;
    SDL_DestroyTexture(tex);
    textures_[static_cast<size_t>(texture)] = nullptr;
    pixels_[static_cast<size_t>(texture)] = {};
    freeSlots_.push_back(texture);
}

bool TextureTable::Size(int texture, int& w, int& h) const {
    SDL_Texture* tex = Get(texture);
    return tex != nullptr && SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) == 0;
}

int TextureTable::Restore() {
    int lost = 0;
    for (size_t i = 0; i < textures_.size(); ++i) {
        SDL_Texture* old = textures_[i];
        if (old == nullptr) continue;
        const Pixels& p = pixels_[i];
        // Without kept pixels the old handle stays in its slot, so the index remains taken until
        // its owner destroys it.
        if (p.w <= 0 || p.argb.empty()) {
            ++lost;
            continue;
        }
        int h = static_cast<int>(p.argb.size() / static_cast<size_t>(p.w));
        SDL_Texture* tex =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, h);
        if (tex == nullptr || SDL_UpdateTexture(tex, nullptr, p.argb.data(), p.w * 4) != 0) {
            log::Error("texture {}: cannot make it again after a renderer reset: {}", i, SDL_GetError());
            if (tex) SDL_DestroyTexture(tex);
            ++lost;
            continue;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        // The old texture goes only once its replacement is filled, so a failure above never
        // leaves a live index empty.
        SDL_DestroyTexture(old);
        textures_[i] = tex;
    }
    log::Info("renderer reset: {} textures made again, {} to be drawn anew",
              LiveCount() - static_cast<size_t>(lost), lost);
    return lost;
}

void TextureTable::SimulateContextLoss() {
    for (SDL_Texture* tex : textures_) {
        int w = 0, h = 0;
        if (tex == nullptr || SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) continue;
        // Opaque magenta, easy to spot on screen. The kept copies are not touched, so Restore can
        // bring the pictures back.
        std::vector<uint32_t> garbage(static_cast<size_t>(w) * h, 0xFFFF00FFu);
        SDL_UpdateTexture(tex, nullptr, garbage.data(), w * 4);
    }
}

}  // namespace fg
