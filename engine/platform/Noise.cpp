/*
 * Samples stb's 3D Perlin noise on the plane z = 0.
 */
#include "engine/platform/Noise.h"

#include <stb/stb_perlin.h>  // implemented in StbParts.cpp

#include <algorithm>

namespace fg {

float Perlin01(float x, float y) {
    const float v = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    // A v of -0.5 becomes 0.25; the clamp cuts any overshoot.
    return std::clamp((v + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace fg
