// Music is stored as IMA ADPCM: what is written reads back close to the samples, at their length, and
// files the game cannot play are refused with a reason.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/ImaAdpcm.h"
#include "engine/audio/Wav.h"

namespace {

// A rising tone with a jump in loudness, as music has, `frames` long at 32 kHz.
fg::SoundData Sweep(size_t frames) {
    fg::SoundData s;
    s.sampleRate = 32000;
    s.samples.resize(frames);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        double hz = 200.0 + 3000.0 * double(i) / double(frames);
        phase += hz / 32000.0;
        double amp = i < frames / 2 ? 4000.0 : 24000.0;
        s.samples[i] = int16_t(std::lround(amp * std::sin(6.283185307179586 * phase)));
    }
    return s;
}

double SignalToNoiseDb(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double signal = 0, noise = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        signal += double(a[i]) * a[i];
        noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    }
    return 10.0 * std::log10(signal / std::max(noise, 1.0));
}

TEST(ImaAdpcm, ReadsBackCloseAtItsLengthWhateverTheBlockSize) {
    // Lengths that end inside a block, on a block's last sample and on a block's first.
    for (size_t blockAlign : {256u, 1024u})
        for (size_t frames : {size_t(1), size_t(5000), 4 * fg::ImaSamplesPerBlock(blockAlign),
                              4 * fg::ImaSamplesPerBlock(blockAlign) + 1}) {
            SCOPED_TRACE(testing::Message() << "block " << blockAlign << ", " << frames << " frames");
            fg::SoundData s = Sweep(frames);
            std::string wav = fg::EncodeWavImaAdpcm(s, blockAlign);
            const size_t perBlock = fg::ImaSamplesPerBlock(blockAlign);
            EXPECT_LE(wav.size(), 60 + (frames + perBlock - 1) / perBlock * blockAlign) << "whole blocks";
            auto back = fg::DecodeWav(wav);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->sampleRate, 32000);
            EXPECT_EQ(back->channels, 1);
            ASSERT_EQ(back->samples.size(), frames);
            EXPECT_EQ(back->samples[0], s.samples[0]) << "a block starts from its exact sample";
            if (frames > 1000) {
                EXPECT_LT(wav.size(), frames * 2 / 3) << "about a quarter of 16-bit samples";
                // Four bits follow a sweep to 3.2 kHz some 25 dB above their noise.
                EXPECT_GT(SignalToNoiseDb(s.samples, back->samples), 22.0);
            }
        }
}

TEST(ImaAdpcm, RefusesWhatItCannotPlayAndReadsWhatACutFileHolds) {
    fg::SoundData s = Sweep(6000);
    const std::string wav = fg::EncodeWavImaAdpcm(s, 512);
    // The format chunk sits at 20: tag, channels, rate, bytes a second, block size (32), bits (34).
    std::string stereo = wav, badBlock = wav, threeBit = wav;
    stereo[22] = 2;
    badBlock[32] = 2;
    badBlock[33] = 0;
    threeBit[34] = 3;
    for (const auto& [what, bytes] :
         {std::pair{"stereo", stereo}, {"a block smaller than its header", badBlock}, {"3-bit", threeBit}}) {
        std::string why;
        EXPECT_FALSE(fg::DecodeWav(bytes, &why).has_value()) << what;
        EXPECT_FALSE(why.empty()) << what;
    }
    // A file cut short in its samples: each data chunk declares more than is there, and is refused;
    // the blocks alone, cut mid-block, give the samples they hold.
    std::string why;
    EXPECT_FALSE(fg::DecodeWav(wav.substr(0, wav.size() - 100), &why).has_value());
    const std::string blocks = fg::EncodeImaAdpcm(s.samples, 512);
    std::vector<int16_t> part = fg::DecodeImaAdpcm(std::string_view(blocks).substr(0, 512 + 10), 512, 6000);
    EXPECT_EQ(part.size(), fg::ImaSamplesPerBlock(512) + 1 + 2 * 6);
}

}  // namespace
