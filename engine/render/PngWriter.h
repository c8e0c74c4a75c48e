#pragma once
// PNG files from RGBA rows (top row first).
#include <cstdint>
#include <string>

namespace fg {

class PngWriter {
  public:
    // The file's bytes; empty on failure.
    static std::string Encode(int w, int h, const uint8_t* rgba);
    // False, with an error line, when the file cannot be written.
    static bool Write(const std::string& path, int w, int h, const uint8_t* rgba);
};

}  // namespace fg
