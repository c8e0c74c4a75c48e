/*
 * Runs one spin of the prize wheel from the button press to the payout. OnStartButton asks for a
 * rewarded advert, whose reward calls StartTurntable; that draws a sector through
 * TurntableService, keeps the rewards in rewardResult and starts a tween, and the tween's end
 * calls OnTurntableComplete, which pays the draw and asks for the pop-up. Two states gate the
 * buttons: isRuning for the wait on the advert, IsSpinning() for the turning wheel. UpdateButtons
 * has to follow a change of either, since it sets the buttons only when called.
 */
#include "game/ui/wheel/UI_Turntable.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/ui/menu/UI_Menu.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/ui/wheel/TurntableService.h"
#include "game/ui/wheel/UI_TurntableReward.h"

namespace ferngrit {

namespace {

// The match is exact, case included. On an unknown name out keeps its value, so the field's
// default easing stays in force.
bool ParseEase(const std::string& name, fg::Ease& out) {
    static const std::pair<const char*, fg::Ease> kEases[] = {
        {"Linear", fg::Ease::Linear},         {"InQuad", fg::Ease::InQuad},
        {"OutQuad", fg::Ease::OutQuad},       {"InOutQuad", fg::Ease::InOutQuad},
        {"InCubic", fg::Ease::InCubic},       {"OutCubic", fg::Ease::OutCubic},
        {"InOutCubic", fg::Ease::InOutCubic}, {"InSine", fg::Ease::InSine},
        {"OutSine", fg::Ease::OutSine},       {"InOutSine", fg::Ease::InOutSine}};
    for (const auto& [n, e] : kEases)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

}  // namespace

void UI_Turntable::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("endAngle", endAngle);
    reader.Get("rotateDuraction", rotateDuraction);
    std::string ease;
    if (reader.Get("turntableEase", ease) && !ParseEase(ease, turntableEase))
        reader.Fail("turntableEase", "expected an easing name such as InOutCubic");
}

void UI_Turntable::Init() {
    UIBase::Init();
    turntableService = screens::Service<TurntableService>();
    userDataService = screens::Service<UserDataService>();
    fg::GameObject* self = gameObject();
    turntableRoot = screens::Child(self, "turntableRoot");
    turntableTr = screens::Child(self, "turntableTr");
    startButton = screens::Widget<fg::Button>(self, "startButton");
    backButton = screens::Widget<fg::Button>(self, "backButton");
    goldText = screens::Widget<fg::Text>(self, "goldText");
    turntableItems.clear();
    if (turntableRoot) {
        for (size_t i = 0; i < turntableRoot->ChildCount(); ++i) {
            // The position in turntableItems is the sector number used later, so a child without a
            // UI_TurntableItem moves the cells after it down by one.
            auto* cell = turntableRoot->Child(i)->GetComponent<UI_TurntableItem>();
            if (cell) turntableItems.push_back(cell);
        }
        if (turntableItems.size() != TurntableService::turntableCount)
            fg::log::Error("UI_Turntable: {} sector cells for {} sectors", turntableItems.size(),
                           TurntableService::turntableCount);
    }
    if (startButton) startButton->onClick.AddListener([this] { OnStartButton(); });
    if (backButton) backButton->onClick.AddListener([this] { OnBackButton(); });
}

void UI_Turntable::OnOpen() {
    UIBase::OnOpen();
    rewards_.NextOpening();
    isRuning = false;
    if (userDataService) {
        if (goldText) goldText->SetText(std::to_string(userDataService->GetGold()));
        comp.Add(userDataService->SubGoldChange().Subscribe([this](const int& gold) {
            if (goldText) goldText->SetText(std::to_string(gold));
        }));
    }
    UpdateTurntableItems();
    UpdateButtons();
}

void UI_Turntable::OnClose() {
    UIBase::OnClose();
    rewards_.NextOpening();
    StopSpin();
    isRuning = false;
    UpdateButtons();
}

void UI_Turntable::OnDestroy() {
    StopSpin();
}

// Drops both parts of a spin, the tween and the timer that turns the cells. Their callbacks
// capture this, so OnDestroy has to stop them before the component goes.
void UI_Turntable::StopSpin() {
    if (rotateTweener) rotateTweener->Kill();
    rotateTweener.reset();
    delaySetAngleDisposable.Dispose();
}

void UI_Turntable::UpdateButtons() {
    // Back is refused only while the wheel turns: waiting for an advert never traps the player.
    if (startButton) startButton->SetInteractable(!isRuning && !IsSpinning());
    if (backButton) backButton->SetInteractable(!IsSpinning());
}

// The index of a cell is the sector id passed to the service, which answers from the sector's
// current row; a payment moves that row on, so the cells must be filled again afterwards.
void UI_Turntable::UpdateTurntableItems() {
    if (!turntableService) return;
    for (size_t i = 0; i < turntableItems.size(); ++i) {
        const fg::Sprite* sprite = nullptr;
        int count = 0;
        turntableService->GetTurntableItemRewardsIconAndCount(static_cast<int>(i), sprite, count);
        turntableItems[i]->itemID = static_cast<int>(i);
        turntableItems[i]->OnUpdateItem(sprite, count, false);
    }
}

void UI_Turntable::OnStartButton() {
    if (!isOpening || isRuning || IsSpinning()) return;
    isRuning = true;
    UpdateButtons();
    auto ready = [this] {
        isRuning = false;
        UpdateButtons();
    };
    // A video skipped before its reward goes away with no reward: the wheel is ready again. After a
    // reward the spin has already cleared isRuning.
    auto hidden = [this] {
        if (isRuning) {
            isRuning = false;
            UpdateButtons();
        }
    };
    bool shown = screens::ShowRewardedAds(rewards_.Wrap([this] { StartTurntable(); }), rewards_.Wrap(ready),
                                          rewards_.Wrap(hidden));
    // With no advert shown, ready is called directly, since isRuning would otherwise stay true and
    // keep the start button disabled.
    if (!shown) ready();
}

void UI_Turntable::StartTurntable() {
    isRuning = false;
    if (!turntableService) return;
    StopSpin();
    rewardResult.clear();
    // This overload only draws and fills rewardResult; the one without arguments, called in
    // OnTurntableComplete, pays. A negative result means nothing was drawn, so no spin starts.
    result = turntableService->GetTurntableResult(rewardResult);
    fg::log::Info("开始转盘并抽取了结果: {}", result);
    if (result < 0) {
        UpdateButtons();
        return;
    }
    GameContext* c = screens::Context();
    if (c && c->scheduler) {
        int landed = result;
        // Halfway through the spin the cells jump to the drawn sector: with 5 s and sector 3 the
        // timer fires at 2.5 s and sets 135 degrees. The copy in landed frees the callback from
        // later changes to result.
        delaySetAngleDisposable = c->scheduler->Timer(rotateDuraction * 0.5).Subscribe([this, landed] {
            if (turntableRoot) turntableRoot->SetLocalRotation(static_cast<float>(landed) * 45.0f);
        });
    } else if (turntableRoot) {
        turntableRoot->SetLocalRotation(static_cast<float>(result) * 45.0f);
    }
    angleVector = 0;
    curClampAngle = 0;
    ticks_ = 0;
    if (turntableTr) turntableTr->SetLocalRotation(0);
    if (!c || !c->tweens) {
        OnTurntableComplete();
        return;
    }
    rotateTweener = c->tweens->To([this] { return angleVector; }, [this](float v) { angleVector = v; },
                                  endAngle, rotateDuraction);
    rotateTweener->SetEase(turntableEase)
        .OnUpdate([this](float v) {
            curClampAngle = v > 360 ? v - 360 : v;
            if (turntableTr) turntableTr->SetLocalRotation(curClampAngle);
            // A tick for every sector that passes the pointer.
            int sector = static_cast<int>(v / 45.0f);
            if (sector != ticks_) {
                ticks_ = sector;
                PlaySound(gameObject() ? gameObject()->scene() : nullptr, eSoundCue::WheelTick);
            }
        })
        .OnComplete([this] { OnTurntableComplete(); });
    // Called after rotateTweener is assigned, so that IsSpinning() sees the new tween and both
    // buttons go off.
    UpdateButtons();
}

void UI_Turntable::OnTurntableComplete() {
    isRuning = false;
    // Cleared before UpdateButtons runs below, so that IsSpinning() is false by then and the
    // buttons come back.
    rotateTweener.reset();
    if (turntableTr) turntableTr->SetLocalRotation(std::fmod(endAngle, 360.0f));
    if (turntableService) turntableService->GetTurntableResult();
    PlaySound(gameObject() ? gameObject()->scene() : nullptr, eSoundCue::WheelPrize);
    // The pop-up opens asynchronously and the next spin clears rewardResult, so the callback
    // carries its own copy.
    std::vector<std::string> shown = rewardResult;
    if (uIManager)
        uIManager->OpenWindowsAsync<UI_TurntableReward>().Subscribe(
            [shown](UI_TurntableReward* const& popup) {
                if (popup) popup->showRewards = shown;
            });
    // Has to come after the payment, so that the drawn sector's cell shows the row it has moved on
    // to.
    UpdateTurntableItems();
    UpdateButtons();
}

void UI_Turntable::OnBackButton() {
    if (!isOpening || IsSpinning()) return;
    CloseWindows(ClassName());
    if (uIManager)
        if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
}

}  // namespace ferngrit
