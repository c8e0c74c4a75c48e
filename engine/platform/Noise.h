#pragma once
// Smooth 2D noise for terrain and the like.

namespace fg {

// 2D Perlin noise mapped to [0, 1]: about 0.04 .. 1, exactly 0.5 at whole-number coordinates, continuous,
// repeating every 256 units on each axis.
float Perlin01(float x, float y);

}  // namespace fg
