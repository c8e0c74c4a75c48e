#pragma once
// The prize wheel screen: eight sector cells on a wheel, a spin paid by a rewarded advert that turns the
// wheel for a few seconds and lands the drawn sector under the pointer, then the reward pop-up. While an
// advert is asked for and while the wheel turns, the start and back buttons take no presses (a spin the
// player paid for is always paid).
//
// Template fields: those of UIBase, "endAngle" (3600), "rotateDuraction" (5 s), "turntableEase"
// ("InOutCubic"; Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine,
// InOutSine). Widgets by field name: turntableRoot (its children are the sector cells, each with a
// UI_TurntableItem, in sector order), turntableTr, startButton, backButton, goldText.
#include <string>
#include <vector>

#include "engine/rx/Subscription.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/ui/RewardOnce.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class GameObject;
class Text;
}  // namespace fg

namespace ferngrit {

class TurntableService;
class UI_TurntableItem;
class UserDataService;

class UI_Turntable : public UIBase {
    FG_COMPONENT(UI_Turntable)
  public:
    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void OnStartButton();
    void OnBackButton();
    // The advert's reward: draw, then turn the wheel onto the drawn sector.
    void StartTurntable();
    // The wheel stopped: pay, show the pop-up, refresh the cells.
    void OnTurntableComplete();
    void UpdateTurntableItems();
    // Whether the wheel is turning.
    bool IsSpinning() const { return rotateTweener && rotateTweener->IsActive(); }

    fg::GameObject* turntableRoot = nullptr;
    fg::GameObject* turntableTr = nullptr;
    fg::Button* startButton = nullptr;
    fg::Button* backButton = nullptr;
    fg::Text* goldText = nullptr;
    float endAngle = 3600;
    float rotateDuraction = 5;
    fg::Ease turntableEase = fg::Ease::InOutCubic;

    std::vector<UI_TurntableItem*> turntableItems;
    std::vector<std::string> rewardResult;
    bool isRuning = false;
    fg::TweenPtr rotateTweener;
    fg::Subscription delaySetAngleDisposable;
    float curClampAngle = 0;
    float angleVector = 0;
    int ticks_ = 0;  // sectors passed in this spin, one tick each
    int result = -1;

    TurntableService* turntableService = nullptr;
    UserDataService* userDataService = nullptr;

  private:
    void UpdateButtons();
    void StopSpin();
    RewardOnce rewards_;
};

}  // namespace ferngrit
