#pragma once
// The game's application icon (desktop entry, launcher, package): the hero with a pickaxe on a grass
// block under the sky, drawn on a 16-pixel grid and scaled up pixel for pixel.
#include <vector>

#include "tools/content/Image.h"

namespace ferngrit::content {

// Sizes the desktop installs, in pixels.
inline constexpr int kIconSizes[] = {48, 128, 256};

// The icon at `size` pixels; `size` must be a multiple of 16 (an empty image otherwise).
Image DrawIcon(int size);

}  // namespace ferngrit::content
