#pragma once
// Sound that follows the game rather than one action: the music of the moment (menu, level, sandbox day
// or night, cross-faded), quiet music while the game is paused, silence while an ad covers the app, the
// click of every button and toggle, and the player's sound choices (applied at start, stored on change).
// One per game scene, on the object "GameSounds"; screens reach it as the scene service SoundDirector.
#include <functional>
#include <vector>
#include "engine/core/Component.h"
#include "engine/rx/Subscription.h"

#include "game/audio/SoundCue.h"
#include "game/audio/SoundSettings.h"

namespace fg {
class Audio;
class Engine;
}  // namespace fg

namespace ferngrit {

class SDKManager;

class SoundDirector : public fg::Component {
    FG_COMPONENT(SoundDirector)
  public:
    // What the music of the moment depends on, and the ad facade whose adverts silence the game and whose
    // rewards chime; filled by the boot's wiring (menu music and no ad when empty).
    struct Links {
        std::function<bool()> isNotStarted;
        std::function<bool()> isSandBox;
        std::function<bool()> isDay;
        SDKManager* ads = nullptr;
    };
    void SetLinks(Links links);

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime& time) override;

    const SoundSettings& Choices() const { return choices_; }
    void SetMute(bool mute);
    void SetEffects(bool on);
    void SetMusic(bool on);
    // Plays a cue now, or once sound comes back when an ad or the background holds it.
    void PlayWhenHeard(eSoundCue cue);
    // The loop that fits the game now.
    const char* MusicNow() const;

  private:
    void Apply();
    fg::Audio* audio_ = nullptr;
    fg::Engine* engine_ = nullptr;
    SoundSettings choices_;
    fg::Subscription clicks_;
    fg::Subscription rewards_;
    Links links_;
    std::vector<eSoundCue> waiting_;
};

}  // namespace ferngrit
