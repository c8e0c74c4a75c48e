#pragma once
// The skin screen: one kind at a time (body, head, weapon) as a grid of cells, a large preview figure
// dressed in the selected skin over the worn ones, and the unlock paths of the selected skin: gold (the
// gold-shortage notice when short), a rewarded advert, or the trip to the prize wheel; an owned skin is
// worn with the select button. Prices and unlock kinds come from the skin's own kind.
//
// Template fields: those of UIBase, "tagColor" (colour of the open tab). Widgets by field name:
// skinItemRoot (grid layout and size fitter; one UI_SkinItem per child), skinView, backButton,
// adUnlockButton, selectSkinButton, goldUnlockButton, toTurntableButton, handSkinButton, bodySkinButton,
// weaponSkinButton, goldUnlockText, goldText, skinTitle.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/rx/Subscription.h"
#include "game/progress/UserDataService.h"
#include "game/ui/RewardOnce.h"
#include "game/ui/UIBase.h"
#include "game/ui/menu/ScreenPeers.h"

namespace fg {
class Button;
class ContentSizeFitter;
class GameObject;
class GridLayoutGroup;
class SpriteRenderer;
class Text;
}  // namespace fg

namespace ferngrit {

class LanguageService;
class PlayerManager;
class SkinServices;
class UI_SkinItem;

class UI_SkinMenu : public UIBase {
    FG_COMPONENT(UI_SkinMenu)
  public:
    static constexpr float kPreviewScale = 200;

    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    // A cell's press: select skin `selectID` of the open kind and preview it.
    void UpdateSkinItemSelect(int selectID);
    void OnTab(SkinType type);
    void OnSelectButton();
    void OnGoldUnlockButton();
    void OnAdUnlockButton();
    void OnTurntableButton();
    void OnBackButton();

    void UpdateSkinItem();
    void UpdateButtonState();
    void UpdateTitle();

    fg::GameObject* skinItemRoot = nullptr;
    fg::GameObject* skinView = nullptr;
    fg::Button* backButton = nullptr;
    fg::Button* adUnlockButton = nullptr;
    fg::Button* selectSkinButton = nullptr;
    fg::Button* goldUnlockButton = nullptr;
    fg::Button* toTurntableButton = nullptr;
    fg::Button* handSkinButton = nullptr;
    fg::Button* bodySkinButton = nullptr;
    fg::Button* weaponSkinButton = nullptr;
    fg::Text* goldUnlockText = nullptr;
    fg::Text* goldText = nullptr;
    fg::Text* skinTitle = nullptr;
    fg::Color tagColor{1.0f, 0.82f, 0.25f, 1};

    SkinType skinType = SkinType::Body;
    int selectSkin = 0;
    fg::GameObject* skinInstance = nullptr;
    std::vector<fg::SpriteRenderer*> skinRenderers;
    fg::SpriteRenderer* skinWeaponRenderer = nullptr;
    std::vector<UI_SkinItem*> skinItems;
    fg::GridLayoutGroup* itemRootLayoutGroup = nullptr;
    fg::ContentSizeFitter* itemRootSizeFitter = nullptr;
    fg::Subscription delayCloseGroupDB;

    SkinServices* skinServices = nullptr;
    UserDataService* userDataService = nullptr;
    LanguageService* languageService = nullptr;
    PlayerManager* playerManager = nullptr;

    bool SkinLoading() const { return skinLoading_; }

  private:
    void CreateSkinInstance();
    void ReleaseSkin();
    void DressWorn();
    void DressPackage(int id, SkinType type);
    void PreviewSelected();
    void RunLayout();
    void ColourTabs();
    void ShowGold(int gold);
    void Refresh();

    bool skinLoading_ = false;
    screens::AliveFlag alive_;
    RewardOnce rewards_;
};

}  // namespace ferngrit
