#pragma once
// IMA ADPCM, mono: four bits a sample in blocks that each start from an exact sample and step index
// (the WAVE format 0x11 layout). A quarter of the size of 16-bit samples; used for the music loops.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// Samples in one block of `blockAlign` bytes: the header's sample and two a byte after it.
constexpr size_t ImaSamplesPerBlock(size_t blockAlign) {
    return blockAlign < 4 ? 0 : (blockAlign - 4) * 2 + 1;
}

// Whole blocks; the last one padded with silence. The same bytes on every machine (integers only).
std::string EncodeImaAdpcm(const std::vector<int16_t>& samples, size_t blockAlign);
// The first `frames` samples of the blocks (all of them when the blocks hold fewer); a block cut short
// at the end of `data` gives what it has.
std::vector<int16_t> DecodeImaAdpcm(std::string_view data, size_t blockAlign, size_t frames);

}  // namespace fg
