/*
 * Offers the current level's treasure for one rewarded video. OnOpen checks that a level is being
 * played, watches for that to end, and copies the treasure into curLevelTreasures, which both the
 * cells and the payment use. OnWatchADButton requests the video, and GetReward pays, marks the
 * level as taken, saves and closes. OnClose tells the HUD to go on, once per opening.
 */
#include "game/ui/dialogs/UI_LevelTreasureMenu.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/flow/GameService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/world/ItemService.h"

namespace ferngrit {

void UI_LevelTreasureMenu::Init() {
    UIBase::Init();
    fg::GameObject* self = gameObject();
    watchADButton = screens::Widget<fg::Button>(self, "watchADButton");
    backButton = screens::Widget<fg::Button>(self, "backButton");
    rewardItemGroup = screens::Widget<fg::HorizontalLayoutGroup>(self, "rewardItemGroup");
    items.clear();
    if (rewardItemGroup) {
        fg::GameObject* group = rewardItemGroup->gameObject();
        // Children without a UI_TurntableItem are left out, so items holds no null and its index
        // counts cells, not children.
        for (size_t i = 0; i < group->ChildCount(); ++i)
            if (auto* cell = group->Child(i)->GetComponent<UI_TurntableItem>()) items.push_back(cell);
    }
    if (watchADButton) watchADButton->onClick.AddListener([this] { OnWatchADButton(); });
    if (backButton)
        backButton->onClick.AddListener([this] {
            if (isOpening) CloseWindows(ClassName());
        });
}

void UI_LevelTreasureMenu::OnOpen() {
    UIBase::OnOpen();
    rewards_.NextOpening();
    resumeSent_ = false;
    // The layout group runs for one second to arrange the cells and is then switched off. An older
    // timer is dropped first, or reopening within that second would switch it off early.
    if (rewardItemGroup) rewardItemGroup->SetEnabled(true);
    layoutTimer.Dispose();
    if (GameContext* c = screens::Context(); c && c->scheduler)
        layoutTimer = c->scheduler->Timer(1).Subscribe([this] {
            if (rewardItemGroup) rewardItemGroup->SetEnabled(false);
        });

    auto* game = screens::Service<GameService>();
    // With no level in play the screen closes again at once, before it subscribes or reads a
    // treasure.
    if (!game || !game->IsProcessing()) {
        CloseWindows(ClassName());
        return;
    }
    comp.Add(game->SubOnGameStateChange().Subscribe([this](const eGameState& state) {
        if (state != eGameState::Processing && isOpening) CloseWindows(ClassName());
    }));

    auto* users = screens::Service<UserDataService>();
    auto* itemService = screens::Service<ItemService>();
    // Cleared first so that a level without a treasure shows no cells from an earlier opening; the
    // empty list also disables the video button below.
    curLevelTreasures.clear();
    if (users) {
        if (auto treasure = users->GetLevelTreasure(users->GetLevel()))
            curLevelTreasures = *treasure;
        else
            fg::log::Error("UI_LevelTreasureMenu: level {} has no treasure", users->GetLevel());
    }
    for (size_t k = 0; k < items.size(); ++k) {
        bool shown = k < curLevelTreasures.size();
        items[k]->gameObject()->SetActive(shown);
        if (!shown) continue;
        const LevelTreasure& t = curLevelTreasures[k];
        items[k]->itemID = t.rewardID;
        items[k]->OnUpdateItem(itemService ? itemService->GetBlockSprite(ItemData{t.rewardID, 1}) : nullptr,
                               t.rewardCount, true);
    }
    if (watchADButton) watchADButton->SetInteractable(!curLevelTreasures.empty());
}

void UI_LevelTreasureMenu::OnClose() {
    // Read before the base class closes, since the test below needs the state from before this
    // call.
    bool wasOpen = isOpening;
    UIBase::OnClose();
    rewards_.NextOpening();
    layoutTimer.Dispose();
    // The HUD's countdown waits while this screen is up and goes on once it closes, however it closes.
    if (wasOpen && !resumeSent_) {
        // Set before the event goes out, so a further OnClose during the same opening sends
        // nothing; OnOpen clears it.
        resumeSent_ = true;
        GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_GameProcessing_ReStartLevelTreasureCloseTime);
    }
}

void UI_LevelTreasureMenu::OnWatchADButton() {
    if (!isOpening || curLevelTreasures.empty()) return;
    screens::ShowRewardedAds(rewards_.Wrap([this] { GetReward(); }), nullptr);
}

void UI_LevelTreasureMenu::GetReward() {
    auto* users = screens::Service<UserDataService>();
    if (!users) return;
    int level = users->GetLevel();
    // The taken mark is kept per level and checked before paying, so a second reward for the same
    // level adds no items and just closes the screen.
    if (users->GetLevelTreasureState(level)) {
        fg::log::Error("UI_LevelTreasureMenu: the treasure of level {} was taken already", level);
        CloseWindows(ClassName());
        return;
    }
    for (const LevelTreasure& t : curLevelTreasures) users->AddItem(t.rewardID, t.rewardCount);
    users->SetLevelTreasureState(level);
    users->SaveUserData();
    CloseWindows(ClassName());
    screens::GAEvent(screens::LevelEvent("AD_LevelTreasure_", level));
}

}  // namespace ferngrit
