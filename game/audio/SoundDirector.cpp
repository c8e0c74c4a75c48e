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
#include "game/flow/GameService.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/BackGroupManager.h"

namespace ferngrit {

void SoundDirector::Awake() {
    fg::Scene* s = scene();
    engine_ = s ? s->Service<fg::Engine>() : nullptr;
    audio_ = s ? s->Service<fg::Audio>() : nullptr;
    if (s) s->SetService<SoundDirector>(this);
    if (engine_) {
        choices_ = SoundSettings::Load(&engine_->store(), SoundSettings::FromSettings(&engine_->settings()));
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
    clicks_.Dispose();
    if (scene() && scene()->Service<SoundDirector>() == this) scene()->SetService<SoundDirector>(nullptr);
    if (audio_) audio_->PlayMusic("", 0.0f);
}

void SoundDirector::Apply() {
    if (audio_) audio_->SetVolumes(choices_.Volumes());
}

void SoundDirector::SetMute(bool mute) {
    choices_.mute = mute;
    Apply();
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

const char* SoundDirector::MusicNow() const {
    GameLanuncher* launcher = GameLanuncher::Ins();
    auto* game =
        launcher ? dynamic_cast<GameService*>(launcher->FindService(GameService::kClassName)) : nullptr;
    if (game == nullptr || game->IsNotStarted()) return kMusicMenu;
    if (!game->isSandBox) return kMusicLevel;
    auto* sky = dynamic_cast<BackGroupManager*>(launcher->FindManager(BackGroupManager::kTypeName));
    return sky == nullptr || sky->clock.IsDay() ? kMusicDay : kMusicNight;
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
    GameLanuncher* launcher = GameLanuncher::Ins();
    bool adShowing = false;
    auto* sdk = launcher ? dynamic_cast<SDKManager*>(launcher->sDKManager) : nullptr;
    if (sdk && sdk->maxSDKManager) {
        AdNetwork* network = sdk->maxSDKManager->Network();
        adShowing = network && network->IsShowingOverlay();
    }
    audio_->SetAdShowing(adShowing);
    if (!audio_->Paused() && !waiting_.empty()) {
        for (eSoundCue cue : waiting_) PlaySound(scene(), cue);
        waiting_.clear();
    }
}

void SoundDirector::PlayWhenHeard(eSoundCue cue) {
    if (audio_ && !audio_->Paused())
        PlaySound(scene(), cue);
    else if (waiting_.size() < 4)
        waiting_.push_back(cue);
}

}  // namespace ferngrit
