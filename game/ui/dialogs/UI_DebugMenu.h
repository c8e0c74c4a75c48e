#pragma once
// The tester's menu (offered by the main menu only when the ad policy's Debug is 1): set the level, add
// gold, switch adverts off or on, open the ad SDK's test screen. Each action says what it did on a log
// line that clears after 3 seconds.
//
// Widgets by field name: inputLevel, closeButton, selectLevelButton, addGoldButton, maxSDKButton,
// adsSwitchToggle, menuLog.
#include <string>

#include "engine/rx/Subscription.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace fg

namespace ferngrit {

class UI_DebugMenu : public UIBase {
    FG_COMPONENT(UI_DebugMenu)
  public:
    static constexpr double kLogSeconds = 3;

    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override { showLogDB.Dispose(); }

    void OnSelectLevel();
    void OnAddGold();
    void OnAdsSwitch(bool on);
    void OnMaxSDK();
    void ShowLog(const std::string& line);

    fg::InputField* inputLevel = nullptr;
    fg::Button* closeButton = nullptr;
    fg::Button* selectLevelButton = nullptr;
    fg::Button* addGoldButton = nullptr;
    fg::Button* maxSDKButton = nullptr;
    fg::Toggle* adsSwitchToggle = nullptr;
    fg::Text* menuLog = nullptr;
    fg::Subscription showLogDB;
};

}  // namespace ferngrit
