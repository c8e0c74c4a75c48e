/*
 * Follows the first finger across three areas along the top of the screen and calls open when the
 * full sequence is complete. Update reads the touch once per frame and hands it to Step, which
 * counts slides into the strips and presses in the square; a press is what moves the phase on or
 * ends the gesture.
 */
#include "game/creatures/WonderGesture.h"

#include "engine/input/Input.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameLanuncher.h"

namespace ferngrit {

namespace {
constexpr int kSquare = 300;
constexpr int kPressesToReset = 5;

fg::Input* InputOf() {
    GameLanuncher* l = GameLanuncher::Ins();
    return l && l->Context() ? l->Context()->input : nullptr;
}
}  // namespace

// For a screen 1080 wide and 1920 high, the square spans x 390 to 690 and y 1620 to 1920, with the
// strips from 0 to 390 and from 690 to 1080.
void WonderGesture::SetScreen(int width, int height) {
    int half = width / 2;
    int strip = (width - kSquare) / 2;
    float top = static_cast<float>(height), bottom = static_cast<float>(height - kSquare);
    rect = {{float(half - kSquare / 2), bottom}, {float(half + kSquare / 2), top}};
    leftRect = {{0, bottom}, {float(strip), top}};
    rightRect = {{float(half + kSquare / 2), bottom}, {float(half + kSquare / 2 + strip), top}};
    sized_ = true;
}

void WonderGesture::Update(const fg::FrameTime&) {
    fg::Input* input = InputOf();
    if (!input) return;
    if (!sized_ && input->ScreenWidth() > 0) SetScreen(input->ScreenWidth(), input->ScreenHeight());
    bool touching = input->TouchCount() > 0;
    Step(touching, touching ? input->GetTouch(0).position : fg::Vec2{});
}

void WonderGesture::Reset() {
    conuterLeft = clickTimes = counterRight = 0;
    isInRedArea = false;
    curState = state::wait;
}

void WonderGesture::Step(bool touching, fg::Vec2 p) {
    if (!touching) {
        isClick = false;
        return;
    }
    bool inSquare = rect.Contains(p);
    switch (curState) {
        case state::wait:
            if (inSquare) {
                curState = state::leftSlide;
                isInRedArea = true;
            }
            break;
        case state::leftSlide:
        case state::rightSlide: {
            const Rect& strip = curState == state::leftSlide ? leftRect : rightRect;
            int& counter = curState == state::leftSlide ? conuterLeft : counterRight;
            // A slide counts only after the finger has been in the square, so resting in a strip
            // counts once.
            if (!isInRedArea) {
                isInRedArea = inSquare;
            } else if (strip.Contains(p)) {
                isInRedArea = false;
                counter += 1;
                clickTimes = 0;
            }
            break;
        }
        case state::click:
            break;
    }

    // One stay in the square is one press, however many frames it lasts. Sliding back in counts as
    // a new press, even without lifting the finger.
    if (isClick) {
        isClick = inSquare;
        return;
    }
    isClick = inSquare;
    if (!inSquare) return;
    clickTimes += 1;
    if (clickTimes >= kPressesToReset) {
        Reset();
        return;
    }
    if (curState == state::leftSlide && conuterLeft == 2) curState = state::rightSlide;
    if (curState == state::rightSlide && counterRight == 2) {
        // Reset comes first, so the gesture is already waiting afresh when open runs.
        Reset();
        if (open) open();
    }
}

}  // namespace ferngrit
