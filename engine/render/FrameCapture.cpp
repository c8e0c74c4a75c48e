/*
 * Copies a renderer's pixels back into memory as RGBA bytes for pixel queries and PNG files, and
 * holds one frame in last_ that SavePng can write instead of reading the target again.
 */
#include "engine/render/FrameCapture.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"

namespace fg {

bool FrameCapture::ReadPixels(SDL_Renderer* renderer, std::vector<uint8_t>& rgba, int& w, int& h) {
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        log::Error("cannot read the frame's pixels: {}", SDL_GetError());
        return false;
    }
    return true;
}

Color FrameCapture::PixelAt(SDL_Renderer* renderer, int x, int y) {
    uint8_t p[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    // A failed read is not logged here and looks the same to the caller as a clear pixel.
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) return Color::Clear();
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

void FrameCapture::Keep(SDL_Renderer* renderer) {
    if (keep_) ReadPixels(renderer, last_, lastW_, lastH_);
}

bool FrameCapture::SavePng(SDL_Renderer* renderer, const std::string& path, bool useKept) const {
    std::vector<uint8_t> current;
    const std::vector<uint8_t>* pixels = &last_;
    int w = lastW_, h = lastH_;
    // lastW_ and lastH_ describe last_ only, so reading the target instead also replaces w and h.
    if (!useKept || !keep_ || last_.empty()) {
        if (!ReadPixels(renderer, current, w, h)) return false;
        pixels = &current;
    }
    // The frame is opaque whatever the clear colour's alpha was.
    std::vector<uint8_t> opaque = *pixels;
    // Alpha is the fourth byte of each pixel: indices 3, 7, 11 and so on.
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    return PngWriter::Write(path, w, h, opaque.data());
}

}  // namespace fg
