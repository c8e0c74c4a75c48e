// The stb implementations the platform layer uses, compiled once here: Perlin noise (Noise.cpp) and PNG
// writing (Graphics.cpp, and the content tools).
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
