#pragma once
// Reads a renderer's target back: single pixels, the whole frame, and a copy of each frame kept before a
// window presents it (a presented window's back buffer is undefined), for screenshots.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

struct SDL_Renderer;

namespace fg {

class FrameCapture {
  public:
    // The current target as RGBA rows, top row first.
    static bool ReadPixels(SDL_Renderer* renderer, std::vector<uint8_t>& rgba, int& w, int& h);
    static Color PixelAt(SDL_Renderer* renderer, int x, int y);

    void SetKeepLastFrame(bool keep) { keep_ = keep; }
    bool KeepsLastFrame() const { return keep_; }
    // Copies the current target, when frames are kept.
    void Keep(SDL_Renderer* renderer);
    // Writes the kept frame (or, with `useKept` false or none kept, the current target) as an opaque PNG.
    bool SavePng(SDL_Renderer* renderer, const std::string& path, bool useKept) const;

  private:
    bool keep_ = true;
    std::vector<uint8_t> last_;
    int lastW_ = 0, lastH_ = 0;
};

}  // namespace fg
