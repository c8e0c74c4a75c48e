/*
 * Fills a fixed set of cells from the reward strings on each opening. Init gathers the cells once,
 * and OnOpen has the service turn the strings into matching lists of sprites and counts, which the
 * cells take by index.
 */
#include "game/ui/wheel/UI_TurntableReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/ui/sandbox/UI_TurntableItem.h"
#include "game/ui/wheel/TurntableService.h"

namespace ferngrit {

void UI_TurntableReward::Init() {
    UIBase::Init();
    turntableService = screens::Service<TurntableService>();
    root = screens::Child(gameObject(), "root");
    continueButton = screens::Widget<fg::Button>(gameObject(), "continueButton");
    items.clear();
    if (root)
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* cell = root->Child(i)->GetComponent<UI_TurntableItem>()) items.push_back(cell);
    if (continueButton)
        continueButton->onClick.AddListener([this] {
            if (isOpening) CloseWindows(ClassName());
        });
}

void UI_TurntableReward::OnOpen() {
    UIBase::OnOpen();
    std::vector<const fg::Sprite*> sprites;
    std::vector<int> counts;
    if (turntableService) turntableService->GetTurntableItemRewardsInfo(showRewards, sprites, counts);
    // Cells past the last sprite are hidden, so two rewards on five cells leave three inactive.
    // Rewards past the last cell are not shown.
    for (size_t i = 0; i < items.size(); ++i) {
        bool shown = i < sprites.size();
        items[i]->gameObject()->SetActive(shown);
        if (shown) items[i]->OnUpdateItem(sprites[i], counts[i], true);
    }
}

}  // namespace ferngrit
