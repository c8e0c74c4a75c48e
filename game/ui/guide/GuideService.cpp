/*
 * Leads the player through the first level by a step number kept in userData and an update that
 * runs each frame. Entering a step aims a hole of the guide screen at a world marker, a HUD button
 * or a backpack widget; taps and broken or placed blocks then lead to further hints, and walking
 * far enough ends the step. guideSteping holds the step already entered, or 0 for none, and its
 * difference from userData->guideStep makes the next update enter a step. Calls to the guide
 * screen queue in pending_ until it has opened.
 */
#include "game/ui/guide/GuideService.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/UIManager.h"
#include "game/ui/guide/UI_GuideMenu.h"
#include "game/ui/hud/UI_GameProcessing.h"
#include "game/ui/hud/UI_ItemListItem.h"
#include "game/world/BaseBlock.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"

namespace ferngrit {

namespace {
constexpr fg::Vec2 kWorldHole{150, 150};
constexpr fg::Vec2 kPackHole{100, 100};
constexpr fg::Vec2 kRecipeHole{120, 120};
constexpr fg::Vec2 kSlotHole{150, 150};
constexpr fg::Vec2 kActionHole{250, 250};
}  // namespace

// Only links that are still empty get a default here, so one set beforehand is kept. The player's
// object is looked up once, in this call; without it heroX reports 0.
void GuideService::OnStart() {
    canvasRtm = uIManager ? uIManager->mainCanvas : nullptr;
    if (playerManager && playerManager->GetPlayer()) playerTr = playerManager->GetPlayer()->gameObject();

    if (!links.heroX) links.heroX = [this] { return playerTr ? playerTr->Position().x : 0.0f; };
    if (!links.worldMarkerScreenPoint)
        links.worldMarkerScreenPoint = [this](int index) {
            return mapManager ? mapManager->GetRootGuideMaskPoint(index) : fg::Vec2{};
        };
    // The input's screen size comes first, then the canvas's, then 1920 by 1080, so callers get a
    // usable size before either is known.
    if (!links.screenSize)
        links.screenSize = [this]() -> fg::Vec2 {
            fg::Input* input = context ? context->input : nullptr;
            if (input && input->ScreenWidth() > 0)
                return {float(input->ScreenWidth()), float(input->ScreenHeight())};
            if (canvasRtm && canvasRtm->ScreenWidth() > 0)
                return {float(canvasRtm->ScreenWidth()), float(canvasRtm->ScreenHeight())};
            return {1920, 1080};
        };
    if (!links.guideSetting)
        links.guideSetting = [this] {
            // No context or no settings counts as the guide being switched on.
            return !context || !context->settings || context->settings->GetBool("guide");
        };

    if (!links.blockAtMarker)
        links.blockAtMarker = [this](int index) {
            fg::GameObject* root = mapManager ? mapManager->mapRoot : nullptr;
            fg::GameObject* mask = root ? root->Find("Mask_" + std::to_string(index)) : nullptr;
            // No marker reads as no block there, which ends a wait for a broken block at once but
            // not a wait for a placed one.
            if (!mask) return false;
            const fg::Vec2 cell = mask->Position();
            for (BaseBlock* block : root->GetComponentsInChildren<BaseBlock>()) {
                // Inactive blocks and those about to be destroyed are passed over, so a broken
                // block counts as gone before its object is.
                if (!block->active || block->gameObject()->IsDestroyPending()) continue;
                fg::Vec2 p = block->Position();
                // Positions are compared as whole cells: a block at 3.4 and a marker at 2.6 both
                // round to 3 and match.
                if (std::lround(p.x) == std::lround(cell.x) && std::lround(p.y) == std::lround(cell.y))
                    return true;
            }
            return false;
        };
    if (!links.enemyAlive)
        links.enemyAlive = [this] {
            fg::GameObject* root = mapManager ? mapManager->monsterRoot : nullptr;
            if (!root) return false;
            for (Enemy* enemy : root->GetComponentsInChildren<Enemy>())
                if (!enemy->isDead && !enemy->gameObject()->IsDestroyPending()) return true;
            return false;
        };

    if (gameService)
        subscriptions_.Add(gameService->SubOnGameStateChange().Subscribe(
            [this](const eGameState& state) { OnGameState(static_cast<int>(state)); }));
}

void GuideService::OnGameState(int state) {
    switch (static_cast<eGameState>(state)) {
        case eGameState::Processing:
            // A repeated Processing state must not throw a running guide back to step 1.
            if (!Running()) StartGuide();
            break;
        case eGameState::Finished:
            // A level won while the guide runs counts as the guide done.
            if (Running() && gameService && gameService->isWin)
                FinishGuide();
            else
                StopGuide();
            break;
        case eGameState::NotStarted:
            StopGuide();
            break;
    }
}

// The guide runs only on level 1 outside the sandbox, and not again once levelModeGuideComplete is
// set. The stored step must also lie from 1 to kLastStep, although StartGuide then resets it.
bool GuideService::ShouldRun() const {
    if (!userData || !gameService) return false;
    if (links.guideSetting && !links.guideSetting()) return false;
    if (gameService->isSandBox || userData->level != 1) return false;
    if (userData->levelModeGuideComplete) return false;
    return userData->guideStep >= 1 && userData->guideStep <= kLastStep;
}

// This depends on the guide screen being open, so it is false while that screen is still loading,
// even though the update already runs.
bool GuideService::IsGuideIng() const {
    if (!userData || userData->guideComplete || !uIManager) return false;
    UIBase* menu = uIManager->GetWindows(UI_GuideMenu::kTypeName);
    return menu && menu->isOpening;
}

bool GuideService::StartGuide() {
    if (!ShouldRun() || !context || !context->scheduler) return false;
    // A guide that was broken off starts over; the stored step is not resumed. With guideSteping
    // at 0 the first update sees 1 against 0 and enters step 1.
    userData->guideStep = 1;
    userData->guideComplete = false;
    guideSteping = 0;
    guideDB.Dispose();
    guideDB = context->scheduler->EveryUpdate().Subscribe([this] { OnGuideUpdate(); });
    return true;
}

void GuideService::StopGuide() {
    // The update goes first so that no step can be entered during the teardown. Clearing pending_
    // drops the calls queued for a screen that is still opening.
    guideDB.Dispose();
    waitDone_ = nullptr;
    waitThen_ = nullptr;
    DeleteMaskFollowClickPointDB();
    guideSteping = 0;
    pending_.clear();
    UI_GuideMenu* menu = Menu();
    if (menu && menu->isOpening) uIManager->CloseWindows(UI_GuideMenu::kTypeName);
}

void GuideService::FinishGuide() {
    if (userData) {
        // The record is complete before StopGuide and the save; levelModeGuideComplete is the flag
        // that keeps ShouldRun from starting the guide again.
        userData->guideStep = kDoneStep;
        userData->guideComplete = true;
        userData->levelModeGuideComplete = true;
    }
    StopGuide();
    SaveRecord();
}

void GuideService::SkipGuide() {
    if (userData) userData->guideStep = kDoneStep;
    ReSetGuideStep();
    FinishGuide();
}

void GuideService::SaveRecord() {
    if (userDataService) userDataService->SaveUserData();
}

void GuideService::SetStep(int step) {
    if (userData) userData->guideStep = step;
}

void GuideService::OnGuideUpdate() {
    if (!userData) return;
    int s = userData->guideStep;
    if (s < 1 || s > kLastStep) return;
    // EnterStep may leave guideSteping unchanged when the HUD or the backpack is not open, and the
    // step is then tried again on the next frame.
    if (guideSteping != s) EnterStep(s);
    if (waitDone_ && waitDone_()) {
        // The follow-up is moved out and both fields are cleared before it runs, because it may
        // set a new wait itself, as GuideClickTreeBlock2 does. Clearing afterwards would wipe that
        // new wait.
        CallBack<> then = std::move(waitThen_);
        waitDone_ = nullptr;
        waitThen_ = nullptr;
        if (then) then();
    }
    // Read again, since entering the step or running the follow-up may have changed it. At 0 no
    // step is in force and no threshold applies.
    int g = guideSteping;
    if (g < 1 || g > kLastStep) return;
    float x = links.heroX ? links.heroX() : 0.0f;
    // Until the hero is past the threshold the jump hole's click count is set back to 1 each
    // frame, so one failed jump does not use the hint up.
    if (g == 7 && x < kThresholds[7]) {
        if (UI_GuideMenu* menu = Menu()) menu->SetMinorClickCount(1);
        return;
    }
    float threshold = kThresholds[g];
    // A threshold of 0 or less means the step does not end by walking. Otherwise reaching that x
    // ends it, even when its taps were not all made.
    if (threshold <= 0 || x < threshold) return;
    CompleteStep(g);
}

// Setting guideSteping marks a step as entered. Step 1 does so through GuideMove's callback, and
// step 3 leaves it at 0 because GuideOpenPack moves the record on to 4 by itself.
void GuideService::EnterStep(int step) {
    switch (step) {
        case 1:
            GuideMove();
            break;
        case 2:
            GuideClickTreeBlock1();
            guideSteping = 2;
            break;
        case 3:
            GuideOpenPack();
            break;
        case 4:
            // The hint at the pack button stays until the player has really opened the backpack;
            // only then can its recipe markers be found.
            if (PackerOpen()) {
                GuideCompositeItem();
                guideSteping = 4;
            }
            break;
        case 5:
            GuideClickRandomBlock();
            guideSteping = 5;
            break;
        case 6:
            if (Hud()) {
                GuideSelectItem();
                guideSteping = 6;
            }
            break;
        case 7:
            if (Hud()) {
                GuideJump();
                guideSteping = 7;
            }
            break;
        case 8:
            GuideClickSoilBlock1();
            guideSteping = 8;
            break;
        case 9:
            if (Hud()) {
                // Set before the call, unlike the other steps: GuideSelectSwordNextAttack may put
                // it back to 0 to leave the step, and a later assignment would undo that.
                guideSteping = 9;
                GuideSelectSwordNextAttack();
            }
            break;
        case 10:
            GuideJoystickWardToUp();
            guideSteping = 10;
            break;
        default:
            break;
    }
}

void GuideService::CompleteStep(int step) {
    // A hole left on a world marker (its taps not all made) must not pull the next step's hole back.
    DeleteMaskFollowClickPointDB();
    waitDone_ = nullptr;
    waitThen_ = nullptr;
    if (step == kLastStep) {
        FinishGuide();
        return;
    }
    if (step == 1) {
        if (UI_GameProcessing* hud = Hud()) hud->SetPlayerInputStop();
    } else if (step == 7) {
        if (UI_GuideMenu* menu = Menu()) menu->SetMinorMaskToDefult();
    }
    // The record and guideSteping now differ, so the next update enters the new step: after step 5
    // they are 6 and 0.
    SetStep(step + 1);
    guideSteping = 0;
}

// --- Lookups ----------------------------------------------------------------------------------------

UI_GameProcessing* GuideService::Hud() const {
    auto* hud = uIManager ? uIManager->GetWindows<UI_GameProcessing>() : nullptr;
    // A HUD that is registered but closed is treated like none at all, so callers need a single
    // null check.
    return hud && hud->isOpening ? hud : nullptr;
}

bool GuideService::PackerOpen() const {
    UIBase* packer = uIManager ? uIManager->GetWindows("UI_Packer") : nullptr;
    return packer && packer->isOpening;
}

fg::GameObject* GuideService::HudMarker(const char* name) const {
    UI_GameProcessing* hud = Hud();
    return hud ? hud->gameObject()->FindDeep(name) : nullptr;
}

fg::GameObject* GuideService::PackerMarker(const char* name) const {
    UIBase* packer = uIManager ? uIManager->GetWindows("UI_Packer") : nullptr;
    return packer && packer->isOpening ? packer->gameObject()->FindDeep(name) : nullptr;
}

// Turns screen pixels into canvas units measured from the centre. On a 1920 by 1080 screen with a
// 960 by 540 canvas, the point (1440, 270) becomes (240, -135). Without a canvas the scale is 1.
fg::Vec2 GuideService::FixWorldToScreenPoint(fg::Vec2 point) const {
    fg::Vec2 screen = links.screenSize ? links.screenSize() : fg::Vec2{1920, 1080};
    fg::Vec2 canvas = canvasRtm ? canvasRtm->Size() : screen;
    if (screen.x <= 0 || screen.y <= 0) return {};
    return {(point.x - screen.x / 2) * canvas.x / screen.x, (point.y - screen.y / 2) * canvas.y / screen.y};
}

fg::Vec2 GuideService::MarkerPoint(const fg::GameObject* marker) const {
    auto* rt = marker ? marker->GetComponent<fg::RectTransform>() : nullptr;
    if (!rt) return {};
    // The layout is brought up to date first, or a marker on a freshly opened or changed screen
    // would give its old place.
    if (canvasRtm) canvasRtm->LayoutIfStale();
    return FixWorldToScreenPoint(rt->ScreenCenter());
}

// --- The guide screen -------------------------------------------------------------------------------

UI_GuideMenu* GuideService::Menu() {
    // The screen manager may unload a closed screen: never keep a pointer across that.
    guideMenu = uIManager ? uIManager->GetWindows<UI_GuideMenu>() : nullptr;
    return guideMenu;
}

// Runs the call at once on an open screen. Otherwise the call is queued, and only the first one
// asks for the screen; later ones join the queue while opening_ is set and run in the order they
// came.
void GuideService::WithMenu(std::function<void(UI_GuideMenu&)> use) {
    UI_GuideMenu* menu = Menu();
    if (menu && menu->isOpening) {
        use(*menu);
        return;
    }
    pending_.push_back(std::move(use));
    if (!uIManager || opening_) return;
    // Set before subscribing, so that a callback arriving within the Subscribe call can still
    // clear it.
    opening_ = true;
    uIManager->OpenWindowsAsync<UI_GuideMenu>().Subscribe([this](UI_GuideMenu* const& opened) {
        opening_ = false;
        guideMenu = opened;
        std::vector<std::function<void(UI_GuideMenu&)>> calls;
        // Swapping first lets a call queue new work without changing the list being walked. It
        // also means a failed opening drops the queued calls instead of replaying them later.
        calls.swap(pending_);
        if (!opened) return;
        opened->guideService = this;
        for (auto& call : calls) call(*opened);
    });
}

void GuideService::SetGuideMenu(int fingerAnim, int maskShape, fg::Vec2 maskPos, fg::Vec2 maskSize,
                                int clickCount, CallBack<> clickCB) {
    // Everything is captured by value because the call may run frames later, after this function's
    // arguments are gone.
    WithMenu([=](UI_GuideMenu& menu) {
        menu.SetMask(fingerAnim, maskShape, maskPos, maskSize, clickCount, clickCB);
    });
}

void GuideService::SetGuideMenuMinor(int fingerAnim, int maskShape, fg::Vec2 maskPos, fg::Vec2 maskSize,
                                     int clickCount, CallBack<> clickCB) {
    WithMenu([=](UI_GuideMenu& menu) {
        menu.SetMinorMask(fingerAnim, maskShape, maskPos, maskSize, clickCount, clickCB);
    });
}

// --- Holes ------------------------------------------------------------------------------------------

void GuideService::JoystickHole(int fingerAnim) {
    UI_GameProcessing* hud = Hud();
    if (!hud || !hud->myJoystickBG) return;
    // The hole is a fifth larger than the joystick's background, so a width of 200 gives 240.
    fg::Vec2 size = hud->myJoystickBG->sizeDelta() * 1.2f;
    SetGuideMenu(fingerAnim, kCircle, MarkerPoint(hud->myJoystickBG->gameObject()), size, kDisplayOnly,
                 nullptr);
}

// Unlike the kDisplayOnly holes, this one asks for one click on the hole itself and passes that
// click on to clickCB.
void GuideService::MarkerHole(fg::GameObject* marker, int shape, fg::Vec2 size, CallBack<> clickCB) {
    SetGuideMenu(kFingerClick, shape, MarkerPoint(marker), size, 1, std::move(clickCB));
}

// There is one wait at a time: a new one replaces the old, whose follow-up then never runs.
void GuideService::WaitFor(std::function<bool()> done, CallBack<> then) {
    waitDone_ = std::move(done);
    waitThen_ = std::move(then);
}

void GuideService::WorldMarkerWait(int index, int shape, bool blockWanted, CallBack<> then) {
    // The hole only shows where to tap; the tap itself reaches the world. The step moves on when the
    // block is really broken (or placed): a tap that broke nothing, or a placement refused, changes nothing.
    maskPoint = FixWorldToScreenPoint(links.worldMarkerScreenPoint ? links.worldMarkerScreenPoint(index)
                                                                   : fg::Vec2{});
    SetGuideMenu(kFingerClick, shape, maskPoint, kWorldHole, kDisplayOnly, nullptr);
    SubMaskFollowClickPoint(index);
    // With blockWanted false the wait ends when the marker's cell is empty, with true when it
    // holds a block. OnGuideUpdate asks once per frame.
    WaitFor([this, index,
             blockWanted] { return links.blockAtMarker && links.blockAtMarker(index) == blockWanted; },
            std::move(then));
}

void GuideService::SubMaskFollowClickPoint(int maskPointIndex) {
    // Only one marker is followed at a time; two subscriptions would pull the hole between their
    // points.
    DeleteMaskFollowClickPointDB();
    if (!context || !context->scheduler) return;
    maskFollowClickPointDB = context->scheduler->EveryUpdate().Subscribe([this, maskPointIndex] {
        UI_GuideMenu* menu = Menu();
        // Outside play the hole keeps its last place. During play it is worked out anew each
        // frame, as the marker's screen point can move.
        if (!menu || !gameService || !gameService->IsProcessing()) return;
        maskPoint = FixWorldToScreenPoint(
            links.worldMarkerScreenPoint ? links.worldMarkerScreenPoint(maskPointIndex) : fg::Vec2{});
        menu->SetMaskPosition(maskPoint);
    });
}

// --- Steps ------------------------------------------------------------------------------------------

void GuideService::GuideMove() {
    // guideSteping becomes 1 only if the HUD is open, because GuideJoystick returns before the
    // callback otherwise; step 1 is then tried again on the next frame.
    GuideJoystick([this] { guideSteping = 1; });
}

void GuideService::GuideJoystick() {
    JoystickHole(kFingerJoystick);
}

void GuideService::GuideJoystick(CallBack<> success) {
    if (!Hud()) return;
    JoystickHole(kFingerJoystick);
    if (success) success();
}

void GuideService::GuideJoystickWardToUp() {
    JoystickHole(kFingerJoystickWardToUp);
}

void GuideService::GuideJoystickAndDeleteMaskFollow() {
    DeleteMaskFollowClickPointDB();
    GuideJoystick();
}

// The two tree blocks are hinted one after the other, and then the joystick. This chain leaves the
// step number alone; walking past the threshold ends the step, as in the other block steps.
void GuideService::GuideClickTreeBlock1() {
    WorldMarkerWait(0, kRectangle, false, [this] { GuideClickTreeBlock2(); });
}

void GuideService::GuideClickTreeBlock2() {
    WorldMarkerWait(1, kRectangle, false, [this] { GuideJoystickAndDeleteMaskFollow(); });
}

void GuideService::GuideOpenPack() {
    UI_GameProcessing* hud = Hud();
    if (!hud) return;
    hud->SetPlayerInputStop();
    SetGuideMenu(kFingerClick, kRectangle, MarkerPoint(HudMarker("openPackGuide")), kPackHole, kDisplayOnly,
                 nullptr);
    // The record moves to step 4 without waiting for the tap, since the hole is display only. Step
    // 4 itself waits for the backpack to open.
    SetStep(4);
    guideSteping = 0;
}

// Each tap on a hole sets up the next one: this recipe, the sword recipe, the close button, the
// sword's quick slot and at last the joystick. All of it belongs to step 4.
void GuideService::GuideCompositeItem() {
    SetGuideMenu(kFingerClick, kCircle, MarkerPoint(PackerMarker("compositeGuide")), kRecipeHole, 1,
                 [this] { GuideCompositeSword(); });
}

void GuideService::GuideCompositeSword() {
    SetGuideMenu(kFingerClick, kCircle, MarkerPoint(PackerMarker("compositeSwordGuide")), kRecipeHole, 1,
                 [this] { GuideClosePack(); });
}

void GuideService::GuideClosePack() {
    if (!Hud()) return;
    // The backpack covers the pack button; its own close button sits where the hole would be.
    fg::GameObject* close = PackerMarker("closeButton");
    MarkerHole(close ? close : HudMarker("openPackGuide"), kRectangle, kPackHole,
               [this] { GuideSelectSword(); });
}

fg::GameObject* GuideService::QuickSlot(bool weapon, const char* marker) const {
    // The quick slot that holds what the step asks for (the first weapon, or the first block that can be
    // placed); the template's marker when none does.
    UI_GameProcessing* hud = Hud();
    if (!hud) return nullptr;
    ItemService* items = itemService;
    if (userDataService && items) {
        std::vector<ItemData>& list = userDataService->CurrentModeItemData();
        // Quick slot i shows inventory entry i, so the search stops at the shorter list. If entry
        // 0 is empty, entry 1 is food and entry 2 a usable weapon, the weapon search returns slot
        // 2.
        for (size_t i = 0; i < hud->items.size() && i < list.size(); ++i) {
            const ItemConfig* c = list[i].HasData() ? items->GetItemConfig(list[i].id) : nullptr;
            if (c && (weapon ? c->ItemType == 1 && c->CanUse == 1 : c->CanPlace == 1))
                return hud->items[i]->gameObject();
        }
    }
    return HudMarker(marker);
}

void GuideService::GuideSelectSword() {
    if (!Hud()) return;
    MarkerHole(QuickSlot(true, "selectSwordGuide"), kCircle, kSlotHole, [this] { GuideJoystick(); });
}

void GuideService::GuideClickRandomBlock() {
    // The HUD is optional here: without it the input is not stopped, but the hint for marker 2 is
    // still set up.
    if (UI_GameProcessing* hud = Hud()) hud->SetPlayerInputStop();
    WorldMarkerWait(2, kRectangle, false, [this] { GuideJoystickAndDeleteMaskFollow(); });
}

void GuideService::GuideSelectItem() {
    UI_GameProcessing* hud = Hud();
    if (!hud) return;
    hud->SetPlayerInputStop();
    MarkerHole(QuickSlot(false, "selectBlockGuide"), kRectangle, kSlotHole, [this] { GuidePlaceBlock(); });
}

// The one wait that wants a block to be present: marker 3's cell must be filled before the
// joystick hint returns.
void GuideService::GuidePlaceBlock() {
    WorldMarkerWait(3, kRectangle, true, [this] { GuideJoystickAndDeleteMaskFollow(); });
}

void GuideService::GuideJump() {
    UI_GameProcessing* hud = Hud();
    if (!hud) return;
    hud->SetPlayerInputStop();
    fg::GameObject* jump = hud->jumpButton ? hud->jumpButton->gameObject() : nullptr;
    // The hole's click raises the jump event itself, so the jump does not depend on the tap
    // reaching the button beneath.
    SetGuideMenuMinor(kFingerClick, kRectangle, MarkerPoint(jump), kActionHole, 1,
                      [] { GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerJump); });
    // The minor hole leaves the tip alone: the jump's tip is shown here.
    WithMenu([](UI_GuideMenu& menu) { menu.UpdateTip(); });
}

void GuideService::GuideClickSoilBlock1() {
    WorldMarkerWait(4, kCircle, false, [this] { GuideClickSoilBlock2(); });
}

void GuideService::GuideClickSoilBlock2() {
    WorldMarkerWait(5, kCircle, false, [this] { GuideJoystickAndDeleteMaskFollow(); });
}

void GuideService::GuideSelectSwordNextAttack() {
    if (links.enemyAlive && !links.enemyAlive()) {
        // The zombie is gone already: no "strike the zombie", straight on to the climb.
        SetStep(kLastStep);
        // With the record at kLastStep and this at 0, the next update enters the last step; the
        // current one stops when it reads the 0.
        guideSteping = 0;
        return;
    }
    MarkerHole(QuickSlot(true, "selectSwordGuide"), kCircle, kSlotHole, [this] { GuideAttack(); });
}

// A tap on this hole only brings back the joystick hint. Whether the enemy was struck or killed is
// not checked; the step still ends by the hero's position.
void GuideService::GuideAttack() {
    UI_GameProcessing* hud = Hud();
    if (!hud) return;
    fg::GameObject* attack = hud->attackButton ? hud->attackButton->gameObject() : nullptr;
    MarkerHole(attack, kRectangle, kActionHole, [this] { GuideJoystick(); });
}

}  // namespace ferngrit
