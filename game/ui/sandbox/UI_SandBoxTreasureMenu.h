#pragma once
// Opens before a new sandbox world: three treasure offers drawn by weight, one chosen with the slot
// toggles. The continue button takes the chosen one after a rewarded advert; the back button starts
// without it.
//
// Children by name: "continueButton", "backButton", "itemToggleGroup" (one child per slot, each with a
// Toggle and a UI_TurntableItem, optionally a "nameText" text for the item's name).
#include <functional>
#include <string>
#include <vector>

#include "game/config/SandBoxTreasureConfig.h"
#include "game/shell/CallBack.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Text;
class Toggle;
class ToggleGroup;
struct Sprite;
}  // namespace fg

namespace ferngrit {

class BMSService;
class ConfigService;
class GameService;
class ItemService;
class MapManager;
class UI_TurntableItem;
class UserDataService;

class UI_SandBoxTreasureMenu : public UIBase {
    FG_COMPONENT(UI_SandBoxTreasureMenu)
  public:
    void Init() override;
    void OnOpen() override;

    void OnContinueButton();
    void OnBackButton();
    // Closes the screen, starts the sandbox and adds the chosen offer to its inventory.
    void GetReward();
    // A new sandbox world: the event, the game state, the map, the gifts, the menu and the interstitial.
    void StartSandBox();

    fg::Button* continueButton = nullptr;
    fg::Button* backButton = nullptr;
    fg::ToggleGroup* itemToggleGroup = nullptr;
    std::vector<UI_TurntableItem*> items;
    std::vector<fg::Toggle*> toggles;
    std::vector<fg::Text*> nameTexts;  // per slot, null where a slot has no name line
    ConfigService* configService = nullptr;
    BMSService* bMSService = nullptr;
    ItemService* itemService = nullptr;
    GameService* gameService = nullptr;
    UserDataService* userDataService = nullptr;
    MapManager* mapManager = nullptr;
    std::vector<SandBoxTreasureConfig> treasureConfigs;

    // What the screen does to the rest of the game; filled at Init from the peers when not set (tests set
    // them).
    struct Links {
        std::function<std::vector<SandBoxTreasureConfig>()> getSandBoxTreasure;
        std::function<const fg::Sprite*(int itemID)> getItemSprite;
        std::function<std::string(int itemID)> itemName;
        std::function<bool(CallBack<> success, CallBack<> fail)> showRewardedAds;
        std::function<void(const std::string&)> gaEvent;
        std::function<void(bool isSandBox)> gameProcessing;
        std::function<void(bool isLoadMap)> loadSandBoxMap;
        std::function<void()> resetGifts;
        std::function<void()> enterSandBoxInterstitial;
        std::function<bool(int itemID, int count)> addItem;
    } links;

  private:
    void FillLinks();
};

}  // namespace ferngrit
