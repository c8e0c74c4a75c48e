#pragma once
// The play screen: the stick, the action buttons, the quick bar, HP, gold, the level or day line, the
// clock, the mystery-block line, the sleep sequence, the level-treasure offer, the one-time sandbox tips
// and the sign's text box. It talks to the hero through the event bus only. On a desktop the keyboard
// drives the same events, and losing the window's focus opens the pause screen.
//
// Widgets are the template's objects named as the fields below. Template field: "maxJoystickThumbLenght".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Tweens.h"
#include "game/progress/UserData.h"
#include "game/ui/UIBase.h"
#include "game/ui/hud/GamepadControls.h"

namespace fg {
class Button;
class Canvas;
class GameObject;
class Image;
class Input;
class InputField;
class RectTransform;
class Text;
}  // namespace fg

namespace ferngrit {

struct HudLinks;
class UIPointerHandler;
class UI_ItemListItem;
class UserDataService;

class UI_GameProcessing : public UIBase {
    FG_COMPONENT(UI_GameProcessing)
  public:
    UI_GameProcessing();
    UI_GameProcessing(const UI_GameProcessing& other);
    ~UI_GameProcessing() override;

    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void UpdateItems(int selectID);
    // Releases the stick and stops the hero.
    void SetPlayerInputStop();

    // One frame of the stick, the clock and the keys (runs while the game is in play).
    void FrameUpdate(float deltaTime);
    void OnSleepClick();
    void OnAbandonClick();
    void OnLevelTreasureClick();
    void ReStartLevelTreasureCloseTime();
    void UpdateLevelText();
    void UpdateWorldTime();
    void UpdateRandomBlockCount(int opened);
    const GamepadControls& Pad() const { return pad_; }
    // The touch stick and the jump and strike buttons are hidden while a gamepad plays; the first touch
    // (or mouse press) brings them back.
    bool TouchControlsShown() const { return touchControlsShown_; }

    // Widgets.
    fg::GameObject* itemRoot = nullptr;
    fg::Button* openPackButton = nullptr;
    fg::Button* jumpButton = nullptr;
    UIPointerHandler* jumpPointerHandler = nullptr;
    fg::Button* attackButton = nullptr;
    UIPointerHandler* attackPointerHandler = nullptr;
    fg::Button* edibleItemButton = nullptr;
    fg::Button* sleepButton = nullptr;
    fg::Button* abandonButton = nullptr;
    fg::Button* igniteTNTButton = nullptr;
    fg::Text* levelText = nullptr;
    fg::GameObject* worldTimeBG = nullptr;
    fg::Text* worldTimeText = nullptr;
    fg::RectTransform* myJoystickRoot = nullptr;
    fg::RectTransform* myJoystickBG = nullptr;
    fg::RectTransform* myJoystickThumb = nullptr;
    float maxJoystickThumbLenght = 150;
    fg::Button* pauseButton = nullptr;
    fg::Image* playerHPImage = nullptr;
    fg::Text* tipsText = nullptr;
    fg::Image* sleepMask = nullptr;
    fg::Text* goldText = nullptr;
    fg::Button* sandBoxTipsButton = nullptr;
    fg::Text* randomBlockCountText = nullptr;
    fg::GameObject* playerInputObject = nullptr;
    fg::InputField* playerInputField = nullptr;
    fg::Button* levelTreasureButton = nullptr;
    fg::Text* levelTreasureCloseTimeText = nullptr;
    fg::GameObject* openPackGuide = nullptr;
    fg::GameObject* selectSwordGuide = nullptr;
    fg::GameObject* selectBlockGuide = nullptr;
    fg::Text* tooFarText = nullptr;       // the "too far" cue at a tap out of reach
    fg::GameObject* tooFarCue = nullptr;  // its backing panel, shown and moved with it
    fg::Text* signText = nullptr;         // a sign's whole text in level mode (read, not written)
    // The HP fill's pulse when HP drops: its length and the flash it lights at its height. Only the fill's
    // colour pulses, so the bar never grows past its panel.
    static constexpr float kHPPulseSeconds = 0.45f;
    static constexpr fg::Color kHPPulseColor{1, 0.85f, 0.8f, 1};
    float hpPulseTime = 0;
    fg::Color hpFillColor = fg::Color::White();  // the fill's colour at rest

    // State.
    int levelTreasureCloseTime = 60;
    bool isInLevelTreasure = false;
    fg::Subscription levelTreasureDelayCloseDB;
    std::vector<UI_ItemListItem*> items;
    fg::Canvas* canvasRtm = nullptr;
    float updateInterval = 0;
    bool isTouchDown = false;
    fg::Vec2 defultTouchPoint{5000, 5000};
    int currentTouchFingerId = 0;
    fg::Subscription showTipsDisposable;
    fg::Subscription tooFarDisposable;
    fg::Subscription sleepDisposable;
    fg::TweenPtr sleepTweener;
    UserDataService* userDataService = nullptr;

    // What the screen asks of the game; filled at Init from the launcher where still empty.
    std::shared_ptr<HudLinks> links;

  private:
    fg::Input* Input() const;
    fg::Vec2 ToCanvas(fg::Vec2 screen) const;
    bool InZone(fg::Vec2 canvasPoint) const;
    void StickUpdate(fg::Input& input);
    void KeyUpdate(fg::Input& input, float deltaTime);
    void StartLevelTreasure();
    void LevelTreasureTick();
    void ShowTips(const std::string& text, double seconds);
    void TapCueUpdate(fg::Input& input);
    void TouchControlsUpdate(fg::Input& input);
    void ShowTouchControls(bool shown);
    void HPPulseUpdate(float deltaTime);
    std::string SignText(const std::string& content) const;
    void SetThumb(fg::Vec2 local);
    bool TreasureTaken() const;
    bool SandBox() const;
    bool GuideHolds() const;
    std::string Text(int id, const std::string& arg) const;

    fg::SubscriptionGroup lifetime_;  // made at Init, ended with the screen object
    bool keyMoving_ = false;
    bool touchControlsShown_ = true;
    GamepadControls pad_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ferngrit
