/*
 * Plays sounds on SDL_mixer channels and hides those channels behind voice numbers. Load turns
 * samples into a chunk whose index in chunks_ is the handle, and Play starts that chunk on a
 * channel and marks the channel with a fresh voice number. Since numbers count upwards, reusing a
 * channel makes its earlier voice stale, and ChannelOf then finds nothing for it. SetVolume, Stop
 * and Playing all go through that lookup, so an old voice cannot disturb a newer sound.
 */
#include "engine/audio/MixerSink.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace fg {
namespace {

constexpr int kChannels = 32;
constexpr int kLoopChannels = 2;

// Rounds to the mixer's integer scale, so 0.5 becomes 64 of 128. The lower clamp matters because
// Mix_Volume takes a negative value as a query and changes nothing.
int MixVolume(float volume) {
    return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<MixerSink> MixerSink::Open(const std::string& driver, std::string* why) {
    std::unique_ptr<MixerSink> sink(new MixerSink());
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // SDL reads the driver hint while the subsystem starts, so it has no effect on one already
        // running.
        if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (why) *why = SDL_GetError();
            return nullptr;
        }
        sink->ownsSubsystem_ = true;
    }
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        if (why) *why = Mix_GetError();
        if (sink->ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Returning destroys the sink, and its destructor would quit the subsystem a second time
        // if this stayed set.
        sink->ownsSubsystem_ = false;
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // Mix_PlayChannel skips reserved channels when it picks one itself, which leaves channels 2 to
    // 31 for effects.
    Mix_ReserveChannels(kLoopChannels);
    sink->channelVoice_.assign(kChannels, -1);
    return sink;
}

MixerSink::~MixerSink() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerSink::Describe() const {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return fmt::format("{} Hz, {} channels, driver {}", rate, channels, driver ? driver : "?");
}

int MixerSink::Load(const std::string&, const SoundData& sound) {
    // SDL_mixer converts the file to the device's format as it loads it.
    std::string wav = EncodeWav(sound);
    // The chunk gets its own converted copy, so `wav` need only last through this call. The final
    // 1 makes SDL_mixer close the stream.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (chunk == nullptr) return -1;
    chunks_.push_back(chunk);
    return int(chunks_.size()) - 1;
}

void MixerSink::Unload(int handle) {
    if (handle < 0 || handle >= int(chunks_.size()) || chunks_[size_t(handle)] == nullptr) return;
    Mix_FreeChunk(chunks_[size_t(handle)]);  // halts the channels playing it
    // The slot stays, empty, so that the other handles keep their indices.
    chunks_[size_t(handle)] = nullptr;
}

int MixerSink::Play(int handle, float volume, bool loop) {
    if (handle < 0 || handle >= int(chunks_.size()) || chunks_[size_t(handle)] == nullptr) return -1;
    int channel = -1;
    if (loop) {
        for (int c = 0; c < kLoopChannels && channel < 0; ++c)
            if (!Mix_Playing(c)) channel = c;
        // With both loop channels busy the loop is refused; it does not spill over into the
        // effects' channels.
        if (channel < 0) return -1;
    }
    // The volume is set before the start so that no sample plays louder.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    channel = Mix_PlayChannel(channel, chunks_[size_t(handle)], loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, MixVolume(volume));
    // Mix_Pause(-1) held only the channels active at that time, so a voice started during a pause
    // is held by itself.
    if (paused_) Mix_Pause(channel);
    int voice = nextVoice_++;
    channelVoice_[size_t(channel)] = voice;
    return voice;
}

int MixerSink::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : int(it - channelVoice_.begin());
}

void MixerSink::SetVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerSink::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[size_t(channel)] = -1;
}

bool MixerSink::Playing(int voice) const {
    int channel = ChannelOf(voice);
    // A voice that ran out keeps its channel entry until the channel is reused, so the mixer has
    // to be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerSink::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace fg
