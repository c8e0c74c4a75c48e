/*
 * Runs the main menu: it starts level and sandbox games, opens the other menu screens, and shows
 * the gold, the dragon and a preview figure in skins still locked. Init finds the peers and wires
 * the buttons; OnOpen starts the subscriptions, which are kept in comp. The preview is loaded
 * through callbacks that may come back after the menu has closed or gone, so they test alive_,
 * isOpening and skinInstance before touching the figure. One figure at a time is kept, reused
 * while the menu stays open and destroyed on close.
 */
#include "game/ui/menu/UI_Menu.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/BMSService.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/world/BackGroupManager.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_Menu::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("dragonApperTime", dragonApperTime);
    reader.Get("dragonApperInterval", dragonApperInterval);
}

void UI_Menu::Init() {
    UIBase::Init();
    bMSService = screens::Service<BMSService>();
    mapService = screens::Service<MapService>();
    gameService = screens::Service<GameService>();
    skinServices = screens::Service<SkinServices>();
    userDataService = screens::Service<UserDataService>();
    // Points into the service's own member and is not a copy, so it must not outlive
    // userDataService.
    userData = userDataService ? &userDataService->userData : nullptr;
    mapManager = screens::Manager<MapManager>();
    playerManager = screens::Manager<PlayerManager>();
    backGroupManager = screens::Manager<BackGroupManager>();

    fg::GameObject* self = gameObject();
    using screens::Widget;
    startButton = Widget<fg::Button>(self, "startButton");
    sandBoxButton = Widget<fg::Button>(self, "sandBoxButton");
    loadSandBoxButton = Widget<fg::Button>(self, "loadSandBoxButton");
    skinMenuButton = Widget<fg::Button>(self, "skinMenuButton");
    helpButton = Widget<fg::Button>(self, "helpButton");
    turntableButton = Widget<fg::Button>(self, "turntableButton");
    goldText = Widget<fg::Text>(self, "goldText");
    skinPopupGO = screens::Child(self, "skinPopupGO");
    skinViewRoot = screens::Child(self, "skinViewRoot");
    selectSkinButton = Widget<fg::Button>(self, "selectSkinButton");
    adsUnlockSkinButton = Widget<fg::Button>(self, "adsUnlockSkinButton");
    goldUnLockButton = Widget<fg::Button>(self, "goldUnLockButton");
    toTurntableGetSkinButton = Widget<fg::Button>(self, "toTurntableGetSkinButton");
    goldUnlockCostText = Widget<fg::Text>(self, "goldUnlockCostText");
    debugButton = Widget<fg::Button>(self, "debugButton");

    // Tolerates widgets missing from the template: a null button is skipped and the rest are still
    // wired.
    auto on = [](fg::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(startButton, [this] { StartLevelOnClick(); });
    on(sandBoxButton, [this] { NewSandBoxOnClick(); });
    on(loadSandBoxButton, [this] { LoadSandBoxOnClick(); });
    on(skinMenuButton, [this] { OpenFromMenu("UI_SkinMenu"); });
    on(helpButton, [this] { OpenFromMenu("UI_HelpMenu"); });
    on(turntableButton, [this] { OpenFromMenu("UI_Turntable"); });
    on(debugButton, [this] { OpenFromMenu("UI_DebugMenu"); });
    on(toTurntableGetSkinButton, [this] { OpenFromMenu("UI_Turntable"); });
    on(selectSkinButton, [] {});
    on(adsUnlockSkinButton, [] {});
    on(goldUnLockButton, [] {});
    if (skinPopupGO) skinPopupGO->SetActive(false);
    isInit = true;
}

void UI_Menu::OnOpen() {
    UIBase::OnOpen();
    if (loadSandBoxButton) loadSandBoxButton->SetInteractable(screens::HasSavedSandBox());
    if (userDataService) {
        // The current amount is written at once, so the text is right before the first change is
        // reported.
        ShowGold(userDataService->GetGold());
        comp.Add(userDataService->SubGoldChange().Subscribe([this](const int& gold) { ShowGold(gold); }));
    }
    StartDragon();
    // This is a substring test: a panel name containing "UI_Menu" passes, while "UI_SkinMenu" does
    // not. The popup is thus not raised when another screen is the current panel.
    if (uIManager && uIManager->GetCurrentPanel().find("UI_Menu") != std::string::npos) OpenSkinPopup();
    if (debugButton) debugButton->gameObject()->SetActive(bMSService && bMSService->bmsConfig.Debug == 1);
}

void UI_Menu::OnClose() {
    UIBase::OnClose();
    CloseSkinPopup();
    // The figure doesn't survive a close, so the next OpenSkinPopup loads a new one.
    ReleaseSkin();
}

void UI_Menu::OnDestroy() {
    // Callbacks still pending hold a weak reference to this flag and find it dead, so they leave
    // the destroyed menu alone.
    alive_.Kill();
}

void UI_Menu::ShowGold(int gold) {
    if (goldText) goldText->SetText(std::to_string(gold));
}

void UI_Menu::StartDragon() {
    GameContext* c = screens::Context();
    if (!c || !c->scheduler) return;
    fg::Scheduler* scheduler = c->scheduler;
    auto play = [this] {
        if (backGroupManager) backGroupManager->PlayDragonAnimation();
    };
    // With the defaults of 5 and 15 the first flight comes after 5 seconds and the later ones 15
    // seconds apart. An interval of 0 or less leaves just the first. The repeating subscription
    // goes into comp as well, so it is held along with the timer that started it.
    comp.Add(scheduler->Timer(dragonApperTime).Subscribe([this, scheduler, play] {
        play();
        if (dragonApperInterval > 0) comp.Add(scheduler->Interval(dragonApperInterval).Subscribe(play));
    }));
}

void UI_Menu::StartLevelOnClick() {
    if (!userDataService || !gameService) return;
    int level = userDataService->GetLevel();
    // Level MapCount is the last one with a map; MapCount + 1 means all are won. The restart
    // screen then opens and the menu stays open under it, which lets that screen's back button
    // find it.
    if (level > MapService::MapCount) {
        OpenWindows("UI_LevelReStartMenu");
        CloseSkinPopup();
        return;
    }
    screens::GAEvent(screens::LevelEvent("LevelEnter_", level));
    gameService->GameProcessing(false);
    screens::BuildLevelMap();
    CloseWindows("UI_Menu");
}

void UI_Menu::NewSandBoxOnClick() {
    screens::OpenNewSandBox(*this, [this] { CloseSkinPopup(); });
    CloseSkinPopup();
}

void UI_Menu::LoadSandBoxOnClick() {
    if (!gameService) return;
    if (bMSService) bMSService->BMSCtrlEnterSandBoxShowInterstitial();
    screens::GAEvent("LoadSandBox");
    // True marks a sandbox game, and it is set before the saved map is loaded.
    gameService->GameProcessing(true);
    if (mapManager) mapManager->LoadSandBoxMap(true);
    CloseWindows("UI_Menu");
}

void UI_Menu::OpenFromMenu(const char* screen) {
    OpenWindows(screen);
    CloseSkinPopup();
}

void UI_Menu::CloseSkinPopup() {
    if (skinPopupGO) skinPopupGO->SetActive(false);
}

void UI_Menu::ReleaseSkin() {
    // The renderer list belongs to the figure, so both are dropped together; otherwise DressSkin
    // could reach renderers of a destroyed object.
    if (skinInstance && skinInstance->scene()) skinInstance->scene()->Destroy(skinInstance);
    skinInstance = nullptr;
    skinRenderers.clear();
}

void UI_Menu::OpenSkinPopup() {
    if (!skinServices) {
        CloseSkinPopup();
        ReleaseSkin();
        return;
    }
    int headID = skinServices->GetRandomLockSkinID(SkinType::Head);
    int bodyID = skinServices->GetRandomLockSkinID(SkinType::Body);
    int weaponID = skinServices->GetRandomLockSkinID(SkinType::Weapon);
    // One missing skin kind is enough to hide the popup: ids 4, 7 and 0 show nothing. The weapon
    // id counts only for this test, since the figure is dressed in body and head alone.
    if (headID <= 0 || bodyID <= 0 || weaponID <= 0) {
        CloseSkinPopup();
        ReleaseSkin();
        return;
    }
    if (skinPopupGO) skinPopupGO->SetActive(true);
    // A figure already on show is dressed anew without loading another.
    if (skinInstance) {
        DressSkin(bodyID, headID);
        return;
    }
    // A call during loading starts no second figure; the one on its way will wear the ids picked
    // by the first call.
    if (skinLoading_) return;
    // Set before the request, so that a callback run at once can clear it and it isn't left true.
    skinLoading_ = true;
    std::weak_ptr<bool> alive = alive_.Weak();
    skinServices->GetSkinInstances(
        skinViewRoot, [this, alive, bodyID, headID](fg::GameObject* const& figure) {
            // This test comes before any member is used, because this may be gone. The figure has
            // no owner then, so it is destroyed here.
            if (!screens::AliveFlag::Alive(alive)) {
                if (figure && figure->scene()) figure->scene()->Destroy(figure);
                return;
            }
            // Cleared before the figure is accepted or refused, so a refusal doesn't block a later
            // attempt.
            skinLoading_ = false;
            // A 1.7-unit figure on the 240-unit stage.
            if (!SkinServices::AdoptPreviewFigure(figure, isOpening && !skinInstance, 110, skinRenderers))
                return;
            // Must be set before DressSkin, which remembers skinInstance to recognise its figure
            // later.
            skinInstance = figure;
            DressSkin(bodyID, headID);
        });
}

void UI_Menu::DressSkin(int bodyID, int headID) {
    if (!skinServices) return;
    std::weak_ptr<bool> alive = alive_.Weak();
    // Each sprite package may arrive after the figure has been replaced or released. The callbacks
    // compare this remembered pointer with skinInstance, and test the alive flag first because
    // reading skinInstance needs a living menu.
    fg::GameObject* figure = skinInstance;
    skinServices->GetSkinSpritePackage(
        bodyID, SkinType::Body, [this, alive, figure](const std::vector<const fg::Sprite*>& package) {
            if (screens::AliveFlag::Alive(alive) && skinInstance == figure && figure)
                SkinServices::DressBody(skinRenderers, package);
        });
    skinServices->GetSkinSpritePackage(
        headID, SkinType::Head, [this, alive, figure](const std::vector<const fg::Sprite*>& package) {
            if (screens::AliveFlag::Alive(alive) && skinInstance == figure && figure)
                SkinServices::DressHead(skinRenderers, package);
        });
}

}  // namespace ferngrit
