#pragma once
// Screens without a pointer: which button each screen focuses when it opens, which one "back" presses, and
// the back key itself (Escape, Android's back key, and the pad's B on menus). Back acts on the topmost
// thing only: an advert on screen (closed when it may be), else the topmost open screen's back button (a
// dialog's close, the pause screen's continue, the play screen's one-time tips, else its pause); screens
// that end a game have none.
// Focus navigation runs on every screen but the play screen, whose keys steer the hero.
#include <string>

#include "engine/rx/Subscription.h"

namespace fg {
class GameObject;
class Input;
class Scene;
class UiSystem;
}  // namespace fg

namespace ferngrit {

class UIBase;
class UIManager;

struct ScreenButtons {
    const char* screen;
    const char* mainButton;    // focused when the screen opens; null: the first in reading order
    const char* backButton;    // pressed by back ("a|b": the first that shows); null: back does nothing here
    bool closeOnBack = false;  // no back button: back closes the screen and nothing more
};

// The row of a screen class, or null.
const ScreenButtons* ButtonsOf(const std::string& screen);

class ScreenNavigation {
  public:
    explicit ScreenNavigation(UIManager& ui) : ui_(ui) {}
    ~ScreenNavigation() { frames_.Dispose(); }
    ScreenNavigation(const ScreenNavigation&) = delete;
    ScreenNavigation& operator=(const ScreenNavigation&) = delete;

    // Follows the keys every frame (at any time scale).
    void Start();
    // One back press; false when nothing took it.
    bool Back();
    // A screen just opened: its main button takes the focus.
    void Opened(UIBase* screen);
    // The named button of a screen, when it is there.
    fg::GameObject* ButtonOf(UIBase* screen, const char* name) const;
    void Update();

  private:
    fg::Scene* Scene() const;
    fg::UiSystem* Ui() const;
    bool AdvertShowing() const;

    UIManager& ui_;
    fg::Subscription frames_;
};

}  // namespace ferngrit
