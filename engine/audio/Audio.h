#pragma once
// The game's sound: one-shot effects and one music loop, over a sink (the SDL_mixer device or, with no
// device, nothing). Game code reaches it as a scene service: `scene()->Service<fg::Audio>()`.
//
// Loudness of a voice = its own volume x effects or music volume x master volume (0 when muted).
// Effects have their own volume, a random pitch spread and a cap on the voices of one effect playing at
// once (the oldest gives way). Music changes cross-fade. Everything holds while the app is in the
// background or an ad covers it; while the game is paused the music plays quietly.
// Fades run on real time, so they go on while the game's time is stopped. Music loops are long: only the
// last two played stay loaded (a sandbox's day and night), an older one is read again when it comes back.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/SoundStore.h"
#include "engine/platform/Random.h"

namespace fg {

class AssetStore;
class AudioSink;

struct AudioVolumes {
    float master = 1.0f;
    float effects = 1.0f;
    float music = 1.0f;
    bool mute = false;
};

struct EffectParams {
    float volume = 1.0f;
    float pitchSpread = 0.0f;  // pitch drawn from 1 - spread .. 1 + spread
    int maxVoices = 4;         // voices of this effect at once
};

class Audio {
  public:
    // Music plays at this share of its volume while the game is paused.
    static constexpr float kQuietMusic = 0.35f;
    // Music loops kept loaded.
    static constexpr size_t kLoopsKept = 2;

    // Without a sink nothing plays, and nothing is read.
    Audio(const AssetStore* assets, std::unique_ptr<AudioSink> sink, uint64_t seed = 1);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Plays an effect once; false when it did not start (no device, muted, paused, missing, no voice).
    bool PlayEffect(const std::string& name, const EffectParams& params = {});
    // Fades to `name` looping (empty: to silence) over `fadeSeconds`; the same loop again changes nothing.
    void PlayMusic(const std::string& name, float fadeSeconds = 1.5f, float volume = 1.0f);
    const std::string& CurrentMusic() const { return musicName_; }
    // Reads a loop ahead of its turn (it counts as one of the loops kept, just older than the one
    // playing). Waits while a cross-fade runs: false until it is loaded.
    bool PreloadMusic(const std::string& name);

    void SetVolumes(const AudioVolumes& volumes);
    const AudioVolumes& Volumes() const { return volumes_; }

    // The app went to the background / came back.
    void SetAppPaused(bool paused);
    // An ad covers the app.
    void SetAdShowing(bool showing);
    // The game is paused (its time stopped): music plays quietly.
    void SetQuiet(bool quiet);
    bool Paused() const { return appPaused_ || adShowing_; }

    // Advances fades by real seconds.
    void Update(float realSeconds);

    // False when sound goes nowhere (no device).
    bool HasDevice() const { return sink_ != nullptr; }
    // Replaces the sink (tests record what is played); playing voices are dropped.
    void SetSink(std::unique_ptr<AudioSink> sink);
    AudioSink* Sink() { return sink_.get(); }
    SoundStore& Store() { return *store_; }

  private:
    struct MusicVoice {
        std::string name;
        int voice = -1;
        float volume = 1.0f;  // the loop's own volume
        float gain = 0.0f;    // fade position 0..1
        float target = 0.0f;
        float rate = 1.0f;  // gain per second
    };
    float MusicLevel(const MusicVoice& m) const;
    void ApplyMusicVolumes();
    void ApplyPause();
    // `name` is the latest loop played: the oldest beyond kLoopsKept is freed.
    void KeepLoaded(const std::string& name);
    void FreeOldLoops();

    const AssetStore* assets_;
    std::unique_ptr<AudioSink> sink_;
    std::unique_ptr<SoundStore> store_;
    Random random_;  // its own, so that sound never shifts the game's random sequence
    AudioVolumes volumes_;
    std::map<std::string, std::deque<int>, std::less<>> effectVoices_;
    std::deque<MusicVoice> music_;  // the newest last; older ones fade out
    std::string musicName_;
    std::deque<std::string> recentMusic_;  // loops loaded, the latest played last
    bool appPaused_ = false;
    bool adShowing_ = false;
    bool quiet_ = false;
};

}  // namespace fg
