#pragma once
// The guide through the first level: a step machine over the record's guideStep. Each step puts a hole
// over one target (a HUD button, a backpack recipe or a block of the map, followed as the camera moves)
// and advances on taps inside the hole or when the hero walks past the step's threshold.
//
// The guide runs on a player's first level 1: level mode, level 1, a stored step of 1 to 10 and a level
// guide never finished, skipped or won (levelModeGuideComplete false), and the "guide" setting on. While its
// screen is open the HUD's stick steers by itself (IsGuideIng); the record's isGuideing is only a copy.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/shell/CallBack.h"
#include "game/shell/ServiceBase.h"

namespace fg {
class Canvas;
class GameObject;
}  // namespace fg

namespace ferngrit {

class GameService;
class MapManager;
class PlayerManager;
class ItemService;
class UIManager;
class UI_GameProcessing;
class UI_GuideMenu;
class UserDataService;
struct UserData;

class GuideService : public ServiceBase {
    FG_SERVICE(GuideService)
  public:
    // Finger clips and hole shapes (the arguments of SetGuideMenu).
    static constexpr int kFingerJoystick = 1;
    static constexpr int kFingerJoystickWardToUp = 2;
    static constexpr int kFingerClick = 0;
    static constexpr int kCircle = 0;
    static constexpr int kRectangle = 1;
    // Taps of a hole that only shows where to press.
    static constexpr int kDisplayOnly = 999;
    static constexpr int kLastStep = 10;
    static constexpr int kDoneStep = 11;
    // Hero x each step's exit waits for (index = step; 0 where a step has none).
    static constexpr float kThresholds[kLastStep + 1] = {0, 2, 3, 0, 6, 8, 12, 14, 20, 25, 27};

    void OnStart() override;

    void OnGuideUpdate();
    void ReSetGuideStep() { guideSteping = 0; }
    void SetGuideMenu(int fingerAnim, int maskShape, fg::Vec2 maskPos, fg::Vec2 maskSize, int clickCount,
                      CallBack<> clickCB);
    void SetGuideMenuMinor(int fingerAnim, int maskShape, fg::Vec2 maskPos, fg::Vec2 maskSize, int clickCount,
                           CallBack<> clickCB);
    void DeleteMaskFollowClickPointDB() { maskFollowClickPointDB.Dispose(); }

    // Whether a game starting now runs the guide (see the header comment).
    bool ShouldRun() const;
    // Starts the guide from its first step (the game service's start of play calls it through the state
    // change); returns whether it runs.
    bool StartGuide();
    // Ends the guide for good (finished, skipped or the level won): stored and never started again.
    void FinishGuide();
    // The skip button.
    void SkipGuide();
    // Stops the guide for this play without storing anything (the game left play).
    void StopGuide();
    bool Running() const { return !guideDB.IsDisposed(); }
    // Whether the guide holds the play now: its screen is open and the guide is not complete. Never read
    // from the record, where a quit mid-guide leaves isGuideing set.
    bool IsGuideIng() const;

    // A screen point (pixels, bottom-left origin) as a canvas point with its origin at the canvas centre.
    fg::Vec2 FixWorldToScreenPoint(fg::Vec2 point) const;
    // The canvas point of a HUD or backpack marker (its rectangle's centre).
    fg::Vec2 MarkerPoint(const fg::GameObject* marker) const;

    GameService* gameService = nullptr;
    UserDataService* userDataService = nullptr;
    UserData* userData = nullptr;
    UIManager* uIManager = nullptr;
    MapManager* mapManager = nullptr;
    PlayerManager* playerManager = nullptr;
    ItemService* itemService = nullptr;
    fg::Canvas* canvasRtm = nullptr;
    UI_GuideMenu* guideMenu = nullptr;
    fg::GameObject* playerTr = nullptr;
    int guideSteping = 0;
    fg::Vec2 maskPoint;
    fg::Subscription guideDB;
    fg::Subscription maskFollowClickPointDB;

    // What the machine reads of the game; filled at OnStart where empty (tests may replace them).
    struct Links {
        std::function<float()> heroX;
        std::function<fg::Vec2(int index)> worldMarkerScreenPoint;  // Mask_<index>, screen pixels
        std::function<fg::Vec2()> screenSize;                       // pixels
        std::function<bool()> guideSetting;
        // Whether a block stands on the cell of Mask_<index> now.
        std::function<bool(int index)> blockAtMarker;
        // Whether an enemy of the map is still alive.
        std::function<bool()> enemyAlive;
    } links;

  private:
    UI_GameProcessing* Hud() const;  // the play screen when open
    bool PackerOpen() const;
    fg::GameObject* HudMarker(const char* name) const;
    fg::GameObject* PackerMarker(const char* name) const;
    fg::GameObject* QuickSlot(bool weapon, const char* marker) const;
    void SetStep(int step);
    void EnterStep(int step);
    void CompleteStep(int step);
    void SaveRecord();
    void OnGameState(int state);

    // Steps.
    void GuideMove();
    void GuideJoystick();
    void GuideJoystick(CallBack<> success);
    void GuideJoystickWardToUp();
    void GuideJoystickAndDeleteMaskFollow();
    void GuideClickTreeBlock1();
    void GuideClickTreeBlock2();
    void GuideOpenPack();
    void GuideCompositeItem();
    void GuideCompositeSword();
    void GuideClosePack();
    void GuideSelectSword();
    void GuideClickRandomBlock();
    void GuideSelectItem();
    void GuidePlaceBlock();
    void GuideJump();
    void GuideClickSoilBlock1();
    void GuideClickSoilBlock2();
    void GuideSelectSwordNextAttack();
    void GuideAttack();
    void JoystickHole(int fingerAnim);
    void MarkerHole(fg::GameObject* marker, int shape, fg::Vec2 size, CallBack<> clickCB);
    void SubMaskFollowClickPoint(int maskPointIndex);
    // A world step waits for what the player does to the world, not for a tap: `done` is checked every
    // frame and `then` runs once when it holds.
    void WaitFor(std::function<bool()> done, CallBack<> then);
    void WorldMarkerWait(int index, int shape, bool blockWanted, CallBack<> then);
    void WithMenu(std::function<void(UI_GuideMenu&)> use);
    UI_GuideMenu* Menu();

    fg::SubscriptionGroup subscriptions_;
    bool opening_ = false;
    std::vector<std::function<void(UI_GuideMenu&)>> pending_;  // set-ups waiting for the screen to open
    std::function<bool()> waitDone_;
    CallBack<> waitThen_;
};

}  // namespace ferngrit
