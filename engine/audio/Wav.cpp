/*
 * Converts between SoundData and WAV files in memory, and changes a sound's pitch by resampling.
 * The encoders write a fixed header followed by the samples, while the decoder walks the chunks in
 * file order and returns as soon as it meets "data". What describes the samples therefore has to
 * come before them: the format is required, and a "fact" count is used only if it was already
 * seen. The ADPCM blocks themselves are packed and unpacked by the functions of ImaAdpcm.h.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/ImaAdpcm.h"

namespace fg {
namespace {

void Put16(std::string& out, uint32_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
uint32_t Get16(std::string_view b, size_t at) {
    // The casts to uint8_t come first because char may be signed, and a byte above 127 would
    // otherwise spread its sign over the upper bits.
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}
uint32_t Get32(std::string_view b, size_t at) {
    return Get16(b, at) | Get16(b, at + 2) << 16;
}

constexpr uint32_t kImaAdpcm = 0x11;

std::optional<SoundData> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::string EncodeWav(const SoundData& sound) {
    const uint32_t channels = uint32_t(sound.channels);
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, uint32_t(sound.sampleRate));
    // Bytes per second, then bytes per frame: 22050 Hz mono gives 44100 and 2.
    Put32(out, uint32_t(sound.sampleRate) * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : sound.samples) Put16(out, uint16_t(s));
    return out;
}

std::string EncodeWavImaAdpcm(const SoundData& sound, size_t blockAlign) {
    const std::string blocks =
        sound.channels == 1 ? EncodeImaAdpcm(sound.samples, blockAlign) : std::string();
    const uint32_t dataBytes = uint32_t(blocks.size());
    const uint32_t rate = uint32_t(sound.sampleRate);
    const uint32_t perBlock = uint32_t(ImaSamplesPerBlock(blockAlign));
    std::string out;
    out.reserve(60 + dataBytes);
    out += "RIFF";
    // "WAVE", the format chunk with its 8-byte header, the fact chunk, and the header of the data
    // chunk.
    Put32(out, 4 + 28 + 12 + 8 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 20);
    Put16(out, kImaAdpcm);
    Put16(out, 1);
    Put32(out, rate);
    // The average byte rate: 22050 Hz in blocks of 1024 bytes, 2041 samples each, gives 11062. The
    // product is taken in 64 bits because large blocks at high rates exceed 32.
    Put32(out, perBlock ? uint32_t(uint64_t(rate) * blockAlign / perBlock) : 0);
    Put16(out, uint32_t(blockAlign));
    Put16(out, 4);
    Put16(out, 2);  // extra bytes: samples per block
    Put16(out, perBlock);
    out += "fact";
    Put32(out, 4);
    // The true length, without the silence that pads the last block, so a decoder can cut it off.
    Put32(out, uint32_t(sound.samples.size()));
    out += "data";
    Put32(out, dataBytes);
    out += blocks;
    return out;
}

std::optional<SoundData> DecodeWav(std::string_view b, std::string* error) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return Fail(error, "not a RIFF WAVE file");
    SoundData sound;
    bool haveFormat = false;
    bool adpcm = false;
    size_t blockAlign = 0;
    // Without a count the limit is never reached, and the padding of the last block is returned as
    // sound.
    size_t frames = SIZE_MAX;  // ADPCM: from the "fact" chunk when there is one
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        size_t size = Get32(b, at + 4);
        size_t body = at + 8;
        // Compared by subtraction, which cannot wrap: the loop condition ensures that `body` is
        // within the file.
        if (size > b.size() - body) return Fail(error, "a chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return Fail(error, "short format chunk");
            const uint32_t format = Get16(b, body);
            if (format != 1 && format != kImaAdpcm) return Fail(error, "not PCM or IMA ADPCM");
            adpcm = format == kImaAdpcm;
            sound.channels = int(Get16(b, body + 2));
            sound.sampleRate = int(Get32(b, body + 4));
            blockAlign = Get16(b, body + 12);
            if (Get16(b, body + 14) != (adpcm ? 4u : 16u))
                return Fail(error, adpcm ? "not 4-bit" : "not 16-bit");
            if (sound.channels < 1 || sound.channels > 2) return Fail(error, "not mono or stereo");
            if (adpcm && sound.channels != 1) return Fail(error, "IMA ADPCM in stereo");
            // A block must at least hold its 4-byte header. This also keeps the block size from
            // being zero, which would stop the decoder from advancing.
            if (adpcm && ImaSamplesPerBlock(blockAlign) == 0) return Fail(error, "odd ADPCM block size");
            if (sound.sampleRate < 1000 || sound.sampleRate > 192000) return Fail(error, "odd sample rate");
            haveFormat = true;
        } else if (id == "fact" && size >= 4) {
            frames = Get32(b, body);
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "samples before the format");
            if (adpcm) {
                sound.samples = DecodeImaAdpcm(b.substr(body, size), blockAlign, frames);
                return sound;
            }
            size_t count = size / 2;
            // Drops an incomplete last frame: 7 stereo samples become 6.
            count -= count % size_t(sound.channels);
            sound.samples.resize(count);
            for (size_t i = 0; i < count; ++i) sound.samples[i] = int16_t(Get16(b, body + 2 * i));
            return sound;
        }
        // A chunk of 5 bytes is followed by one padding byte that its size does not count, so the
        // next starts 6 bytes on.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return Fail(error, haveFormat ? "no samples" : "no format chunk");
}

SoundData Resample(const SoundData& sound, double pitch) {
    SoundData out;
    out.sampleRate = sound.sampleRate;
    out.channels = sound.channels;
    const size_t frames = sound.Frames();
    // Written as a negation so that NaN is turned away too.
    if (frames == 0 || !(pitch > 0.0)) return out;
    // A very short sound at a high pitch still gives one frame: 3 frames at pitch 4 would
    // otherwise round down to none.
    const size_t outFrames = std::max<size_t>(1, size_t(double(frames) / pitch));
    const size_t ch = size_t(sound.channels);
    out.samples.resize(outFrames * ch);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = double(i) * pitch;
        // At pitch 1.5, output frame 1 reads position 1.5, halfway between input frames 1 and 2.
        // The clamps make the last frame its own neighbour, so nothing is read past the end.
        size_t i0 = std::min(frames - 1, size_t(at));
        size_t i1 = std::min(frames - 1, i0 + 1);
        double f = at - double(i0);
        for (size_t c = 0; c < ch; ++c) {
            double a = sound.samples[i0 * ch + c];
            double v = a + (double(sound.samples[i1 * ch + c]) - a) * f;
            // The value lies between two 16-bit samples, so it needs no clamp.
            out.samples[i * ch + c] = int16_t(std::lround(v));
        }
    }
    return out;
}

}  // namespace fg
