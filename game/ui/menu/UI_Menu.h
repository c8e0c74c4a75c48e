#pragma once
// The main menu, shown while no game runs: start the next level, a new sandbox (asking first when one is
// saved) or the saved one; the skin, help, prize-wheel and debug screens; the gold held; the sky's dragon
// now and then; and a popup with a preview figure dressed in skins not owned yet.
//
// Template fields: those of UIBase, "dragonApperTime" (5), "dragonApperInterval" (15). Widgets are found
// by their field names: startButton, sandBoxButton, loadSandBoxButton, skinMenuButton, helpButton,
// turntableButton, goldText, skinPopupGO, skinViewRoot, selectSkinButton, adsUnlockSkinButton,
// goldUnLockButton, toTurntableGetSkinButton, goldUnlockCostText, debugButton.
#include <vector>

#include "game/ui/UIBase.h"
#include "game/ui/menu/ScreenPeers.h"

namespace fg {
class Button;
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace fg

namespace ferngrit {

class BackGroupManager;
class BMSService;
class GameService;
class MapManager;
class MapService;
class PlayerManager;
class SkinServices;
class UserDataService;
struct UserData;

class UI_Menu : public UIBase {
    FG_COMPONENT(UI_Menu)
  public:
    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void OpenSkinPopup();
    void CloseSkinPopup();

    fg::Button* startButton = nullptr;
    fg::Button* sandBoxButton = nullptr;
    fg::Button* loadSandBoxButton = nullptr;
    fg::Button* skinMenuButton = nullptr;
    fg::Button* helpButton = nullptr;
    fg::Button* turntableButton = nullptr;
    fg::Text* goldText = nullptr;
    int dragonApperTime = 5;
    int dragonApperInterval = 15;
    fg::GameObject* skinPopupGO = nullptr;
    fg::GameObject* skinViewRoot = nullptr;
    fg::Button* selectSkinButton = nullptr;
    fg::Button* adsUnlockSkinButton = nullptr;
    fg::Button* goldUnLockButton = nullptr;
    fg::Button* toTurntableGetSkinButton = nullptr;
    fg::Text* goldUnlockCostText = nullptr;
    fg::Button* debugButton = nullptr;

    BMSService* bMSService = nullptr;
    MapService* mapService = nullptr;
    GameService* gameService = nullptr;
    SkinServices* skinServices = nullptr;
    UserDataService* userDataService = nullptr;
    UserData* userData = nullptr;
    MapManager* mapManager = nullptr;
    PlayerManager* playerManager = nullptr;
    BackGroupManager* backGroupManager = nullptr;
    bool isInit = false;
    fg::GameObject* skinInstance = nullptr;
    std::vector<fg::SpriteRenderer*> skinRenderers;

    // Whether a preview figure is being created.
    bool SkinLoading() const { return skinLoading_; }

  private:
    void StartLevelOnClick();
    void NewSandBoxOnClick();
    void LoadSandBoxOnClick();
    void OpenFromMenu(const char* screen);
    void StartDragon();
    void ShowGold(int gold);
    void DressSkin(int bodyID, int headID);
    void ReleaseSkin();

    bool skinLoading_ = false;
    screens::AliveFlag alive_;
};

}  // namespace ferngrit
