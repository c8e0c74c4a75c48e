/*
 * Runs the play screen: it turns touch, mouse, keys and pad into events on the global bus, and
 * shows what comes back as health, items, clock, tips and the timed treasure offer. Init finds the
 * widgets and makes the connections that last until OnDestroy; OnOpen refreshes the display and
 * starts the per-frame work, which runs only while the game reports that it is processing.
 * FrameUpdate then handles the touch stick before the keys, because a held stick (isTouchDown)
 * takes movement away from keys and pad. The rest of the game is reached through links, where a
 * call may be empty and is tested first. Each timed display keeps its own disposable, so that a
 * new showing can cancel the old timer.
 */
#include "game/ui/hud/UI_GameProcessing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Color.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/ItemConfig.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPointerHandler.h"
#include "game/ui/hud/GamepadControls.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/UI_ItemListItem.h"

namespace ferngrit {

namespace {

constexpr int kLevelLineText = 6;
constexpr int kDayLineText = 7;
constexpr int kDaySleepTipText = 9;
constexpr int kBackpackFullText = 260;
// Said once each time HP falls below half: hunger is the slow drain, and food is the cure.
constexpr int kHungryText = 2620;
constexpr float kHungryRatio = 0.5f;
constexpr int kTreasureSeconds = 60;
constexpr float kClockRefreshSeconds = 3;
constexpr int kQuickSlots = 7;
constexpr int kTooFarText = 621;
constexpr double kTooFarSeconds = 0.8;

GlobalEvent& Bus() {
    return GlobalEvent::Ins();
}

void Say(fg::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace

// links is created here so that it is never null; Init fills it and hands the same set to the item
// slots.
UI_GameProcessing::UI_GameProcessing() : links(std::make_shared<HudLinks>()) {}

// Only the base and the two stick settings are carried over. The copy gets its own empty link set,
// and its widgets are looked up by its own Init, so it doesn't act on the other screen's objects.
UI_GameProcessing::UI_GameProcessing(const UI_GameProcessing& other)
    : UIBase(other),
      maxJoystickThumbLenght(other.maxJoystickThumbLenght),
      defultTouchPoint(other.defultTouchPoint),
      links(std::make_shared<HudLinks>()) {}

// Silences the bus handlers made in Init even if OnDestroy did not run first.
UI_GameProcessing::~UI_GameProcessing() {
    *alive_ = false;
}

void UI_GameProcessing::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("maxJoystickThumbLenght", maxJoystickThumbLenght);
}

fg::Input* UI_GameProcessing::Input() const {
    return uIManager && uIManager->context ? uIManager->context->input : nullptr;
}

// A missing link counts as "no", here and in SandBox, so a screen without wiring behaves like an
// unguided level.
bool UI_GameProcessing::GuideHolds() const {
    return links->guideHolds && links->guideHolds();
}

bool UI_GameProcessing::SandBox() const {
    return links->isSandBox && links->isSandBox();
}

std::string UI_GameProcessing::Text(int id, const std::string& arg) const {
    return links->text ? links->text(id, arg) : std::string();
}

void UI_GameProcessing::Init() {
    UIBase::Init();
    // Must come before the rest of Init: the user data, the cue's text and the item slots all draw
    // on the filled links.
    FillHudLinks(*links, scene());
    userDataService = links->userDataService;
    canvasRtm = uIManager ? uIManager->mainCanvas : nullptr;

    fg::GameObject* root = gameObject();
    itemRoot = screens::Child(root, "itemRoot");
    openPackButton = screens::Widget<fg::Button>(root, "openPackButton");
    jumpButton = screens::Widget<fg::Button>(root, "jumpButton");
    jumpPointerHandler = jumpButton ? jumpButton->gameObject()->GetComponent<UIPointerHandler>() : nullptr;
    attackButton = screens::Widget<fg::Button>(root, "attackButton");
    attackPointerHandler =
        attackButton ? attackButton->gameObject()->GetComponent<UIPointerHandler>() : nullptr;
    edibleItemButton = screens::Widget<fg::Button>(root, "edibleItemButton");
    sleepButton = screens::Widget<fg::Button>(root, "sleepButton");
    abandonButton = screens::Widget<fg::Button>(root, "abandonButton");
    igniteTNTButton = screens::Widget<fg::Button>(root, "igniteTNTButton");
    levelText = screens::Widget<fg::Text>(root, "levelText");
    worldTimeBG = screens::Child(root, "worldTimeBG");
    worldTimeText = screens::Widget<fg::Text>(root, "worldTimeText");
    myJoystickRoot = screens::Widget<fg::RectTransform>(root, "myJoystickRoot");
    myJoystickBG = screens::Widget<fg::RectTransform>(root, "myJoystickBG");
    myJoystickThumb = screens::Widget<fg::RectTransform>(root, "myJoystickThumb");
    pauseButton = screens::Widget<fg::Button>(root, "pauseButton");
    playerHPImage = screens::Widget<fg::Image>(root, "playerHPImage");
    // The resting colour is read once, before a pulse can tint the bar; HPPulseUpdate blends from
    // it and returns to it.
    if (playerHPImage) hpFillColor = playerHPImage->color();
    tipsText = screens::Widget<fg::Text>(root, "tipsText");
    sleepMask = screens::Widget<fg::Image>(root, "sleepMask");
    goldText = screens::Widget<fg::Text>(root, "goldText");
    sandBoxTipsButton = screens::Widget<fg::Button>(root, "sandBoxTipsButton");
    randomBlockCountText = screens::Widget<fg::Text>(root, "randomBlockCountText");
    playerInputObject = screens::Child(root, "playerInputObject");
    playerInputField = screens::Widget<fg::InputField>(root, "playerInputField");
    levelTreasureButton = screens::Widget<fg::Button>(root, "levelTreasureButton");
    levelTreasureCloseTimeText = screens::Widget<fg::Text>(root, "levelTreasureCloseTimeText");
    openPackGuide = screens::Child(root, "openPackGuide");
    selectSwordGuide = screens::Child(root, "selectSwordGuide");
    selectBlockGuide = screens::Child(root, "selectBlockGuide");
    tooFarText = screens::Widget<fg::Text>(root, "tooFarText");
    signText = screens::Widget<fg::Text>(root, "signText");
    // The cue's dark backing, so it reads on a day or a night sky.
    tooFarCue = tooFarText ? tooFarText->gameObject()->parent() : nullptr;
    if (tooFarText) {
        tooFarText->SetText(Text(kTooFarText, ""));
        if (tooFarCue) tooFarCue->SetActive(false);
    }

    // Jump and attack hang on the pointer's down callback instead of onClick, so they act at the
    // press and don't wait for the release.
    if (jumpPointerHandler)
        jumpPointerHandler->downCallBack = [] { Bus().ExecutionEvent(eGlobalEvent::PlayerJump); };
    if (attackPointerHandler)
        attackPointerHandler->downCallBack = [] { Bus().ExecutionEvent(eGlobalEvent::PlayerAttack); };
    if (openPackButton) openPackButton->onClick.AddListener([this] { OpenWindows("UI_Packer"); });
    if (pauseButton) pauseButton->onClick.AddListener([this] { OpenWindows("UI_GamePause"); });
    if (edibleItemButton)
        edibleItemButton->onClick.AddListener([] { Bus().ExecutionEvent(eGlobalEvent::PlayerEdibleItem); });
    if (igniteTNTButton)
        igniteTNTButton->onClick.AddListener([] { Bus().ExecutionEvent(eGlobalEvent::PlayerIgniteTNT); });
    if (sleepButton) sleepButton->onClick.AddListener([this] { OnSleepClick(); });
    if (abandonButton) abandonButton->onClick.AddListener([this] { OnAbandonClick(); });
    if (levelTreasureButton) levelTreasureButton->onClick.AddListener([this] { OnLevelTreasureClick(); });
    if (sandBoxTipsButton)
        sandBoxTipsButton->onClick.AddListener([this] { screens::SetShown(sandBoxTipsButton, false); });
    if (playerInputField)
        playerInputField->onEndEdit.AddListener([this](const std::string& text) {
            // Only the sandbox passes text on, so a level's sign can't be rewritten from here.
            if (SandBox()) Bus().ExecutionEvent(eGlobalEvent::PlayerInputContent, text);
        });

    items.clear();
    if (itemRoot) {
        for (size_t i = 0; i < itemRoot->ChildCount(); ++i) {
            if (auto* slot = itemRoot->Child(i)->GetComponent<UI_ItemListItem>()) {
                // The slot number is the child's index, whereas UpdateItems pairs items with the
                // data by position in the list. The two agree only while the slots are the first
                // children, with nothing else between them.
                slot->Init(static_cast<int>(i), links);
                items.push_back(slot);
            }
        }
    }

    // The bus can hold these callbacks longer than the screen lives. Each one therefore goes
    // through guard, which locks the shared flag and drops the event when the flag is gone or
    // false, before the captured this is touched. A new bus handler that uses this needs the same
    // wrapping.
    std::weak_ptr<bool> alive = alive_;
    auto guard = [alive](auto fn) {
        return [alive, fn](auto... args) {
            if (auto a = alive.lock(); a && *a) fn(args...);
        };
    };
    Bus().AddEvent(eGlobalEvent::UI_GameProcessing_UpdateItem,
                   CallBack<int>(guard([this](int slot) { UpdateItems(slot); })), true);
    // The bar's fill doubles as the last known ratio, so both comparisons have to run before
    // SetFillAmount. A fall from 0.55 to 0.45 pulses and shows the hunger tip; from 0.45 to 0.40
    // it only pulses, since the bar was already below half. The tip can come again once health has
    // been back at 0.5 or more.
    Bus().AddEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow,
                   CallBack<float>(guard([this](float ratio) {
                       if (!playerHPImage) return;
                       // Losing HP (the survival drain's every tick, or a blow) makes the bar pulse.
                       if (ratio < playerHPImage->fillAmount()) hpPulseTime = kHPPulseSeconds;
                       if (ratio < kHungryRatio && playerHPImage->fillAmount() >= kHungryRatio && isOpening)
                           ShowTips(Text(kHungryText, ""), 4);
                       playerHPImage->SetFillAmount(ratio);
                   })),
                   true);
    Bus().AddEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive,
                   CallBack<bool>(guard([this](bool on) { screens::SetShown(sleepButton, on); })), true);
    Bus().AddEvent(eGlobalEvent::UI_GameProcessing_UpdateIgniteTNTButtonActive,
                   CallBack<bool>(guard([this](bool on) { screens::SetShown(igniteTNTButton, on); })), true);
    // One panel serves both modes: the sandbox shows the input field and the title, a level shows
    // the wrapped text. Both widgets get the text, and the mode decides which is visible.
    Bus().AddEvent(
        eGlobalEvent::UI_GameProcessing_PlayerInputActive,
        CallBack<bool, std::string>(guard([this](bool on, std::string text) {
            if (playerInputObject) playerInputObject->SetActive(on);
            if (playerInputField) playerInputField->SetTextWithoutNotify(text);
            // In a level the sign is read, not written: its whole text, wrapped.
            bool read = !SandBox();
            if (signText) {
                signText->SetText(SignText(text));
                screens::SetShown(signText, read);
            }
            screens::SetShown(playerInputField, !read);
            // A sign being read lets taps through to the blocks behind it.
            if (auto* panel = playerInputObject ? playerInputObject->GetComponent<fg::Image>() : nullptr)
                panel->SetRaycastTarget(!read);
            if (playerInputObject)
                if (fg::GameObject* title = playerInputObject->Find("Title")) title->SetActive(!read);
        })),
        true);
    Bus().AddEvent(eGlobalEvent::UI_GameProcessing_ReStartLevelTreasureCloseTime,
                   CallBack<>(guard([this] { ReStartLevelTreasureCloseTime(); })));
    screens::SetShown(sleepButton, false);

    if (userDataService) {
        // Held in lifetime_, not comp, so the subscriptions made here last until OnDestroy. The
        // slots thus follow the item list even while the screen is closed, and the backpack tip
        // has to check isOpening itself.
        lifetime_.Add(userDataService->SubOnItemListChange().Subscribe(
            [this] { UpdateItems(userDataService->GetCurrentSelectItemID()); }));
        lifetime_.Add(userDataService->SubOnBackpackFull().Subscribe([this](const int&) {
            if (isOpening) ShowTips(Text(kBackpackFullText, ""), 2);
        }));
    }
}

void UI_GameProcessing::OnOpen() {
    UIBase::OnOpen();
    StartLevelTreasure();
    bool sandBox = SandBox();
    if (playerInputField) {
        playerInputField->SetReadOnly(!sandBox);
        playerInputField->SetTextWithoutNotify("");
    }
    if (playerInputObject) playerInputObject->SetActive(false);
    screens::SetShown(sleepMask, false);

    // The present count is drawn first and the stream then brings later values, so the line is
    // right before the first block is opened.
    UpdateRandomBlockCount(links->openedRandomBlocks ? links->openedRandomBlocks() : 0);
    if (links->randomBlockStream)
        comp.Add(links->randomBlockStream().Subscribe([this](const int& n) { UpdateRandomBlockCount(n); }));
    // The mystery-block line belongs to levels.
    if (fg::GameObject* line = gameObject()->FindDeep("randomBlockBG")) line->SetActive(!sandBox);

    screens::SetShown(sandBoxTipsButton, false);
    // The sandbox hint is shown once per user data: the flag is set as soon as the hint appears,
    // whether or not the player presses it away.
    if (sandBox && userDataService && !userDataService->userData.sandBoxGuidComplete) {
        screens::SetShown(sandBoxTipsButton, true);
        userDataService->userData.sandBoxGuidComplete = true;
    }

    if (worldTimeBG) worldTimeBG->SetActive(sandBox);
    UpdateWorldTime();
    UpdateLevelText();
    UpdateItems(userDataService ? userDataService->GetCurrentSelectItemID() : 0);

    GameContext* c = uIManager ? uIManager->context : nullptr;
    if (c && c->scheduler) {
        // The frame work hangs on isProcessing: with the link empty or false, input, pulse and
        // clock all stand still. Without a loop the time step is 0.
        comp.Add(c->scheduler->EveryUpdate().Subscribe([this, c] {
            if (links->isProcessing && links->isProcessing())
                FrameUpdate(c->loop ? c->loop->Time().deltaTime : 0);
        }));
    }
    if (userDataService) {
        Say(goldText, std::to_string(userDataService->GetGold()));
        comp.Add(userDataService->SubGoldChange().Subscribe(
            [this](const int& gold) { Say(goldText, std::to_string(gold)); }));
    }
}

void UI_GameProcessing::OnClose() {
    UIBase::OnClose();
    if (sleepTweener) sleepTweener->Kill();
    sleepTweener.reset();
    sleepDisposable.Dispose();
    screens::SetShown(sleepMask, false);
    // Sends PlayerStop whichever control was moving the hero, so keyMoving_ below is simply
    // cleared without a second event. Otherwise the hero could walk on behind a closed screen.
    SetPlayerInputStop();
    keyMoving_ = false;
    pad_.Hide();
    // The countdown does not resume: OnOpen starts the offer again from the full time if it is
    // still due.
    levelTreasureDelayCloseDB.Dispose();
}

// Mutes the bus handlers first, then ends everything else whose callback captures this. Any new
// timer or subscription has to be disposed here as well, or it may fire into a destroyed screen.
void UI_GameProcessing::OnDestroy() {
    *alive_ = false;
    if (sleepTweener) sleepTweener->Kill();
    sleepDisposable.Dispose();
    showTipsDisposable.Dispose();
    tooFarDisposable.Dispose();
    levelTreasureDelayCloseDB.Dispose();
    lifetime_.Dispose();
    comp.End();
}

void UI_GameProcessing::SetPlayerInputStop() {
    isTouchDown = false;
    SetThumb({0, 0});
    Bus().ExecutionEvent(eGlobalEvent::PlayerStop);
}

void UI_GameProcessing::SetThumb(fg::Vec2 local) {
    if (myJoystickThumb) myJoystickThumb->SetAnchoredPosition(local);
}

fg::Vec2 UI_GameProcessing::ToCanvas(fg::Vec2 screen) const {
    // From the screen's own corner: inside the safe area the zone and the stick move with it.
    return ScreenToPanel(screen);
}

// The lower and left borders belong to the zone, the upper and right ones don't. Without a zone
// widget no press can start the stick.
bool UI_GameProcessing::InZone(fg::Vec2 p) const {
    if (!myJoystickRoot) return false;
    // The zone sits with its pivot on the canvas's bottom-left corner, so its local space is the canvas's.
    fg::Vec2 lo = myJoystickRoot->offsetMin();
    fg::Vec2 hi = myJoystickRoot->offsetMax();
    return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y;
}

// The order matters: TouchControlsUpdate may drop a held stick, StickUpdate then settles
// isTouchDown, and KeyUpdate reads it to decide whether keys and pad may move the hero.
void UI_GameProcessing::FrameUpdate(float deltaTime) {
    HPPulseUpdate(deltaTime);
    if (fg::Input* input = Input()) {
        TouchControlsUpdate(*input);
        StickUpdate(*input);
        KeyUpdate(*input, deltaTime);
        TapCueUpdate(*input);
    }
    if (SandBox()) {
        updateInterval += deltaTime;
        if (updateInterval > kClockRefreshSeconds) {
            // Subtracting keeps the overshoot: at 3.02 seconds the next wait starts from 0.02, so
            // the refresh doesn't drift with the frame length.
            updateInterval -= kClockRefreshSeconds;
            UpdateLevelText();
            UpdateWorldTime();
        }
    }
}

// Follows the device last used. A new touch or click beats the pad within one frame, and when
// neither is used the controls stay as they are.
void UI_GameProcessing::TouchControlsUpdate(fg::Input& input) {
    bool touched = input.GetMouseButtonDown(0);
    for (int i = 0; i < input.TouchCount() && !touched; ++i)
        touched = input.GetTouch(i).phase == fg::TouchPhase::Began;
    if (touched)
        ShowTouchControls(true);
    else if (input.PadUsed())
        ShowTouchControls(false);
}

void UI_GameProcessing::ShowTouchControls(bool shown) {
    if (shown == touchControlsShown_) return;
    touchControlsShown_ = shown;
    // Hiding the stick under a finger has to stop the hero too, or the press would go on steering
    // with nothing on screen.
    if (!shown && isTouchDown) SetPlayerInputStop();
    if (myJoystickBG) myJoystickBG->gameObject()->SetActive(shown);
    if (jumpButton) jumpButton->gameObject()->SetActive(shown);
    if (attackButton) attackButton->gameObject()->SetActive(shown);
}

// Carries one press from start to release. It begins on free ground inside the zone, is followed
// by finger id (or the mouse when there are no touches), sends PlayerMove in each frame it is
// held, and ends with one PlayerStop. Because the finger is remembered, another finger can press
// buttons meanwhile.
void UI_GameProcessing::StickUpdate(fg::Input& input) {
    int touches = input.TouchCount();
    bool began = false;
    if (touches > 0) {
        const fg::Touch& last = input.GetTouch(touches - 1);
        began = last.phase == fg::TouchPhase::Began && !input.IsPointerOverWidget(last.fingerId);
    } else {
        began = input.GetMouseButtonDown(0) && !input.IsPointerOverWidget(-1);
    }

    if (began && !isTouchDown) {
        // In a level, a press on free ground also puts away the sign being read, wherever it
        // lands. In the sandbox the panel stays, as the player may be writing in it.
        if (!SandBox()) {
            if (playerInputObject) playerInputObject->SetActive(false);
            if (playerInputField) playerInputField->SetTextWithoutNotify("");
        }
        // Used when there are touches but none lies in the zone; the stick then starts only if
        // this point is itself inside.
        fg::Vec2 candidate = ToCanvas(defultTouchPoint);
        if (touches == 0) {
            candidate = ToCanvas(input.MousePosition());
        } else {
            for (int i = 0; i < touches; ++i) {
                const fg::Touch& t = input.GetTouch(i);
                fg::Vec2 p = ToCanvas(t.position);
                if (InZone(p)) {
                    candidate = p;
                    currentTouchFingerId = t.fingerId;
                    break;
                }
            }
        }
        if (InZone(candidate)) isTouchDown = true;
    }

    if (isTouchDown) {
        bool released = false;
        if (touches > 0) {
            const fg::Touch* t = input.FindTouch(currentTouchFingerId);
            released = t && (t->phase == fg::TouchPhase::Ended || t->phase == fg::TouchPhase::Canceled);
        } else {
            released = input.GetMouseButtonUp(0);
        }
        if (released) {
            SetPlayerInputStop();
            // Leaves at once, so that no PlayerMove follows the PlayerStop in the same frame.
            return;
        }
    }

    if (!isTouchDown) {
        SetThumb({0, 0});
        return;
    }
    fg::Vec2 p;
    if (touches > 0) {
        const fg::Touch* t = input.FindTouch(currentTouchFingerId);
        p = t ? ToCanvas(t->position) : fg::Vec2{0, 0};
    } else {
        p = ToCanvas(input.MousePosition());
    }
    fg::Vec2 centre = myJoystickBG ? myJoystickBG->anchoredPosition() : fg::Vec2{};
    // While the guide holds the play, the finger only has to stay down: its place is replaced by a
    // point one stick width to the right, so the direction is (1, 0) wherever the finger is. At
    // step 10 the point is also one stick height up, which makes the direction diagonal.
    if (GuideHolds() && myJoystickBG) {
        fg::Vec2 size = myJoystickBG->sizeDelta();
        p = centre + (userDataService->GetGuideStep() == 10 ? fg::Vec2{size.x, size.y} : fg::Vec2{size.x, 0});
    }
    fg::Vec2 v = p - centre;
    float length = std::sqrt(v.x * v.x + v.y * v.y);
    // The knob is held within its limit, but the move event gets the bare direction. With a limit
    // of 25, a pull of (30, 40) puts the knob at (15, 20) and sends (0.6, 0.8), so pulling further
    // doesn't change what the hero is told.
    fg::Vec2 knob = length > maxJoystickThumbLenght ? v * (maxJoystickThumbLenght / length) : v;
    SetThumb(knob);
    Bus().ExecutionEvent(eGlobalEvent::PlayerMove, length > 0 ? v * (1.0f / length) : fg::Vec2{0, 0});
}

void UI_GameProcessing::KeyUpdate(fg::Input& input, float deltaTime) {
    // Stands before the early returns below, so a pause is answered even while text is typed or
    // another screen is on top. The isOpening test keeps it from opening the pause screen again in
    // each frame.
    if (input.Paused() && uIManager) {
        UIBase* pause = uIManager->GetWindows("UI_GamePause");
        if (!pause || !pause->isOpening) OpenWindows("UI_GamePause");
    }
    // While the sign is being written, letters such as "e" or "a" are text and must not open the
    // backpack or move the hero.
    if (playerInputField && playerInputField->isFocused()) return;

    // With a panel over the play screen the keys are the panel's (Escape is "back" everywhere).
    UIBase* top = uIManager ? uIManager->TopScreenBelowGuide() : this;
    // Without a manager the screen counts itself as the top one, so the keys still work.
    if (top != this) {
        pad_.Hide();
        // The stop is sent once, on the first frame under the panel, because keyMoving_ is cleared
        // with it.
        if (keyMoving_) {
            keyMoving_ = false;
            Bus().ExecutionEvent(eGlobalEvent::PlayerStop);
        }
        if (top && top->ClassName() == "UI_Packer" && (input.GetKeyDown("e") || input.GetKeyDown("pad y"))) {
            input.ConsumeKeyDown("e");
            input.ConsumeKeyDown("pad y");
            CloseWindows("UI_Packer");
        }
        return;
    }
    if (input.GetKeyDown("e") || input.GetKeyDown("tab")) {
        input.ConsumeKeyDown("e");
        input.ConsumeKeyDown("tab");
        OpenWindows("UI_Packer");
    }
    // May open a screen from within. Movement read further down in this frame is still sent, and
    // the next frame's check for the top screen ends it.
    pad_.Update(*this, input, deltaTime);
    // Space is the hero's own jump key.
    if (input.GetKeyDown("j") || input.GetKeyDown("left ctrl"))
        Bus().ExecutionEvent(eGlobalEvent::PlayerAttack);
    // F eats the selected food, as the eat button does (shown only while food is selected).
    if (input.GetKeyDown("f") && edibleItemButton && edibleItemButton->gameObject()->activeInHierarchy())
        Bus().ExecutionEvent(eGlobalEvent::PlayerEdibleItem);
    // Keys "1" to "7" choose slots 0 to 6. The selection goes out before CheckPlayerWeapon,
    // because UpdateItems is what stores it; GamepadControls::StepSlot keeps the same order.
    for (int i = 0; i < kQuickSlots; ++i) {
        if (input.GetKeyDown(std::to_string(i + 1))) {
            Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, i);
            Bus().ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
        }
    }

    if (isTouchDown) {
        // No PlayerStop here: the touch stick now drives the hero and sends its own when it is let
        // go.
        keyMoving_ = false;
        return;
    }
    fg::Vec2 dir;
    if (input.GetKey("a") || input.GetKey("left")) dir.x -= 1;
    if (input.GetKey("d") || input.GetKey("right")) dir.x += 1;
    if (input.GetKey("w") || input.GetKey("up")) dir.y += 1;
    if (input.GetKey("s") || input.GetKey("down")) dir.y -= 1;
    // The pad is asked only when the keys add up to nothing, which includes opposite keys held
    // together.
    if (dir == fg::Vec2{}) dir = GamepadControls::MoveDirection(input);
    float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    if (length > 0) {
        Bus().ExecutionEvent(eGlobalEvent::PlayerMove, dir * (1.0f / length));
        // Remembers that movement came from keys or pad, so that letting go sends a single
        // PlayerStop and an idle keyboard sends none.
        keyMoving_ = true;
    } else if (keyMoving_) {
        keyMoving_ = false;
        Bus().ExecutionEvent(eGlobalEvent::PlayerStop);
    }
}

std::string UI_GameProcessing::SignText(const std::string& content) const {
    // A level's sign may name a text of the language table ("#625") so that it reads in every language.
    if (content.size() < 2 || content[0] != '#' ||
        content.find_first_not_of("0123456789", 1) != std::string::npos || content.size() > 7)
        return content;
    // The length limit above leaves at most six digits, so the number fits an int and std::stoi
    // can't overflow. "#625" looks up text 625; "#", "#12a" or an id without a text is shown as
    // written.
    std::string text = Text(std::stoi(content.substr(1)), "");
    return text.empty() ? content : text;
}

void UI_GameProcessing::HPPulseUpdate(float deltaTime) {
    if (!playerHPImage || hpPulseTime <= 0) return;
    // Stopping at exactly 0 gives the last frame a glow of 0, which puts the resting colour back.
    // In between, the sine rises from 0 to full at half time and falls again.
    hpPulseTime = std::max(0.0f, hpPulseTime - deltaTime);
    float t = 1 - hpPulseTime / kHPPulseSeconds;
    float glow = hpPulseTime > 0 ? std::sin(t * 3.14159265f) : 0.0f;
    playerHPImage->SetColor(fg::Color::Lerp(hpFillColor, kHPPulseColor, glow));
}

void UI_GameProcessing::TapCueUpdate(fg::Input& input) {
    // A tap on the world (as the hero reads it) beyond the hero's reach shows the cue where it landed.
    fg::Vec2 screen;
    if (input.TouchCount() > 0) {
        const fg::Touch& t = input.GetTouch(input.TouchCount() - 1);
        if (t.phase != fg::TouchPhase::Began || input.IsPointerOverWidget(t.fingerId)) return;
        screen = t.position;
    } else {
        if (!input.GetMouseButtonDown(0) || input.IsPointerOverWidget(-1)) return;
        screen = input.MousePosition();
    }
    // The link judges the tap in screen pixels, while the cue is placed in panel units, 40 above
    // the tap.
    if (!tooFarText || !tooFarCue || !links->tapTooFar || !links->tapTooFar(screen)) return;
    if (auto* rt = tooFarCue->GetComponent<fg::RectTransform>())
        rt->SetAnchoredPosition(ToCanvas(screen) + fg::Vec2{0, 40});
    tooFarText->SetText(Text(kTooFarText, ""));
    tooFarCue->SetActive(true);
    // Drops the timer of an earlier tap, which would hide the new cue too soon: after taps at 0
    // and 0.5 seconds the cue goes at 1.3, not at 0.8.
    tooFarDisposable.Dispose();
    GameContext* c = uIManager ? uIManager->context : nullptr;
    if (c && c->scheduler)
        tooFarDisposable =
            c->scheduler->Timer(kTooFarSeconds).Subscribe([this] { tooFarCue->SetActive(false); });
}

void UI_GameProcessing::UpdateItems(int selectID) {
    if (!userDataService) return;
    // Stored before anything is drawn, since the selected item read below depends on it. This
    // makes the method both the way to change the selection and the way to refresh the slots.
    userDataService->SetCurrentSelectItemID(selectID);
    std::vector<ItemData>& list = userDataService->CurrentModeItemData();
    // Stops at the shorter of the two lists, so surplus slots or surplus items are passed over.
    for (size_t i = 0; i < items.size() && i < list.size(); ++i) items[i]->OnUpdate(list[i]);
    ItemData selected = userDataService->GetCurrentSelectItemData();
    const ItemConfig* config =
        selected.HasData() && links->itemConfig ? links->itemConfig(selected.id) : nullptr;
    // An empty slot or a missing catalogue leaves config null and hides the eat button. The
    // button's visibility is also the permission to eat for the F key and the pad, which test it
    // and not the item.
    screens::SetShown(edibleItemButton, config && config->CanUse == 1 && config->ItemType == 2);
    screens::SetShown(abandonButton, selected.HasData());
}

void UI_GameProcessing::OnAbandonClick() {
    if (!userDataService) return;
    // Taken by value, so the id for the throw doesn't depend on what SubItem does to the slot.
    ItemData selected = userDataService->GetCurrentSelectItemData();
    if (!selected.HasData()) return;
    userDataService->SubItem(selected.id, 1);
    fg::Vec2 facing = links->heroFacing ? links->heroFacing() : fg::Vec2{1, 0};
    fg::Vec2 centre = links->heroCenter ? links->heroCenter() : fg::Vec2{};
    // The item appears one facing vector from the hero and is pushed the same way: at (3, 5)
    // facing (-1, 0) it starts at (2, 5). Without a facing link it goes to the right.
    if (links->throwItem) links->throwItem(selected.id, centre + facing, facing);
}

void UI_GameProcessing::UpdateLevelText() {
    bool sandBox = SandBox();
    int value =
        sandBox ? (links->day ? links->day() : 0) : (userDataService ? userDataService->GetLevel() : 1);
    Say(levelText, Text(sandBox ? kDayLineText : kLevelLineText, std::to_string(value)));
}

void UI_GameProcessing::UpdateWorldTime() {
    // Only whole hours are shown, so 13.75 reads "13:00".
    int hour = static_cast<int>(std::floor(links->hour ? links->hour() : 0.0f));
    Say(worldTimeText, std::to_string(hour) + ":00");
}

void UI_GameProcessing::UpdateRandomBlockCount(int opened) {
    if (!userDataService) return;
    int total = userDataService->GetLevelRandomBlockCount(userDataService->GetLevel());
    // A level without mystery blocks leaves the text untouched instead of showing "0/0".
    if (total <= 0) return;
    Say(randomBlockCountText, std::to_string(opened) + "/" + std::to_string(total));
}

void UI_GameProcessing::ShowTips(const std::string& text, double seconds) {
    Say(tipsText, text);
    screens::SetShown(tipsText, true);
    // A new tip cancels the timer of the one before, so it stays for its own full time. Without a
    // scheduler it stays until something else hides it.
    showTipsDisposable.Dispose();
    GameContext* c = uIManager ? uIManager->context : nullptr;
    if (c && c->scheduler)
        showTipsDisposable =
            c->scheduler->Timer(seconds).Subscribe([this] { screens::SetShown(tipsText, false); });
}

// Sleeping is refused by day with a tip. Otherwise the mask fades in for one second, the clock
// jumps while the screen is covered, and the mask fades out for another. PlayerSleep is sent at
// the start and again from the two-second timer, which matches the two fades together.
void UI_GameProcessing::OnSleepClick() {
    if (links->isDay && links->isDay()) {
        ShowTips(Text(kDaySleepTipText, ""), 3);
        return;
    }
    Bus().ExecutionEvent(eGlobalEvent::PlayerSleep);
    GameContext* c = uIManager ? uIManager->context : nullptr;
    if (sleepTweener) sleepTweener->Kill();
    sleepTweener.reset();
    if (sleepMask) {
        fg::Color color = sleepMask->color();
        // Made transparent before it is activated, or the alpha left from last time could flash
        // up.
        color.a = 0;
        sleepMask->SetColor(color);
        sleepMask->gameObject()->SetActive(true);
    }
    auto getAlpha = [this] { return sleepMask ? sleepMask->color().a : 0.0f; };
    auto setAlpha = [this](float a) {
        if (!sleepMask) return;
        fg::Color color = sleepMask->color();
        color.a = a;
        sleepMask->SetColor(color);
    };
    if (c && c->tweens) {
        sleepTweener = c->tweens->To(getAlpha, setAlpha, 1, 1);
        sleepTweener->OnComplete([this, c, getAlpha, setAlpha] {
            // The clock moves before saveSleepPoint, so the world is saved in the new morning, and
            // before the two texts are redrawn from it.
            if (links->setNextDayTime) links->setNextDayTime(7);
            if (SandBox() && links->saveSleepPoint) links->saveSleepPoint();
            UpdateLevelText();
            UpdateWorldTime();
            sleepTweener = c->tweens->To(getAlpha, setAlpha, 0, 1);
        });
    }
    // Replaces a timer still running from an earlier press, so only the latest one hides the mask
    // and sends the closing event.
    sleepDisposable.Dispose();
    if (c && c->scheduler)
        sleepDisposable = c->scheduler->Timer(2).Subscribe([this] {
            screens::SetShown(sleepMask, false);
            Bus().ExecutionEvent(eGlobalEvent::PlayerSleep);
        });
}

bool UI_GameProcessing::TreasureTaken() const {
    return userDataService && userDataService->GetLevelTreasureState(userDataService->GetLevel());
}

// Offers the treasure only in a level where it hasn't been taken yet, and starts the one-second
// ticks that LevelTreasureTick counts.
void UI_GameProcessing::StartLevelTreasure() {
    if (SandBox() || TreasureTaken()) {
        screens::SetShown(levelTreasureButton, false);
        return;
    }
    isInLevelTreasure = false;
    levelTreasureCloseTime = kTreasureSeconds;
    screens::SetShown(levelTreasureButton, true);
    Say(levelTreasureCloseTimeText, std::to_string(levelTreasureCloseTime));
    levelTreasureDelayCloseDB.Dispose();
    GameContext* c = uIManager ? uIManager->context : nullptr;
    if (c && c->scheduler)
        levelTreasureDelayCloseDB = c->scheduler->Interval(1).Subscribe([this] { LevelTreasureTick(); });
}

void UI_GameProcessing::LevelTreasureTick() {
    // The offer waits while the guide holds a first-time player, or it is gone before the guide ends.
    if (isInLevelTreasure || GuideHolds()) return;
    levelTreasureCloseTime -= 1;
    Say(levelTreasureCloseTimeText, std::to_string(std::max(levelTreasureCloseTime, 0)));
    // Tests for below 0, not for 0, so the "0" stays readable for one tick: counting from 60, the
    // button goes at the 61st.
    if (levelTreasureCloseTime < 0) {
        screens::SetShown(levelTreasureButton, false);
        levelTreasureDelayCloseDB.Dispose();
    }
}

void UI_GameProcessing::OnLevelTreasureClick() {
    // Halts the countdown while the treasure menu is up; ReStartLevelTreasureCloseTime lets it run
    // again.
    isInLevelTreasure = true;
    OpenWindows("UI_LevelTreasureMenu");
}

// Only the flag and the count are reset, because the interval from StartLevelTreasure keeps
// ticking while the flag halts the count. The button is judged afresh, as the treasure may have
// been taken in the meantime.
void UI_GameProcessing::ReStartLevelTreasureCloseTime() {
    isInLevelTreasure = false;
    levelTreasureCloseTime = kTreasureSeconds;
    Say(levelTreasureCloseTimeText, std::to_string(levelTreasureCloseTime));
    screens::SetShown(levelTreasureButton, !SandBox() && !TreasureTaken());
}

}  // namespace ferngrit
