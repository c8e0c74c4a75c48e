#pragma once
// A button: a click (a press and a release on it) calls onClick. A button that is not interactable is
// greyed and takes no clicks; a pressed one is tinted. The tint goes to the Image (or other graphic) on the
// same object; with a "disabledSprite", an Image on the same object also shows that sprite while the
// button is not interactable.
//   "interactable" (default true), "normalColor", "pressedColor", "disabledColor", "disabledSprite".
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/PointerTarget.h"

namespace fg {

class Graphic;

class Button : public PointerTarget {
    FG_COMPONENT(Button)
  public:
    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnActiveChanged(bool active) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressCount_ > 0; }

    // Listeners: onClick.AddListener([] { ... }), onClick.RemoveAllListeners(); or onClick.AsObservable().
    UiEvent<Unit> onClick;
    // Calls onClick as a click would (also when not interactable, as code asked for it).
    void Click() { onClick.Invoke(Unit{}); }

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;

    Color normalColor = Color::White();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);
    std::string disabledSprite;

  private:
    void ApplyTint();
    void ApplySprite();

    bool interactable_ = true;
    int pressCount_ = 0;        // pointers holding it down
    std::string normalSprite_;  // the image's own sprite while the disabled one shows
};

}  // namespace fg
