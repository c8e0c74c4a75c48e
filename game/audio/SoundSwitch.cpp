/*
 * Shows one of the player's sound choices on a button or toggle and changes it through the scene's
 * SoundDirector. Clicks go through Set, which writes to the director and then calls Show; Show
 * also runs each frame, so it picks up changes made by another switch. The director holds the real
 * state, and shown_ only remembers what was last drawn, so that an unchanged state costs no
 * redraw.
 */
#include "game/audio/SoundSwitch.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundDirector.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"

namespace ferngrit {

void SoundSwitch::Read(const fg::FieldReader& r) {
    std::string name;
    // An unknown name is logged and leaves choice at its previous value, which is Mute by default.
    if (r.Get("choice", name)) {
        if (name == "mute")
            choice = Choice::Mute;
        else if (name == "effects")
            choice = Choice::Effects;
        else if (name == "music")
            choice = Choice::Music;
        else
            fg::log::Error("SoundSwitch: unknown choice '{}' (mute, effects or music)", name);
    }
    r.Get("onSprite", onSprite);
    r.Get("offSprite", offSprite);
    r.Get("onTextID", onTextID);
    r.Get("offTextID", offTextID);
}

void SoundSwitch::Awake() {
    button_ = gameObject()->GetComponent<fg::Button>();
    toggle_ = gameObject()->GetComponent<fg::Toggle>();
    if (fg::GameObject* icon = gameObject()->Find("Icon")) icon_ = icon->GetComponent<fg::Image>();
    if (fg::GameObject* label = gameObject()->Find("Label")) label_ = label->GetComponent<fg::Text>();
    // A button carries no state, so a click inverts what the director holds, while a toggle
    // reports its own new state.
    if (button_) button_->onClick.AddListener([this] { Flip(); });
    if (toggle_) toggle_->onValueChanged.AddListener([this](const bool& on) { Set(on); });
}

SoundDirector* SoundSwitch::Director() const {
    return scene() ? scene()->Service<SoundDirector>() : nullptr;
}

// True means sound is heard, so the stored mute flag is inverted while effects and music are used
// as they are. Without a director the answer is true.
bool SoundSwitch::Heard() const {
    SoundDirector* d = Director();
    if (d == nullptr) return true;
    switch (choice) {
        case Choice::Mute:
            return !d->Choices().mute;
        case Choice::Effects:
            return d->Choices().effects;
        case Choice::Music:
            return d->Choices().music;
    }
    return true;
}

void SoundSwitch::Flip() {
    Set(!Heard());
}

void SoundSwitch::Set(bool heard) {
    if (SoundDirector* d = Director()) {
        switch (choice) {
            case Choice::Mute:
                // The same inversion on the way in: a click while mute is false finds Heard true,
                // calls Set(false) and so stores mute as true.
                d->SetMute(!heard);
                break;
            case Choice::Effects:
                d->SetEffects(heard);
                break;
            case Choice::Music:
                d->SetMusic(heard);
                break;
        }
    }
    // Redraws at once instead of waiting for the next Update.
    Show();
}

void SoundSwitch::Show() {
    bool heard = Heard();
    // The -1 in a fresh switch matches neither 0 nor 1, so the first call draws in either state.
    if (shown_ == int(heard)) return;
    shown_ = int(heard);
    // Setting it with notification would run the listener from Awake and enter Set again from
    // inside Show.
    if (toggle_) toggle_->SetIsOnWithoutNotify(heard);
    const std::string& sprite = heard ? onSprite : offSprite;
    if (icon_ && !sprite.empty()) icon_->SetSprite(sprite);
    int text = heard ? onTextID : offTextID;
    GameLanuncher* launcher = GameLanuncher::Ins();
    // The language service is asked for only once loading is done; until then it stays null and a
    // label with a text id is retried.
    auto* language =
        launcher && launcher->allProgramLoadDone ? launcher->GetService<LanguageService>() : nullptr;
    if (label_ && text != 0 && language) {
        label_->SetText(language->GetLanguage(text));
    } else if (label_ && text != 0) {
        shown_ = -1;  // the texts arrive with the loading; try again next frame
    }
}

}  // namespace ferngrit
