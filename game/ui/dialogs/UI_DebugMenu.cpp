/*
 * Connects the debug menu's widgets to the player's saved data and the ad manager. Init finds the
 * widgets and attaches the listeners; each action does nothing unless the menu is open, then makes
 * its change and ends in ShowLog. Level and gold changes are saved at once, while the advert
 * switch just sets enableADS on SDKManager. Widgets and services may be null, and a missing one
 * skips its part.
 */
#include "game/ui/dialogs/UI_DebugMenu.h"

#include <charconv>

#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/world/MapService.h"

namespace ferngrit {

void UI_DebugMenu::Init() {
    UIBase::Init();
    fg::GameObject* self = gameObject();
    inputLevel = screens::Widget<fg::InputField>(self, "inputLevel");
    closeButton = screens::Widget<fg::Button>(self, "closeButton");
    selectLevelButton = screens::Widget<fg::Button>(self, "selectLevelButton");
    addGoldButton = screens::Widget<fg::Button>(self, "addGoldButton");
    maxSDKButton = screens::Widget<fg::Button>(self, "maxSDKButton");
    adsSwitchToggle = screens::Widget<fg::Toggle>(self, "adsSwitchToggle");
    menuLog = screens::Widget<fg::Text>(self, "menuLog");
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            if (isOpening) CloseWindows(ClassName());
        });
    if (selectLevelButton) selectLevelButton->onClick.AddListener([this] { OnSelectLevel(); });
    if (addGoldButton) addGoldButton->onClick.AddListener([this] { OnAddGold(); });
    if (maxSDKButton) maxSDKButton->onClick.AddListener([this] { OnMaxSDK(); });
    if (adsSwitchToggle) adsSwitchToggle->onValueChanged.AddListener([this](bool on) { OnAdsSwitch(on); });
}

void UI_DebugMenu::OnOpen() {
    UIBase::OnOpen();
    // Shows the current enableADS, or off when there is no SDKManager. It is set without
    // notifying, since a notification would run OnAdsSwitch as if the tester had moved the toggle.
    if (adsSwitchToggle) adsSwitchToggle->SetIsOnWithoutNotify(SDKManager::Ins && SDKManager::Ins->enableADS);
    if (menuLog) menuLog->SetText("");
}

void UI_DebugMenu::OnClose() {
    UIBase::OnClose();
    showLogDB.Dispose();
}

void UI_DebugMenu::ShowLog(const std::string& line) {
    if (menuLog) menuLog->SetText(line);
    // The previous line's timer goes first; otherwise a line shown at 0 s would blank one shown at
    // 2 s after a single second.
    showLogDB.Dispose();
    GameContext* c = screens::Context();
    if (c && c->scheduler)
        showLogDB = c->scheduler->Timer(kLogSeconds).Subscribe([this] {
            if (menuLog) menuLog->SetText("");
        });
}

void UI_DebugMenu::OnSelectLevel() {
    if (!isOpening) return;
    const std::string text = inputLevel ? inputLevel->text() : std::string();
    int level = 0;
    // Parsing stops at the first character that is no digit, so "12a" gives 12 with end before the
    // "a" and fails the end test. An empty field and a number too large for int are refused too.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // A level the game can play: 1 to the last map, or one past it (every level done).
    bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
    auto* users = screens::Service<UserDataService>();
    if (!whole || level < 1 || level > MapService::MapCount + 1 || !users) {
        ShowLog("没有输入关卡数字或输入错误");
        return;
    }
    users->SetLevel(level);
    users->SaveUserData();
    ShowLog("关卡设置完成");
}

void UI_DebugMenu::OnAddGold() {
    if (!isOpening) return;
    if (auto* users = screens::Service<UserDataService>()) {
        users->AddOnSubGold(10000);
        users->SaveUserData();
    }
    ShowLog("金币添加完成");
}

void UI_DebugMenu::OnAdsSwitch(bool on) {
    if (!isOpening) return;
    if (SDKManager::Ins) SDKManager::Ins->enableADS = on;
    ShowLog(on ? "开启广告" : "关闭广告");
}

void UI_DebugMenu::OnMaxSDK() {
    if (!isOpening) return;
    if (SDKManager::Ins && SDKManager::Ins->maxSDKManager)
        SDKManager::Ins->maxSDKManager->ShowMediationDebugger();
    ShowLog("正在打开广告测试面板");
}

}  // namespace ferngrit
