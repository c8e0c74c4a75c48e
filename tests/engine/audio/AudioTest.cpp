// The mixer's rules over a recording sink (no device): voice caps, pitch spread, cross-fades, volumes,
// and silence while the app is away or an ad shows. Then the real SDL_mixer sink on the dummy driver.
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/audio/Audio.h"
#include "engine/audio/MixerSink.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace {

// A tone of `frames` samples at 22050 Hz.
fg::SoundData Tone(size_t frames) {
    // Makes a sawtooth that repeats every 50 samples and runs from -10000 to 9600, well within 16
    // bits; at 22050 Hz that is 441 Hz.
    fg::SoundData s;
    s.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) s.samples[i] = int16_t((i % 50) * 400 - 10000);
    return s;
}

// Gives each test a fresh mixer over sounds in memory. Tests act through audio and read the effect
// from sink, which records every start as a voice and keeps it in the list after it stops.
class AudioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto files = std::make_unique<fg::MemorySource>();
        // 2205 samples last 0.1 s and 4410 last 0.2 s, while the loops last one second each.
        files->Put("sounds/blip.wav", fg::EncodeWav(Tone(2205)));
        files->Put("sounds/boom.wav", fg::EncodeWav(Tone(4410)));
        files->Put("sounds/day.wav", fg::EncodeWav(Tone(22050)));
        files->Put("sounds/night.wav", fg::EncodeWav(Tone(22050)));
        files->Put("sounds/dawn.wav", fg::EncodeWav(Tone(22050)));
        files->Put("sounds/broken.wav", "RIFF....WAVEjunk");
        assets = std::make_unique<fg::AssetStore>(std::move(files), registry);
        auto recording = std::make_unique<fg::RecordingSink>();
        // Taken before the move below, which empties recording. Audio owns the sink, so this
        // pointer is good only as long as audio lives.
        sink = recording.get();
        audio = std::make_unique<fg::Audio>(assets.get(), std::move(recording), 7);
    }
    float VolumeOf(int voice) const { return sink->VoiceAt(voice)->volume; }
    // The voice of the latest start of `name`.
    int LastVoice(const std::string& name) const {
        // Voices are listed in order of their start and a voice's number is its index, so walking
        // back finds the latest first. The result is -1 if the name never started.
        for (int v = int(sink->Voices().size()) - 1; v >= 0; --v)
            if (sink->Voices()[size_t(v)].name == name) return v;
        return -1;
    }

    // Members are destroyed in reverse order: audio goes before the store it points to, and the
    // store before its registry. Keep this order.
    fg::ComponentRegistry registry;
    std::unique_ptr<fg::AssetStore> assets;
    fg::RecordingSink* sink = nullptr;
    std::unique_ptr<fg::Audio> audio;
};

TEST_F(AudioFixture, AnEffectPastItsVoiceCapStopsItsOldestVoice) {
    // The values are volume, pitch spread and voice cap.
    fg::EffectParams capped{1.0f, 0.0f, 2};
    EXPECT_TRUE(audio->PlayEffect("blip", capped));
    EXPECT_TRUE(audio->PlayEffect("blip", capped));
    EXPECT_TRUE(audio->PlayEffect("blip", capped));
    EXPECT_EQ(sink->Started("blip"), 3);
    // Voices 0 and 1 fill the cap of two; the third start stops voice 0 and leaves 1 and 2.
    EXPECT_EQ(sink->PlayingCount("blip"), 2);
    EXPECT_FALSE(sink->Playing(0)) << "the oldest gave way";
    EXPECT_TRUE(sink->Playing(2));
    // Another effect has a cap of its own.
    EXPECT_TRUE(audio->PlayEffect("boom", capped));
    EXPECT_EQ(sink->PlayingCount("blip"), 2);
    // A voice that ran out frees its place without stopping another.
    sink->Finish(1);
    // With voice 1 finished only voice 2 still counts, so the new one fits under the cap and voice
    // 2 plays on.
    EXPECT_TRUE(audio->PlayEffect("blip", capped));
    EXPECT_TRUE(sink->Playing(2));
    EXPECT_EQ(sink->PlayingCount("blip"), 2);
}

TEST_F(AudioFixture, PitchSpreadStaysInItsRangeAndSharesFewCopies) {
    // The cap lies above the 60 starts, so it plays no part here.
    fg::EffectParams spread{1.0f, 0.1f, 100};
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(audio->PlayEffect("blip", spread));
    double shortest = 1e9, longest = 0;
    for (const auto& v : sink->Voices()) {
        shortest = std::min(shortest, v.seconds);
        longest = std::max(longest, v.seconds);
    }
    // 0.1 s played 0.9 .. 1.1 times as fast.
    EXPECT_GE(shortest, 0.1 / 1.1 - 0.001);
    EXPECT_LE(longest, 0.1 / 0.9 + 0.001);
    EXPECT_LT(shortest, longest) << "no spread at all";
    // Pitches come in steps, each resampled once.
    EXPECT_LE(sink->Loads(), 8);
}

TEST_F(AudioFixture, VolumesMultiplyAndMuteSilencesEverything) {
    // The order is master, effects, music, mute.
    audio->SetVolumes({0.5f, 0.8f, 0.6f, false});
    audio->PlayEffect("blip", {0.5f, 0.0f, 4});
    // Master 0.5 times effects 0.8 times the effect's own 0.5 gives 0.2. The music below leaves
    // out the effects volume: 0.5 times 0.6 is 0.3.
    EXPECT_FLOAT_EQ(VolumeOf(LastVoice("blip")), 0.5f * 0.8f * 0.5f);
    audio->PlayMusic("day", 0.0f);
    int day = LastVoice("day");
    EXPECT_FLOAT_EQ(VolumeOf(day), 0.5f * 0.6f);

    audio->PlayEffect("boom");
    audio->SetVolumes({0.5f, 0.8f, 0.6f, true});
    EXPECT_FALSE(sink->Playing(LastVoice("boom"))) << "muting stops the effects that sound";
    EXPECT_FALSE(audio->PlayEffect("blip"));
    EXPECT_TRUE(sink->Playing(day)) << "the music goes on silently";
    EXPECT_FLOAT_EQ(VolumeOf(day), 0.0f);
    audio->SetVolumes({0.5f, 0.8f, 0.6f, false});
    // The same voice gets its volume back, so unmuting does not start the loop afresh.
    EXPECT_FLOAT_EQ(VolumeOf(day), 0.5f * 0.6f);
    // Effects at volume 0 never start.
    audio->SetVolumes({1.0f, 0.0f, 1.0f, false});
    EXPECT_FALSE(audio->PlayEffect("blip"));
}

TEST_F(AudioFixture, MusicCrossFadesAndComesBackFromWhereItWas) {
    audio->PlayMusic("day", 0.0f);
    int day = LastVoice("day");
    EXPECT_FLOAT_EQ(VolumeOf(day), 1.0f);
    audio->PlayMusic("day", 2.0f);
    EXPECT_EQ(sink->Started("day"), 1) << "the same loop again changes nothing";

    audio->PlayMusic("night", 2.0f);
    int night = LastVoice("night");
    // A loop that fades in starts silent; its volume moves only with Update.
    EXPECT_FLOAT_EQ(VolumeOf(night), 0.0f);
    audio->Update(1.0f);
    // The fade is linear: one second of two puts both loops at half.
    EXPECT_NEAR(VolumeOf(day), 0.5f, 1e-4);
    EXPECT_NEAR(VolumeOf(night), 0.5f, 1e-4);
    EXPECT_EQ(audio->CurrentMusic(), "night");

    // Back to day halfway: the fading loop turns round instead of starting again.
    audio->PlayMusic("day", 2.0f);
    EXPECT_EQ(sink->Started("day"), 1);
    // Day climbs from 0.5 and night falls from 0.5. One second of a two-second fade moves each by
    // 0.5, so both arrive together.
    audio->Update(1.0f);
    EXPECT_NEAR(VolumeOf(day), 1.0f, 1e-4);
    EXPECT_FALSE(sink->Playing(night)) << "a loop that has faded out stops";

    audio->PlayMusic("", 1.0f);
    // Runs past the end of the one-second fade, after which the voice must have stopped and not
    // just be silent.
    audio->Update(1.5f);
    EXPECT_FALSE(sink->Playing(day));
}

TEST_F(AudioFixture, OnlyTheLastTwoLoopsStayLoadedAndAnOlderOneIsReadAgain) {
    audio->PlayMusic("day", 0.0f);
    audio->PlayMusic("night", 2.0f);
    audio->Update(1.0f);
    EXPECT_EQ(sink->Resident("day"), 1) << "a loop fading out stays";
    // A third loop while the day still fades: the day is stopped and freed, the night fades on.
    audio->PlayMusic("dawn", 2.0f);
    // Day was still audible at half volume, yet it has to go: the two places belong to the new
    // loop and the one just before it.
    EXPECT_EQ(sink->Resident("day"), 0);
    EXPECT_EQ(sink->PlayingCount("day"), 0);
    EXPECT_EQ(sink->Resident("night"), 1);
    EXPECT_EQ(sink->PlayingCount("night"), 1);
    audio->Update(2.5f);
    EXPECT_NEAR(VolumeOf(LastVoice("dawn")), 1.0f, 1e-4);

    // Night again is still loaded and comes back without a new load; day is read again.
    const int loads = sink->Loads();
    // Night and dawn are the loaded pair now, so this needs no read. Day then takes the place of
    // dawn, since night is the loop it follows.
    audio->PlayMusic("night", 1.0f);
    EXPECT_EQ(sink->Loads(), loads);
    audio->PlayMusic("day", 1.0f);
    EXPECT_EQ(sink->Loads(), loads + 1);
    EXPECT_EQ(sink->Resident("dawn"), 0);
    audio->Update(1.5f);
    EXPECT_NEAR(VolumeOf(LastVoice("day")), 1.0f, 1e-4);
    EXPECT_EQ(sink->PlayingCount("day"), 1);
    // Effects are never freed.
    EXPECT_TRUE(audio->PlayEffect("blip"));
    EXPECT_EQ(sink->Resident("blip"), 1);
}

TEST_F(AudioFixture, ALoopReadAheadWaitsForTheFadeAndThenStartsWithoutALoad) {
    audio->PlayMusic("day", 0.0f);
    audio->PlayMusic("night", 2.0f);
    // During the fade both places hold loops that sound, so reading a third would cut one off.
    EXPECT_FALSE(audio->PreloadMusic("dawn")) << "not while a cross-fade runs";
    EXPECT_EQ(sink->Resident("dawn"), 0);
    // Runs past the two-second fade, so day has stopped and its place can be taken.
    audio->Update(2.5f);
    EXPECT_TRUE(audio->PreloadMusic("dawn"));
    EXPECT_EQ(sink->Resident("dawn"), 1);
    EXPECT_EQ(sink->Resident("day"), 0) << "it takes the older loop's place";
    EXPECT_EQ(sink->PlayingCount("night"), 1) << "the loop playing plays on";
    const int loads = sink->Loads();
    // Asking again for a loop that is already loaded succeeds without a second read.
    EXPECT_TRUE(audio->PreloadMusic("dawn"));
    audio->PlayMusic("dawn", 1.0f);
    EXPECT_EQ(sink->Loads(), loads);
    EXPECT_EQ(sink->PlayingCount("dawn"), 1);
    // Night is the loop fading out now, so it keeps its place.
    EXPECT_EQ(sink->Resident("night"), 1);
}

TEST_F(AudioFixture, AppPauseAndAdsHoldEverythingAndTheGamesPauseQuietsTheMusic) {
    audio->PlayMusic("day", 0.0f);
    int day = LastVoice("day");
    audio->SetAppPaused(true);
    EXPECT_TRUE(sink->Paused());
    EXPECT_FALSE(audio->PlayEffect("blip"));
    audio->SetAdShowing(true);
    audio->SetAppPaused(false);
    // The app's pause and the ad are separate reasons to hold, and sound resumes only when both
    // are gone. A single shared flag would have been cleared here.
    EXPECT_TRUE(sink->Paused()) << "the ad still covers the app";
    // A change of music is accepted while held, but its fade waits: the five seconds below do not
    // move it.
    audio->PlayMusic("night", 1.0f);
    audio->Update(5.0f);
    EXPECT_FLOAT_EQ(VolumeOf(day), 1.0f) << "fades hold while paused";
    audio->SetAdShowing(false);
    EXPECT_FALSE(sink->Paused());
    EXPECT_TRUE(audio->PlayEffect("blip"));
    // Time counts again, so one second completes the fade and night stands at full volume.
    audio->Update(1.0f);

    int night = LastVoice("night");
    audio->SetQuiet(true);
    // The lower volume applies at once, without a fade or an Update.
    EXPECT_FLOAT_EQ(VolumeOf(night), fg::Audio::kQuietMusic);
    EXPECT_TRUE(audio->PlayEffect("boom")) << "the pause screen's clicks are heard";
    audio->SetQuiet(false);
    EXPECT_FLOAT_EQ(VolumeOf(night), 1.0f);
}

TEST_F(AudioFixture, AMissingOrBrokenSoundLogsOnceAndPlaysNothing) {
    fg::log::Capture capture;
    EXPECT_FALSE(audio->PlayEffect("nothing"));
    EXPECT_FALSE(audio->PlayEffect("nothing"));
    EXPECT_FALSE(audio->PlayEffect("broken"));
    audio->PlayMusic("nothing");
    // Four failed requests give two errors: "nothing" is reported once, even when asked for later
    // as music, and "broken" adds the other.
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.HasError("sounds/nothing.wav"));
    EXPECT_TRUE(sink->Voices().empty());
}

TEST(AudioWithoutDevice, EverythingIsAcceptedAndNothingPlays) {
    // There is neither a store nor a sink. The calls below without an expectation pass by not
    // crashing.
    fg::Audio audio(nullptr, nullptr);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_FALSE(audio.PlayEffect("blip"));
    audio.PlayMusic("day");
    audio.SetAppPaused(true);
    audio.Update(1.0f);
    audio.SetVolumes({0.5f, 0.5f, 0.5f, true});
}

TEST(Wav, ReadsWhatItWritesAndRefusesWhatItCannotPlay) {
    fg::SoundData s = Tone(1000);
    // Differs from the 22050 Hz of Tone, so the check below shows that the rate is read from the
    // header and not assumed.
    s.sampleRate = 16000;
    auto back = fg::DecodeWav(fg::EncodeWav(s));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->sampleRate, 16000);
    EXPECT_EQ(back->samples, s.samples);

    // An odd-sized chunk before the samples is skipped with its pad byte.
    std::string wav = fg::EncodeWav(s);
    // The chunk is its name, a four-byte little-endian size of 3, three bytes and one pad byte, 12
    // bytes in all. The pad is not counted in the size.
    std::string extra = std::string("LIST") + char(3) + '\0' + '\0' + '\0' + "abc" + '\0';
    // The RIFF header takes 12 bytes and the format chunk 24, so the sample chunk starts at 36.
    // The total size in the header is left as it was and is now 12 too small.
    wav.insert(36, extra);
    back = fg::DecodeWav(wav);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->samples, s.samples);

    std::string eightBit = fg::EncodeWav(s);
    // Byte 34 is the low byte of the bits per sample, so 16 becomes 8.
    eightBit[34] = 8;
    // Leaves 16 bytes after the 44-byte header, 8 samples, while the chunk still announces 2000
    // bytes.
    std::string truncated = fg::EncodeWav(s).substr(0, 60);
    struct Case {
        const char* what;
        std::string bytes;
    } bad[] = {{"empty", ""},
               {"not RIFF", "RIFX" + fg::EncodeWav(s).substr(4)},
               {"8-bit", eightBit},
               {"cut short", truncated}};
    for (const Case& c : bad) {
        std::string why;
        EXPECT_FALSE(fg::DecodeWav(c.bytes, &why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// The real device path, on SDL's dummy driver (plays into nothing at the device's pace).
TEST(MixerSink, PlaysStopsAndPausesOnTheDummyDriver) {
    std::string why;
    auto sink = fg::MixerSink::Open("dummy", &why);
    // A machine whose SDL lacks the dummy driver skips the test rather than failing it.
    if (!sink) GTEST_SKIP() << "no dummy audio driver: " << why;
    int handle = sink->Load("tone", Tone(22050));
    ASSERT_GE(handle, 0);
    int music = sink->Play(handle, 0.5f, true);
    int effect = sink->Play(handle, 0.5f, false);
    ASSERT_GE(music, 0);
    ASSERT_GE(effect, 0);
    EXPECT_TRUE(sink->Playing(music));
    EXPECT_TRUE(sink->Playing(effect));
    // Only two looping voices exist; effects never take them.
    EXPECT_GE(sink->Play(handle, 0.5f, true), 0);
    // music holds one looping voice and the start just above took the other, so a third is refused
    // with -1.
    EXPECT_EQ(sink->Play(handle, 0.5f, true), -1);
    sink->SetPaused(true);
    int held = sink->Play(handle, 0.5f, false);
    // A voice started while paused counts as playing although it makes no sound yet.
    EXPECT_TRUE(sink->Playing(held));
    sink->SetPaused(false);
    sink->Stop(effect);
    EXPECT_FALSE(sink->Playing(effect));
    EXPECT_TRUE(sink->Playing(music));
    // Load never gave out the handle 99, so it is refused like a freed one.
    EXPECT_EQ(sink->Play(99, 1.0f, false), -1);
    // A freed sound stops where it plays and cannot be started; its handle is not given out again.
    sink->Unload(handle);
    EXPECT_FALSE(sink->Playing(music));
    EXPECT_EQ(sink->Play(handle, 0.5f, false), -1);
    // Freeing the same handle twice has to be harmless.
    sink->Unload(handle);
    // The larger number shows that the old handle is not reused, even under the same name, so a
    // stale handle cannot start another sound.
    EXPECT_GT(sink->Load("tone", Tone(100)), handle);
}

}  // namespace
