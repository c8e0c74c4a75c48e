// The sounds under assets/sounds: the generator's output byte for byte, each one loud enough where it
// should sound and never clipped, and every sound the game's table names present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/audio/Wav.h"
#include "game/audio/SoundTable.h"
#include "tests/game/content/ContentFiles.h"
#include "tools/content/SoundBook.h"

namespace ferngrit::content::testing {
namespace {

std::set<std::string> CommittedSounds() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(AssetDir() + "/sounds"))
        if (entry.path().extension() == ".wav") names.insert(entry.path().stem().string());
    return names;
}

// Root mean square of samples [from, to) as a share of full scale.
double Rms(const fg::SoundData& s, size_t from, size_t to) {
    to = std::min(to, s.samples.size());
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

const std::vector<GeneratedSound>& Generated() {
    static const std::vector<GeneratedSound> sounds = MakeAllSounds();
    return sounds;
}

TEST(Sounds, RegeneratingGivesTheCommittedBytes) {
    // A change to the synthesis must come with new files (build the target "sounds").
    std::set<std::string> generated;
    for (const GeneratedSound& s : Generated()) {
        generated.insert(s.name);
        EXPECT_TRUE(fg::EncodeWav(s.pcm) == AssetText("sounds/" + s.name + ".wav")) << s.name << ".wav";
    }
    EXPECT_EQ(generated, CommittedSounds()) << "assets/sounds holds other sounds than the generator makes";
}

TEST(Sounds, EachSoundsAtOnceWithoutClippingAndEndsQuietly) {
    for (const GeneratedSound& g : Generated()) {
        SCOPED_TRACE(g.name);
        auto s = fg::DecodeWav(AssetText("sounds/" + g.name + ".wav"));
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->channels, 1);
        int peak = 0;
        for (int16_t v : s->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_GT(peak, 16000) << "too quiet";
        const size_t rate = size_t(s->sampleRate);
        if (g.music) {
            EXPECT_EQ(s->sampleRate, kMusicRate);
            EXPECT_GE(s->Seconds(), 4.0);
            EXPECT_LE(s->Seconds(), 12.0);
            // No silent stretch anywhere in a loop: every half second carries sound.
            for (size_t at = 0; at + rate / 2 <= s->samples.size(); at += rate / 2)
                EXPECT_GT(Rms(*s, at, at + rate / 2), 0.02) << "quiet at " << double(at) / rate << " s";
            // The loop point is no louder a jump than the loop makes anywhere else (no click).
            int steepest = 0;
            for (size_t i = 1; i < s->samples.size(); ++i)
                steepest = std::max(steepest, std::abs(int(s->samples[i]) - s->samples[i - 1]));
            EXPECT_LE(std::abs(int(s->samples.front()) - s->samples.back()), steepest);
        } else {
            EXPECT_EQ(s->sampleRate, kSoundRate);
            EXPECT_GE(s->Seconds(), 0.03);
            EXPECT_LE(s->Seconds(), 2.0);
            // A game sound starts with its action: its first 20 ms are heard.
            EXPECT_GT(Rms(*s, 0, rate / 50), 0.02) << "a late start";
            // And it has died away by its end (no cut-off click).
            size_t tail = std::max<size_t>(1, s->samples.size() / 50);
            EXPECT_LT(Rms(*s, s->samples.size() - tail, s->samples.size()), 0.05) << "cut off";
        }
    }
}

TEST(Sounds, EverySoundTheGameAsksForIsCommitted) {
    std::set<std::string> committed = CommittedSounds();
    for (const SoundRow& row : SoundRows())
        EXPECT_TRUE(committed.count(row.sound)) << row.sound << " (cue " << int(row.cue) << ")";
    for (const char* music : {kMusicMenu, kMusicLevel, kMusicDay, kMusicNight})
        EXPECT_TRUE(committed.count(music)) << music;
}

}  // namespace
}  // namespace ferngrit::content::testing
