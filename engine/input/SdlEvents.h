#pragma once
// SDL's events as Input's changes: fingers, mouse, wheel, keys, pads, typed text, window focus and the
// system's app notices. SDL positions are top-left with y down; Input's are bottom-left with y up.
#include "engine/core/Vec2.h"

union SDL_Event;

namespace fg {

class Input;

class SdlEvents {
  public:
    // True when the event was an input or app event that was used.
    static bool Feed(Input& input, const SDL_Event& event);

  private:
    // A window position in output pixels from the bottom-left (scaled when the window is high-DPI).
    static Vec2 FromSdl(const Input& input, float x, float y);
};

}  // namespace fg
