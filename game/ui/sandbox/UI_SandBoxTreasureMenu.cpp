/*
 * Fills a row of slots with offers and starts a sandbox world from either button. Init gathers the
 * slots into three vectors that share one index, and OnOpen puts offer i into slot i. The continue
 * button asks for a rewarded advert, whose success callback runs GetReward; the back button goes
 * on to StartSandBox without a reward. Both paths close the screen before they start the world.
 * Work outside the screen goes mostly through the links, which Init fills only where they are
 * empty.
 */
#include "game/ui/sandbox/UI_SandBoxTreasureMenu.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/BMSService.h"
#include "game/ads/SDKManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ConfigService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"

namespace ferngrit {

void UI_SandBoxTreasureMenu::Init() {
    UIBase::Init();
    continueButton = screens::Widget<fg::Button>(gameObject(), "continueButton");
    backButton = screens::Widget<fg::Button>(gameObject(), "backButton");
    itemToggleGroup = screens::Widget<fg::ToggleGroup>(gameObject(), "itemToggleGroup");
    // Without the clearing, a repeated Init would append each slot a second time.
    items.clear();
    toggles.clear();
    nameTexts.clear();
    if (itemToggleGroup) {
        fg::GameObject* group = itemToggleGroup->gameObject();
        for (size_t c = 0; c < group->ChildCount(); ++c) {
            fg::GameObject* slot = group->Child(c);
            auto* item = slot->GetComponentInChildren<UI_TurntableItem>(true);
            auto* toggle = slot->GetComponentInChildren<fg::Toggle>(true);
            // A slot lacking either part is left out of all three vectors, which keeps them
            // equally long. With children A, B and C and B incomplete, C gets index 1 and so the
            // second offer.
            if (!item || !toggle) {
                fg::log::Error("UI_SandBoxTreasureMenu: slot {} needs a Toggle and a UI_TurntableItem",
                               slot->name());
                continue;
            }
            items.push_back(item);
            toggles.push_back(toggle);
            fg::GameObject* name = slot->FindDeep("nameText");
            // A null is pushed as well; leaving it out would shift the name texts of the later
            // slots by one.
            nameTexts.push_back(name ? name->GetComponent<fg::Text>() : nullptr);
        }
    }
    if (continueButton) continueButton->onClick.AddListener([this] { OnContinueButton(); });
    if (backButton) backButton->onClick.AddListener([this] { OnBackButton(); });
    FillLinks();
}

void UI_SandBoxTreasureMenu::FillLinks() {
    GameLanuncher* launcher = GameLanuncher::Ins();
    // Gives null when there is no launcher. A dynamic_cast of null is null again, so the casts
    // below need no test of their own.
    auto service = [launcher](const char* name) { return launcher ? launcher->FindService(name) : nullptr; };
    configService = dynamic_cast<ConfigService*>(service(ConfigService::kClassName));
    bMSService = dynamic_cast<BMSService*>(service(BMSService::kClassName));
    itemService = dynamic_cast<ItemService*>(service(ItemService::kClassName));
    gameService = dynamic_cast<GameService*>(service(GameService::kClassName));
    userDataService = dynamic_cast<UserDataService*>(service(UserDataService::kClassName));
    auto* language = dynamic_cast<LanguageService*>(service(LanguageService::kClassName));
    mapManager = launcher ? dynamic_cast<MapManager*>(launcher->FindManager(MapManager::kTypeName)) : nullptr;

    // The defaults copy the pointers found above, so the lookups must stay ahead of them. Without
    // a config service the list is empty and no slot is filled.
    if (!links.getSandBoxTreasure)
        links.getSandBoxTreasure = [c = configService] {
            return c ? c->GetSandBoxTreasure() : std::vector<SandBoxTreasureConfig>{};
        };
    if (!links.getItemSprite)
        links.getItemSprite = [s = itemService](int id) -> const fg::Sprite* {
            // The picture is asked for with a count of 1; the offer's real count reaches the cell
            // separately, through OnUpdateItem.
            return s ? s->GetBlockSprite(ItemData{id, 1}) : nullptr;
        };
    if (!links.itemName)
        links.itemName = [language](int id) {
            // Item 12 is looked up under the key Item_12.
            return language ? language->GetLanguage("Item_" + std::to_string(id)) : std::string();
        };
    if (!links.showRewardedAds)
        links.showRewardedAds = [](CallBack<> success, CallBack<> fail) {
            if (!SDKManager::Ins) {
                fg::log::Error("UI_SandBoxTreasureMenu: no advert facade");
                return false;
            }
            return SDKManager::Ins->ShowRewardedAds(std::move(success), std::move(fail));
        };
    if (!links.gaEvent)
        links.gaEvent = [](const std::string& name) {
            if (SDKManager::Ins) SDKManager::Ins->GAEvent(name);
        };
    if (!links.gameProcessing)
        links.gameProcessing = [g = gameService](bool sandBox) {
            if (g) g->GameProcessing(sandBox);
        };
    if (!links.loadSandBoxMap)
        links.loadSandBoxMap = [m = mapManager](bool isLoadMap) {
            if (m)
                m->LoadSandBoxMap(isLoadMap);
            else
                fg::log::Error("UI_SandBoxTreasureMenu: no MapManager; no sandbox world is built");
        };
    if (!links.resetGifts)
        links.resetGifts = [u = userDataService] {
            if (!u) return;
            u->ReSetGiftWatchADSCount();
            u->ReSetGiftState();
        };
    if (!links.enterSandBoxInterstitial)
        links.enterSandBoxInterstitial = [b = bMSService] {
            if (b) b->BMSCtrlEnterSandBoxShowInterstitial();
        };
    if (!links.addItem)
        links.addItem = [u = userDataService](int id, int count) { return u && u->AddItem(id, count); };
}

void UI_SandBoxTreasureMenu::OnOpen() {
    UIBase::OnOpen();
    // Switches on the second slot as the starting choice, so pressing continue straight away is
    // meant for the offer at index 1. With fewer than two slots nothing is switched on here.
    if (toggles.size() > 1)
        toggles[1]->SetIsOn(true);
    else
        fg::log::Error("UI_SandBoxTreasureMenu: fewer than two offer slots");
    treasureConfigs =
        links.getSandBoxTreasure ? links.getSandBoxTreasure() : std::vector<SandBoxTreasureConfig>{};
    if (treasureConfigs.size() != items.size())
        fg::log::Error("UI_SandBoxTreasureMenu: {} offers for {} slots", treasureConfigs.size(),
                       items.size());
    // Stops at the shorter of the two lists: 3 slots and 2 offers fill slots 0 and 1, and slot 2
    // keeps what it showed before.
    for (size_t i = 0; i < items.size() && i < treasureConfigs.size(); ++i) {
        const SandBoxTreasureConfig& offer = treasureConfigs[i];
        items[i]->itemID = offer.ItemID;
        items[i]->OnUpdateItem(links.getItemSprite ? links.getItemSprite(offer.ItemID) : nullptr, offer.Count,
                               true);
        if (nameTexts[i] && links.itemName) nameTexts[i]->SetText(links.itemName(offer.ItemID));
    }
}

void UI_SandBoxTreasureMenu::OnContinueButton() {
    // No failure callback is passed, so an advert that brings no reward leaves the screen open and
    // either button can be pressed again.
    if (!isOpening || !links.showRewardedAds) return;
    // A reward that arrives once the screen has closed (the sandbox already started) is not paid again.
    links.showRewardedAds(
        [this] {
            if (isOpening) GetReward();
        },
        nullptr);
}

void UI_SandBoxTreasureMenu::OnBackButton() {
    if (!isOpening) return;
    CloseWindows(ClassName());
    StartSandBox();
}

void UI_SandBoxTreasureMenu::GetReward() {
    CloseWindows(ClassName());
    // The world is started before the offer is added, so gameProcessing(true) and the map call
    // have already run when addItem does.
    StartSandBox();
    for (size_t i = 0; i < toggles.size(); ++i) {
        // The first toggle that is on decides and the loop returns, so at most one offer is paid.
        // With none on, the sandbox runs without a gift.
        if (!toggles[i]->isOn()) continue;
        // Possible when there are more slots than offers: index 2 with two offers would read past
        // the end of the vector.
        if (i >= treasureConfigs.size()) {
            fg::log::Error("UI_SandBoxTreasureMenu: slot {} holds no offer", i);
            return;
        }
        const SandBoxTreasureConfig& offer = treasureConfigs[i];
        // An offer of item 7 sends AD_SandBoxTreasure_7.
        if (links.gaEvent) links.gaEvent("AD_SandBoxTreasure_" + std::to_string(offer.ItemID));
        if (links.addItem) links.addItem(offer.ItemID, offer.Count);
        return;
    }
}

void UI_SandBoxTreasureMenu::StartSandBox() {
    // Shared by both buttons. Each link is tested alone, so an empty one drops only its own step
    // and the main menu is closed in any case.
    if (links.gaEvent) links.gaEvent("EnterSandBox");
    if (links.gameProcessing) links.gameProcessing(true);
    if (links.loadSandBoxMap) links.loadSandBoxMap(false);
    if (links.resetGifts) links.resetGifts();
    CloseWindows("UI_Menu");
    // Asked for last, after the map call and the closing of the main menu.
    if (links.enterSandBoxInterstitial) links.enterSandBoxInterstitial();
}

}  // namespace ferngrit
