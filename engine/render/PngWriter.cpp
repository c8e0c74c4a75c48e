/*
 * Hands packed RGBA rows, w * 4 bytes apart with no padding, to stb, which either passes the PNG
 * to a callback that gathers it in a string or writes it to a path.
 */
#include "engine/render/PngWriter.h"

#include <stb/stb_image_write.h>

#include "engine/platform/Log.h"

namespace fg {

std::string PngWriter::Encode(int w, int h, const uint8_t* rgba) {
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // The checks come first, so stb is not called with an empty size.
    if (w <= 0 || h <= 0 || rgba == nullptr ||
        stbi_write_png_to_func(append, &out, w, h, 4, rgba, w * 4) == 0)
        return {};
    return out;
}

bool PngWriter::Write(const std::string& path, int w, int h, const uint8_t* rgba) {
    if (stbi_write_png(path.c_str(), w, h, 4, rgba, w * 4) == 0) {
        log::Error("screenshot: cannot write '{}'", path);
        return false;
    }
    return true;
}

}  // namespace fg
