/*
 * Drives the scene's audio from the state of the game. Awake fetches the engine and the audio from
 * the scene, loads the player's choices and listens for clicks; SetLinks later supplies the game's
 * state and the ad facade. Each Update then picks the music, sets the quiet and ad states and
 * plays the cues held back meanwhile. Engine and audio may each be null, so their uses are
 * guarded.
 */
#include "game/audio/SoundDirector.h"

#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdNetwork.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundTable.h"

namespace ferngrit {

void SoundDirector::Awake() {
    fg::Scene* s = scene();
    engine_ = s ? s->Service<fg::Engine>() : nullptr;
    audio_ = s ? s->Service<fg::Audio>() : nullptr;
    if (s) s->SetService<SoundDirector>(this);
    if (engine_) {
        choices_ = SoundSettings::Load(&engine_->store(), SoundSettings::FromSettings(&engine_->settings()));
        // A click on an object with neither a button nor a toggle, or with those disabled, makes
        // no sound.
        clicks_ = engine_->ui().Pointers().clicked.Subscribe([this](fg::GameObject* const& o) {
            auto* button = o->GetComponent<fg::Button>();
            auto* toggle = o->GetComponent<fg::Toggle>();
            if ((button && button->interactable()) || (toggle && toggle->interactable()))
                PlaySound(scene(), eSoundCue::Click);
        });
    }
    Apply();
    // Effects are read ahead, so that none waits for its file on its first play.
    if (audio_ && audio_->HasDevice())
        for (const SoundRow& row : SoundRows()) audio_->Store().Preload(row.sound);
}

void SoundDirector::OnDestroy() {
    // Both subscriptions call into this object, so they end before it goes.
    clicks_.Dispose();
    rewards_.Dispose();
    // Withdraws the service only if it is still this director, so that another one registered
    // since stays in place.
    if (scene() && scene()->Service<SoundDirector>() == this) scene()->SetService<SoundDirector>(nullptr);
    if (audio_) audio_->PlayMusic("", 0.0f);
}

void SoundDirector::Apply() {
    if (audio_) audio_->SetVolumes(choices_.Volumes());
}

void SoundDirector::SetMute(bool mute) {
    choices_.mute = mute;
    Apply();
    // Without an engine the choice still applies, but lasts only as long as this object.
    if (engine_) choices_.Save(&engine_->store());
}
void SoundDirector::SetEffects(bool on) {
    choices_.effects = on;
    Apply();
    if (engine_) choices_.Save(&engine_->store());
}
void SoundDirector::SetMusic(bool on) {
    choices_.music = on;
    Apply();
    if (engine_) choices_.Save(&engine_->store());
}

void SoundDirector::SetLinks(Links links) {
    links_ = std::move(links);
    // Drops the listener on the earlier facade, which would otherwise remain when the new links
    // have no ads.
    rewards_.Dispose();
    // The reward's chime sounds once the ad has gone.
    if (links_.ads)
        rewards_ = links_.ads->SubRewardPaid().Subscribe(
            [this](const bool&) { PlayWhenHeard(eSoundCue::AdReward); });
}

const char* SoundDirector::MusicNow() const {
    // A missing function falls to the earliest answer that fits: no isNotStarted gives the menu,
    // no isSandBox the level, no isDay the day loop. A started sandbox with isDay false gives
    // kMusicNight.
    if (!links_.isNotStarted || links_.isNotStarted()) return kMusicMenu;
    if (!links_.isSandBox || !links_.isSandBox()) return kMusicLevel;
    return !links_.isDay || links_.isDay() ? kMusicDay : kMusicNight;
}

void SoundDirector::Update(const fg::FrameTime& time) {
    if (audio_ == nullptr) return;
    const std::string_view music = MusicNow();
    audio_->PlayMusic(std::string(music), kMusicFadeSeconds);
    // The sandbox's other loop is read ahead, so that dusk does not wait for it.
    if (music == kMusicDay || music == kMusicNight)
        audio_->PreloadMusic(music == kMusicDay ? kMusicNight : kMusicDay);
    // The pause screen stops the game's time.
    audio_->SetQuiet(time.timeScale == 0.0f);
    // Asked anew each frame, since the facade, its manager or the network may be null; then no ad
    // counts as showing.
    bool adShowing = false;
    if (links_.ads && links_.ads->maxSDKManager) {
        AdNetwork* network = links_.ads->maxSDKManager->Network();
        adShowing = network && network->IsShowingOverlay();
    }
    audio_->SetAdShowing(adShowing);
    // Plays the held cues in the order they came and empties the list, so that each sounds once.
    if (!audio_->Paused() && !waiting_.empty()) {
        for (eSoundCue cue : waiting_) PlaySound(scene(), cue);
        waiting_.clear();
    }
}

// Holds at most four cues; a fifth that arrives while sound is paused is dropped, which keeps a
// long pause from ending in a burst.
void SoundDirector::PlayWhenHeard(eSoundCue cue) {
    if (audio_ && !audio_->Paused())
        PlaySound(scene(), cue);
    else if (waiting_.size() < 4)
        waiting_.push_back(cue);
}

}  // namespace ferngrit
