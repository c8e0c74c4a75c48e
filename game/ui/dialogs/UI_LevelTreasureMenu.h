#pragma once
// The current level's treasure, paid in items after one rewarded video. It closes by itself when the level
// stops being played; whenever it closes the HUD's treasure countdown goes on.
//
// Widgets by field name: watchADButton, backButton, rewardItemGroup (a horizontal layout whose children
// are UI_TurntableItem cells).
#include <vector>

#include "engine/rx/Subscription.h"
#include "game/progress/UserDataService.h"
#include "game/ui/RewardOnce.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class HorizontalLayoutGroup;
}  // namespace fg

namespace ferngrit {

class UI_TurntableItem;

class UI_LevelTreasureMenu : public UIBase {
    FG_COMPONENT(UI_LevelTreasureMenu)
  public:
    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override { layoutTimer.Dispose(); }

    void OnWatchADButton();
    // The video's reward: the treasure into the inventory, marked taken, saved.
    void GetReward();

    fg::Button* watchADButton = nullptr;
    fg::Button* backButton = nullptr;
    fg::HorizontalLayoutGroup* rewardItemGroup = nullptr;
    std::vector<UI_TurntableItem*> items;
    std::vector<LevelTreasure> curLevelTreasures;
    fg::Subscription layoutTimer;

  private:
    RewardOnce rewards_;
    bool resumeSent_ = false;
};

}  // namespace ferngrit
