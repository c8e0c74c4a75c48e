// The sounds under assets/sounds: the generator's output byte for byte, each one loud enough where it
// should sound, never clipped and free of DC; music that a phone's speaker carries; a mix in which the
// common effects sit under the music; and every sound the game's table names present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/audio/Wav.h"
#include "game/audio/SoundSettings.h"
#include "game/audio/SoundTable.h"
#include "tests/game/content/ContentFiles.h"
#include "tools/content/SoundBook.h"
#include "tools/content/SoundReport.h"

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
        EXPECT_TRUE(EncodeSound(s) == AssetText("sounds/" + s.name + ".wav")) << s.name << ".wav";
    }
    EXPECT_EQ(generated, CommittedSounds()) << "assets/sounds holds other sounds than the generator makes";
}

// The committed files as the game reads them (music decoded from its ADPCM), with their figures.
struct Committed {
    std::string name;
    bool music;
    fg::SoundData pcm;
    SoundFigures figures;
};
const std::vector<Committed>& Files() {
    static const std::vector<Committed> files = [] {
        std::vector<Committed> out;
        for (const std::string& name : CommittedSounds()) {
            auto s = fg::DecodeWav(AssetText("sounds/" + name + ".wav"));
            if (!s) {
                ADD_FAILURE() << name << ".wav cannot be read";
                continue;
            }
            out.push_back({name, name.starts_with("music_"), *s, Measure(*s)});
        }
        return out;
    }();
    return files;
}

TEST(Sounds, EachSoundsAtOnceWithoutClippingOrOffsetAndEndsQuietly) {
    ASSERT_FALSE(Files().empty());
    for (const Committed& c : Files()) {
        SCOPED_TRACE(c.name);
        const fg::SoundData* s = &c.pcm;
        EXPECT_EQ(s->channels, 1);
        int peak = 0;
        for (int16_t v : s->samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_GT(peak, 16000) << "too quiet";
        EXPECT_LE(std::fabs(c.figures.dc), 0.005) << "a DC offset";
        const size_t rate = size_t(s->sampleRate);
        if (c.music) {
            EXPECT_EQ(s->sampleRate, kMusicRate);
            EXPECT_GE(s->Seconds(), 30.0);
            EXPECT_LE(s->Seconds(), 60.0);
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

const Committed& File(const std::string& name) {
    for (const Committed& c : Files())
        if (c.name == name) return c;
    static const Committed none{};
    ADD_FAILURE() << "no sound " << name;
    return none;
}

TEST(Sounds, MusicCarriesOnAPhonesSpeaker) {
    // A phone plays little under 500 Hz: the music keeps its melody and beat there.
    for (const char* name : {kMusicMenu, kMusicLevel, kMusicDay, kMusicNight}) {
        const SoundFigures& f = File(name).figures;
        EXPECT_LE(Db(f.rms) - Db(f.phoneRms), 6.0) << name << " is lost through a 500 Hz high-pass";
        EXPECT_LT(f.below400, 0.5) << name << " has most of its energy in the bass";
    }
    // The night is calmer than the day.
    const SoundFigures& day = File(kMusicDay).figures;
    const SoundFigures& night = File(kMusicNight).figures;
    EXPECT_LT(night.rms, day.rms);
}

// Cues heard over and over in play: none may stand out over the music.
bool Recurring(eSoundCue cue) {
    switch (cue) {
        case eSoundCue::Step:
        case eSoundCue::Jump:
        case eSoundCue::Land:
        case eSoundCue::Strike:
        case eSoundCue::Hit:
        case eSoundCue::Miss:
        case eSoundCue::BlockBreak:
        case eSoundCue::BlockPlace:
        case eSoundCue::PickUp:
        case eSoundCue::Coin:
        case eSoundCue::Eat:
        case eSoundCue::EnemyHit:
        case eSoundCue::AnimalCall:
        case eSoundCue::Click:
        case eSoundCue::WheelTick:
            return true;
        default:
            return false;
    }
}

TEST(Sounds, TheMixKeepsCommonEffectsUnderTheMusicAndFootstepsAudible) {
    // Levels as played with the default settings: an effect's loudest 100 ms at its table volume
    // against the RMS of the quietest loop it plays over (level, sandbox day and night).
    const SoundSettings defaults;
    double music = 1.0, musicPhone = 1.0;
    for (const char* name : {kMusicLevel, kMusicDay, kMusicNight}) {
        music = std::min(music, File(name).figures.rms * defaults.musicVolume);
        musicPhone = std::min(musicPhone, File(name).figures.phoneRms * defaults.musicVolume);
    }
    for (const SoundRow& row : SoundRows()) {
        const SoundFigures& f = File(row.sound).figures;
        const double gain = row.play.volume * defaults.effectsVolume;
        const double over = Db(f.loudest * gain) - Db(music);
        if (Recurring(row.cue)) {
            EXPECT_LE(over, 4.0) << row.sound << " stands out over the music";
        }
        EXPECT_GT(over, -12.0) << row.sound << " is lost under the music";
        EXPECT_LE(over, 10.0) << row.sound << " is far too loud";
    }
    // Footsteps, the most frequent sound of all, sit under the jump and still carry on a phone.
    const SoundRow* jumpRow = FindSound(eSoundCue::Jump);
    const double jump = File(jumpRow->sound).figures.loudest * jumpRow->play.volume * defaults.effectsVolume;
    for (const SoundRow& row : SoundRows()) {
        if (row.cue != eSoundCue::Step) continue;
        const SoundFigures& f = File(row.sound).figures;
        const double gain = row.play.volume * defaults.effectsVolume;
        EXPECT_LE(Db(f.rms) - Db(f.phoneRms), 3.0) << row.sound << " is in the bass";
        EXPECT_GT(Db(f.phoneRms * gain) - Db(musicPhone), -14.0) << row.sound << " is masked on a phone";
        EXPECT_LE(Db(f.loudest * gain), Db(jump)) << row.sound << " is louder than the jump";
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
