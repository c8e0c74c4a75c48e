/*
 * Plays short effects and cross-fades looping music through a replaceable sink. Effects are
 * started and then tracked by voice number to enforce a cap per name. Music changes set a target
 * and a rate for each loop; regular Update calls move the gains and drop loops that reach silence.
 * A short list of recent names decides which loops stay loaded, and a loop in music_ is also in
 * that list, so freeing a name stops its voice too.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSink.h"

namespace fg {

Audio::Audio(const AssetStore* assets, std::unique_ptr<AudioSink> sink, uint64_t seed)
    : assets_(assets),
      sink_(std::move(sink)),
      store_(std::make_unique<SoundStore>(assets, sink_.get())),
      random_(seed) {}

// Defined here because the header only forward-declares AudioSink. Members go in reverse order, so
// the store is destroyed before the sink it points to.
Audio::~Audio() = default;

// Voice numbers belong to the old sink, so all tracking is dropped. The old store is replaced
// while its sink still exists, and musicName_ is cleared because PlayMusic would otherwise take
// the restart for a repeat.
void Audio::SetSink(std::unique_ptr<AudioSink> sink) {
    std::string music = musicName_;
    music_.clear();
    musicName_.clear();
    recentMusic_.clear();
    effectVoices_.clear();
    store_ = std::make_unique<SoundStore>(assets_, sink.get());
    sink_ = std::move(sink);
    ApplyPause();
    if (!music.empty()) PlayMusic(music, 0.0f);
}

bool Audio::PlayEffect(const std::string& name, const EffectParams& params) {
    if (!sink_ || volumes_.mute || Paused()) return false;
    float level = params.volume * volumes_.effects * volumes_.master;
    if (level <= 0.0f) return false;
    double pitch = 1.0;
    if (params.pitchSpread > 0.0f) {
        // The limit keeps pitch within 0.5 to 1.5; a spread of 0.1 draws from 0.9 to 1.1.
        float spread = std::min(params.pitchSpread, 0.5f);
        pitch = random_.Range(1.0f - spread, 1.0f + spread);
    }
    int handle = store_->Handle(name, pitch);
    if (handle < 0) return false;

    std::deque<int>& voices = effectVoices_[name];
    // Finished voices are dropped first, so the cap counts sounding ones. With a cap of 4 and 4
    // sounding, the oldest stops and the new one makes 4 again.
    std::erase_if(voices, [&](int v) { return !sink_->Playing(v); });
    const size_t cap = size_t(std::max(1, params.maxVoices));
    while (voices.size() >= cap) {
        sink_->Stop(voices.front());
        voices.pop_front();
    }
    int voice = sink_->Play(handle, std::min(level, 1.0f), false);
    if (voice < 0) return false;
    voices.push_back(voice);
    return true;
}

// Sends the other loops towards silence and brings this one up. A loop caught at gain 0.4 with a 2
// second fade has rate 0.5 and is back at full gain after 1.2 seconds.
void Audio::PlayMusic(const std::string& name, float fadeSeconds, float volume) {
    if (name == musicName_) return;
    musicName_ = name;
    const bool instant = fadeSeconds <= 0.0f;
    const float rate = instant ? 1.0f : 1.0f / fadeSeconds;
    MusicVoice* back = nullptr;  // a loop of this name still fading out comes back from where it is
    for (MusicVoice& m : music_) {
        m.target = 0.0f;
        m.rate = rate;
        if (!name.empty() && m.name == name) back = &m;
    }
    // Cannot invalidate back: a loop still in music_ is already in recentMusic_, so its name just
    // moves to the end and nothing is freed.
    if (!name.empty()) KeepLoaded(name);
    if (back != nullptr) {
        back->target = 1.0f;
        back->volume = volume;
    } else if (!name.empty() && sink_) {
        int handle = store_->Handle(name);
        if (handle >= 0) {
            // The oldest fading loop makes room: two loops are heard at most.
            while (music_.size() >= 2) {
                sink_->Stop(music_.front().voice);
                music_.pop_front();
            }
            MusicVoice m{name, -1, volume, instant ? 1.0f : 0.0f, 1.0f, rate};
            m.voice = sink_->Play(handle, MusicLevel(m), true);
            if (m.voice >= 0) music_.push_back(m);
        }
    }
    if (instant) {
        for (MusicVoice& m : music_) m.gain = m.target;
        // A zero step moves no gain but removes the loops just set to 0, which also works while
        // paused.
        Update(0.0f);
    }
    ApplyMusicVolumes();
}

bool Audio::PreloadMusic(const std::string& name) {
    if (!sink_ || name.empty()) return false;
    if (std::find(recentMusic_.begin(), recentMusic_.end(), name) != recentMusic_.end()) return true;
    // During a cross-fade, making room could cut off the loop that is fading out.
    if (music_.size() > 1) return false;
    // Goes just before the latest played: with day, night kept and night playing, preloading dawn
    // gives dawn, night and frees day.
    recentMusic_.insert(recentMusic_.empty() ? recentMusic_.end() : recentMusic_.end() - 1, name);
    FreeOldLoops();
    return store_->Handle(name) >= 0;
}

void Audio::KeepLoaded(const std::string& name) {
    std::erase(recentMusic_, name);
    recentMusic_.push_back(name);
    FreeOldLoops();
}

void Audio::FreeOldLoops() {
    while (recentMusic_.size() > kLoopsKept) {
        // A copy, because pop_front destroys the original. The voice is stopped before its sound
        // is released.
        const std::string old = recentMusic_.front();
        recentMusic_.pop_front();
        // A loop still fading out stops here, as the oldest of three sounding would.
        std::erase_if(music_, [&](const MusicVoice& m) {
            if (m.name != old) return false;
            if (sink_) sink_->Stop(m.voice);
            return true;
        });
        store_->Release(old);
    }
}

float Audio::MusicLevel(const MusicVoice& m) const {
    if (volumes_.mute) return 0.0f;
    // For example, gain 0.5, music 0.8 and master 0.5 give 0.2, or 0.07 when quiet.
    float level = m.volume * m.gain * volumes_.music * volumes_.master * (quiet_ ? kQuietMusic : 1.0f);
    return std::clamp(level, 0.0f, 1.0f);
}

void Audio::ApplyMusicVolumes() {
    if (!sink_) return;
    for (const MusicVoice& m : music_) sink_->SetVolume(m.voice, MusicLevel(m));
}

void Audio::Update(float realSeconds) {
    if (!sink_) return;
    // Fades hold while everything is paused.
    float dt = Paused() ? 0.0f : std::max(0.0f, realSeconds);
    for (MusicVoice& m : music_) {
        float step = m.rate * dt;
        if (m.gain < m.target)
            m.gain = std::min(m.target, m.gain + step);
        else
            m.gain = std::max(m.target, m.gain - step);
    }
    for (auto it = music_.begin(); it != music_.end();) {
        // Both tests are needed: a loop that has just begun to fade in also has gain 0, but its
        // target is 1.
        if (it->target <= 0.0f && it->gain <= 0.0f) {
            sink_->Stop(it->voice);
            it = music_.erase(it);
        } else {
            ++it;
        }
    }
    ApplyMusicVolumes();
}

// Clamps the shares to 0..1. Music follows at once; effects already sounding keep the level they
// started with unless muted.
void Audio::SetVolumes(const AudioVolumes& volumes) {
    volumes_ = volumes;
    volumes_.master = std::clamp(volumes_.master, 0.0f, 1.0f);
    volumes_.effects = std::clamp(volumes_.effects, 0.0f, 1.0f);
    volumes_.music = std::clamp(volumes_.music, 0.0f, 1.0f);
    if (volumes_.mute && sink_) {
        // Effects already sounding stop at once; the music goes on silently, to come back in place.
        for (auto& [name, voices] : effectVoices_)
            for (int v : voices) sink_->Stop(v);
        effectVoices_.clear();
    }
    ApplyMusicVolumes();
}

void Audio::SetAppPaused(bool paused) {
    appPaused_ = paused;
    ApplyPause();
}

void Audio::SetAdShowing(bool showing) {
    adShowing_ = showing;
    ApplyPause();
}

void Audio::SetQuiet(bool quiet) {
    if (quiet == quiet_) return;
    quiet_ = quiet;
    ApplyMusicVolumes();
}

// The two pause flags are independent: an ad that closes while the app is in the background leaves
// the sink paused.
void Audio::ApplyPause() {
    if (sink_) sink_->SetPaused(Paused());
}

}  // namespace fg
