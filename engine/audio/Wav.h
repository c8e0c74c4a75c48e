#pragma once
// WAV, the one sound format of the assets: 16-bit PCM (mono or stereo, any rate; samples interleaved)
// for effects, and mono IMA ADPCM, a quarter of the size, for the music loops.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

struct SoundData {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<int16_t> samples;  // frames * channels, interleaved

    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
};

// The RIFF file: a 44-byte header and the samples, little-endian on every machine.
std::string EncodeWav(const SoundData& sound);
// Mono IMA ADPCM (format 0x11) in blocks of `blockAlign` bytes, with the sample count in a "fact" chunk;
// empty samples for a stereo sound.
std::string EncodeWavImaAdpcm(const SoundData& sound, size_t blockAlign = 1024);
// Reads 16-bit PCM or mono IMA ADPCM WAV (other chunks are skipped); nothing for any other file, with the
// reason in `error`.
std::optional<SoundData> DecodeWav(std::string_view bytes, std::string* error = nullptr);

// The sound played `pitch` times faster (and so higher and shorter), by linear interpolation.
SoundData Resample(const SoundData& sound, double pitch);

}  // namespace fg
