#pragma once
// The guide's overlay: a dim layer with up to two see-through holes (the main and the minor one), a
// pointing finger in each, the tip box and the skip button. Taps inside a hole count down its taps and
// run its callback; the overlay never catches a tap, so the widget or block under a hole gets it too.
//
// Widgets are the template's objects named as the fields below. Template fields: "tipsStr" (language ids
// of the tips for steps 1, 2, ...), "tipsPos" (the tip box's position for those steps), "circeSp" (the
// sprite of round holes), "dimColor".
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "game/shell/CallBack.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Image;
class Input;
class RectTransform;
class Text;
}  // namespace fg

namespace ferngrit {

class GuideService;

// One of the three finger clips, played on the finger's "hand" child.
struct GuideFingerAnim {
    static constexpr const char* kJoystick = "GuideJoystick";
    static constexpr const char* kJoystickWardToUp = "GuideJoystickWardToUp";
    static constexpr const char* kClick = "GuideFingerClick";

    fg::RectTransform* hand = nullptr;
    std::string clip;
    float time = 0;
    bool playing = false;

    void Play(const std::string& name);
    void Stop();
    void Advance(float seconds);
};

class UI_GuideMenu : public UIBase {
    FG_COMPONENT(UI_GuideMenu)
  public:
    static constexpr float kOffScreen = 5000;
    // A tap counts when it lies within this share of the hole's width from the hole's centre.
    static constexpr float kTapReach = 0.52f;

    UI_GuideMenu() = default;
    UI_GuideMenu(const UI_GuideMenu& other);

    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnClose() override;

    void SetMask(int fingerAnim, int shape, fg::Vec2 position, fg::Vec2 sizeDelta, int clickCloseCount,
                 CallBack<> cb);
    void SetMinorMask(int fingerAnim, int shape, fg::Vec2 position, fg::Vec2 sizeDelta, int clickCloseCount,
                      CallBack<> cb);
    void SetMaskPosition(fg::Vec2 position);
    void SetMinorClickCount(int value) { minorMaskClickCount = value; }
    void SetMaskToDefult();
    void SetMinorMaskToDefult();
    void UnSubMaskFollow();
    void OnSkipClick();

    // One frame of tap detection and finger clips.
    void FrameUpdate(float deltaTime);
    // A screen point (pixels, bottom-left origin) in canvas units from the canvas centre.
    fg::Vec2 FixScreenPoint(fg::Vec2 screen) const;

    // Widgets.
    fg::RectTransform* tipsRT = nullptr;
    fg::Text* tipsText = nullptr;
    fg::Button* skipButton = nullptr;
    fg::RectTransform* fingerRT = nullptr;
    fg::RectTransform* minorFingerRT = nullptr;
    fg::Image* unMask = nullptr;
    fg::Image* minorMask = nullptr;
    std::string circeSp = "ui_circle";
    CallBack<> unMaskOnClick;
    CallBack<> minorMaskOnClick;
    std::vector<int> tipsStr;
    std::vector<fg::Vec2> tipsPos;
    fg::Color dimColor{0, 0, 0, 0.5f};

    // Set at Init.
    fg::Vec2 tipsStartPos;
    GuideFingerAnim fingerAnim;
    GuideFingerAnim minorFingerAnim;
    fg::RectTransform* canvasRtm = nullptr;
    int maskClickCount = 0;
    int minorMaskClickCount = 0;

    GuideService* guideService = nullptr;

    // Shows the stored step's tip and places it clear of the holes and the buttons under the guide.
    void UpdateTip();
    // The tip box in canvas units from the canvas centre (its centre and size).
    fg::Vec2 TipCentre() const;

  private:
    void Place(fg::Image* hole, fg::RectTransform* finger, GuideFingerAnim& anim, int fingerClip, int shape,
               fg::Vec2 position, fg::Vec2 size);
    // Moves the tip box from its preferred place to the first place that covers no hole and no button of
    // the screens under the guide.
    void PlaceTip();
    void LayoutDim();
    bool TakeTap(fg::Input& input, fg::Vec2& canvasPoint) const;
    bool Inside(const fg::Image* hole, fg::Vec2 canvasPoint) const;
    fg::Input* Input() const;

    std::vector<fg::Image*> dim_;  // the dim layer: rectangles around the holes
    fg::Vec2 lastMain_{kOffScreen, kOffScreen}, lastMinor_{kOffScreen, kOffScreen};
    fg::Vec2 tipPreferred_;
};

}  // namespace ferngrit
