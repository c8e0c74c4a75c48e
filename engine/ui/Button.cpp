/*
 * Turns pointer events into a tint, a sprite and onClick calls. Presses are counted rather than
 * flagged, so with two pointers down the button stays tinted until both are up. Each change of
 * state ends in ApplyTint, which also picks the sprite.
 */
#include "engine/ui/Button.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace fg {

void Button::Read(const FieldReader& r) {
    r.Get("interactable", interactable_);
    r.Get("normalColor", normalColor);
    r.Get("pressedColor", pressedColor);
    r.Get("disabledColor", disabledColor);
    r.Get("disabledSprite", disabledSprite);
}

void Button::Awake() {
    pressCount_ = 0;
    ApplyTint();
}

void Button::OnActiveChanged(bool) {
    pressCount_ = 0;  // a press that ends while hidden is never heard
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // The releases still to come then find a count of 0 and are ignored.
    if (!on) pressCount_ = 0;
    ApplyTint();
}

void Button::ApplyTint() {
    ApplySprite();
    Graphic* g = gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
    if (g == nullptr) return;
    g->SetTint(!interactable_ ? disabledColor : pressCount_ > 0 ? pressedColor : normalColor);
}

void Button::ApplySprite() {
    if (disabledSprite.empty()) return;
    Image* image = gameObject() ? gameObject()->GetComponent<Image>() : nullptr;
    if (image == nullptr) return;
    // The sprite is remembered only on the way into the disabled look; later calls find
    // disabledSprite showing and leave normalSprite_ alone. On the way back, a sprite that code
    // has set meanwhile is kept.
    if (!interactable_ && image->spriteName() != disabledSprite) {
        normalSprite_ = image->spriteName();
        image->SetSprite(disabledSprite);
    } else if (interactable_ && image->spriteName() == disabledSprite && !normalSprite_.empty()) {
        image->SetSprite(normalSprite_);
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    ++pressCount_;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (pressCount_ == 0) return;
    --pressCount_;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable_ && IsActiveAndEnabled()) Click();
}

}  // namespace fg
