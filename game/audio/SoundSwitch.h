#pragma once
// A switch of the player's sound choices on a button or a toggle of a screen: all sound (the menu's mute
// button), effects or music (the pause screen). It shows the choice as it stands (the toggle's state, the
// Icon child's sprite, the Label child's text) and changes it through the scene's SoundDirector.
//
// Template fields: "choice" ("mute" | "effects" | "music"), and for the two states, heard and silent,
// "onSprite" / "offSprite" (sprites of the Icon child) and "onTextID" / "offTextID" (language ids of the
// Label child); those left out are not shown.
#include <string>

#include "engine/core/Component.h"

namespace fg {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace fg

namespace ferngrit {

class SoundDirector;

class SoundSwitch : public fg::Component {
    FG_COMPONENT(SoundSwitch)
  public:
    enum class Choice { Mute, Effects, Music };

    void Read(const fg::FieldReader& reader) override;
    void Awake() override;
    bool WantsUpdate() const override { return true; }
    // Follows changes made elsewhere (the other switch, a new start).
    void Update(const fg::FrameTime&) override { Show(); }

    // Whether the sound this switch governs is heard.
    bool Heard() const;
    // What a click does: heard becomes silent and back.
    void Flip();

    Choice choice = Choice::Mute;
    std::string onSprite, offSprite;
    int onTextID = 0, offTextID = 0;

  private:
    SoundDirector* Director() const;
    void Set(bool heard);
    void Show();

    fg::Button* button_ = nullptr;
    fg::Toggle* toggle_ = nullptr;
    fg::Image* icon_ = nullptr;
    fg::Text* label_ = nullptr;
    int shown_ = -1;  // the state on show: -1 none yet
};

}  // namespace ferngrit
