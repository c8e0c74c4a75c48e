/*
 * Runs the skin screen around two values, the open kind (skinType) and the selected skin
 * (selectSkin). A cell press or a tab changes them, and Refresh then redraws cells, buttons and
 * title from them and the user's saved skins. The preview figure is asked for on opening and
 * arrives through a callback; until then dressing does nothing, and the callback dresses the
 * figure when it comes. Closing updates the hero's skin and destroys the figure, so the next
 * opening asks for a new one.
 */
#include "game/ui/skins/UI_SkinMenu.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/SDKManager.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/shell/GameContext.h"
#include "game/shell/LanguageService.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/menu/UI_Menu.h"
#include "game/ui/skins/UI_SkinItem.h"
#include "game/ui/wheel/TurntableService.h"

namespace ferngrit {

namespace {

std::string TypeNumber(SkinType type) {
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void UI_SkinMenu::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("tagColor", tagColor);
}

void UI_SkinMenu::Init() {
    UIBase::Init();
    skinServices = screens::Service<SkinServices>();
    userDataService = screens::Service<UserDataService>();
    languageService = screens::Service<LanguageService>();
    playerManager = screens::Manager<PlayerManager>();

    fg::GameObject* self = gameObject();
    using screens::Widget;
    skinItemRoot = screens::Child(self, "skinItemRoot");
    skinView = screens::Child(self, "skinView");
    backButton = Widget<fg::Button>(self, "backButton");
    adUnlockButton = Widget<fg::Button>(self, "adUnlockButton");
    selectSkinButton = Widget<fg::Button>(self, "selectSkinButton");
    goldUnlockButton = Widget<fg::Button>(self, "goldUnlockButton");
    toTurntableButton = Widget<fg::Button>(self, "toTurntableButton");
    handSkinButton = Widget<fg::Button>(self, "handSkinButton");
    bodySkinButton = Widget<fg::Button>(self, "bodySkinButton");
    weaponSkinButton = Widget<fg::Button>(self, "weaponSkinButton");
    goldUnlockText = Widget<fg::Text>(self, "goldUnlockText");
    goldText = Widget<fg::Text>(self, "goldText");
    skinTitle = Widget<fg::Text>(self, "skinTitle");

    skinItems.clear();
    if (skinItemRoot) {
        itemRootLayoutGroup = skinItemRoot->GetComponent<fg::GridLayoutGroup>();
        itemRootSizeFitter = skinItemRoot->GetComponent<fg::ContentSizeFitter>();
        for (size_t i = 0; i < skinItemRoot->ChildCount(); ++i) {
            auto* cell = skinItemRoot->Child(i)->GetComponent<UI_SkinItem>();
            if (!cell) {
                fg::log::Error("UI_SkinMenu: cell {} has no UI_SkinItem", skinItemRoot->Child(i)->name());
                continue;
            }
            // Children are numbered from 0 and the number is the skin the cell stands for, so the
            // order under skinItemRoot must follow the skin ids.
            cell->Init(this, static_cast<int>(i));
            skinItems.push_back(cell);
        }
    }

    auto on = [](fg::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(backButton, [this] { OnBackButton(); });
    on(adUnlockButton, [this] { OnAdUnlockButton(); });
    on(selectSkinButton, [this] { OnSelectButton(); });
    on(goldUnlockButton, [this] { OnGoldUnlockButton(); });
    on(toTurntableButton, [this] { OnTurntableButton(); });
    on(handSkinButton, [this] { OnTab(SkinType::Head); });
    on(bodySkinButton, [this] { OnTab(SkinType::Body); });
    on(weaponSkinButton, [this] { OnTab(SkinType::Weapon); });
}

void UI_SkinMenu::OnOpen() {
    UIBase::OnOpen();
    rewards_.NextOpening();
    if (userDataService) {
        ShowGold(userDataService->GetGold());
        comp.Add(userDataService->SubGoldChange().Subscribe([this](const int& gold) { ShowGold(gold); }));
    }
    skinType = SkinType::Body;
    selectSkin = userDataService ? userDataService->GetSelectSkinID(SkinType::Body) : 0;
    if (!skinInstance) CreateSkinInstance();
    Refresh();
    ColourTabs();
    // Comes after Refresh, which shows and hides cells, so that the grid is laid out over the
    // right ones.
    RunLayout();
}

void UI_SkinMenu::OnClose() {
    UIBase::OnClose();
    rewards_.NextOpening();
    delayCloseGroupDB.Dispose();
    // OnSelectButton stores the choice and redraws this screen; the hero takes it on here, at
    // closing.
    if (playerManager) playerManager->UpdatePlayerSkin();
    ReleaseSkin();
}

void UI_SkinMenu::OnDestroy() {
    // Figure and package requests may still be under way; killing the flag makes their callbacks
    // stop before they touch this screen.
    alive_.Kill();
    delayCloseGroupDB.Dispose();
}

void UI_SkinMenu::ShowGold(int gold) {
    if (goldText) goldText->SetText(std::to_string(gold));
}

void UI_SkinMenu::Refresh() {
    UpdateSkinItem();
    UpdateButtonState();
    UpdateTitle();
}

// Lets the grid arrange the cells, then switches its layout components off by a timer. With no
// scheduler they stay on.
void UI_SkinMenu::RunLayout() {
    if (itemRootLayoutGroup) itemRootLayoutGroup->SetEnabled(true);
    if (itemRootSizeFitter) itemRootSizeFitter->SetEnabled(true);
    // A tab change may come before the last timer has run; left alive, that timer would switch the
    // layout off too early.
    delayCloseGroupDB.Dispose();
    GameContext* c = screens::Context();
    if (!c || !c->scheduler) return;
    delayCloseGroupDB = c->scheduler->Timer(1).Subscribe([this] {
        if (itemRootLayoutGroup) itemRootLayoutGroup->SetEnabled(false);
        if (itemRootSizeFitter) itemRootSizeFitter->SetEnabled(false);
    });
}

void UI_SkinMenu::ColourTabs() {
    auto colour = [this](fg::Button* tab, SkinType type) {
        if (!tab) return;
        if (auto* image = tab->gameObject()->GetComponent<fg::Image>())
            image->SetColor(type == skinType ? tagColor : fg::Color::White());
    };
    colour(handSkinButton, SkinType::Head);
    colour(bodySkinButton, SkinType::Body);
    colour(weaponSkinButton, SkinType::Weapon);
}

void UI_SkinMenu::UpdateSkinItem() {
    std::vector<const fg::Sprite*> icons;
    if (skinServices) icons = skinServices->GetSkinSprites(skinType);
    int worn = userDataService ? userDataService->GetSelectSkinID(skinType) : 0;
    // Cells and icons pair by position: with 3 icons and 5 cells, cells 0 to 2 show and cells 3
    // and 4 are hidden. Without user data the shown cells count as locked.
    for (size_t k = 0; k < skinItems.size(); ++k) {
        UI_SkinItem* cell = skinItems[k];
        bool shown = k < icons.size();
        cell->gameObject()->SetActive(shown);
        if (!shown) continue;
        bool owned = userDataService && userDataService->HasSkin(skinType, cell->itemID);
        cell->OnUpdate(icons[k], cell->itemID == selectSkin, cell->itemID == worn, !owned);
    }
}

void UI_SkinMenu::UpdateTitle() {
    if (!skinTitle || !languageService) return;
    // Weapons share one title whatever is selected; the other kinds count from 1, so skin 0 reads
    // the key Skin_1.
    std::string key = skinType == SkinType::Weapon ? "weapon_1" : "Skin_" + std::to_string(selectSkin + 1);
    skinTitle->SetText(languageService->GetLanguage(key));
}

void UI_SkinMenu::UpdateButtonState() {
    bool owned = userDataService && userDataService->HasSkin(skinType, selectSkin);
    int worn = userDataService ? userDataService->GetSelectSkinID(skinType) : 0;
    bool gold = false, wheel = false;
    if (skinServices) {
        gold = skinServices->SkinIsGoldUnlock(selectSkin, skinType);
        wheel = skinServices->SkinIsTurntableUnlock(selectSkin, skinType);
    }
    // A wheel skin that no sector can pay any more (its row passed in an older table) is had by a video.
    bool payable = false;
    if (wheel && !gold) {
        auto* turntable = screens::Service<TurntableService>();
        payable = turntable && turntable->CanStillPaySkin(skinType, selectSkin);
    }
    // The four conditions exclude one another, so at most one button shows. A skin not owned that
    // only the wheel unlocks gets the wheel button while a sector can still pay it, and the advert
    // button after that; the skin being worn gets none.
    screens::SetShown(selectSkinButton, owned && selectSkin != worn);
    screens::SetShown(adUnlockButton, !owned && !gold && (!wheel || !payable));
    screens::SetShown(goldUnlockButton, !owned && gold && !wheel);
    screens::SetShown(toTurntableButton, !owned && wheel && !gold && payable);
    if (gold && goldUnlockText && skinServices)
        goldUnlockText->SetText(std::to_string(skinServices->GetSkinGoldUnlockCost(selectSkin, skinType)));
}

// The preview changes only the open kind; on the other two parts the figure keeps the worn skins
// that DressWorn asked for.
void UI_SkinMenu::UpdateSkinItemSelect(int selectID) {
    if (!isOpening) return;
    selectSkin = selectID;
    PreviewSelected();
    Refresh();
}

void UI_SkinMenu::OnTab(SkinType type) {
    if (!isOpening || type == skinType) return;
    skinType = type;
    selectSkin = userDataService ? userDataService->GetSelectSkinID(type) : 0;
    // Puts the worn skins back on, since a skin tried on under the tab just left would otherwise
    // stay on the figure.
    DressWorn();
    Refresh();
    RunLayout();
    ColourTabs();
}

void UI_SkinMenu::OnSelectButton() {
    if (!isOpening || !userDataService) return;
    // Relies on UpdateButtonState, which shows this button only for a skin that is owned and not
    // worn. Cells and buttons are both redrawn, because the worn mark moves and the button has to
    // go.
    userDataService->SetSelectSkinID(skinType, selectSkin);
    UpdateSkinItem();
    UpdateButtonState();
}

void UI_SkinMenu::OnGoldUnlockButton() {
    if (!isOpening || !userDataService || !skinServices) return;
    int cost = skinServices->GetSkinGoldUnlockCost(selectSkin, skinType);
    // Gold equal to the cost is enough: 300 buys a skin priced 300. Buying unlocks the skin
    // without putting it on, so the select button can then take the place of the gold one.
    if (userDataService->GetGold() < cost) {
        OpenWindows("UI_GoldNotEnough");
        return;
    }
    userDataService->AddOnSubGold(-cost);
    userDataService->UnlockSkin(skinType, selectSkin);
    UpdateSkinItem();
    UpdateButtonState();
}

void UI_SkinMenu::OnAdUnlockButton() {
    if (!isOpening) return;
    // Sent at the press, while the event in the callback waits for the reward, so the two tell
    // adverts asked for from adverts paid out. Both names end in the kind's number and the skin
    // id.
    screens::GAEvent("AD_UnlockSkin_Click_" + TypeNumber(skinType) + "_" + std::to_string(selectSkin));
    screens::ShowRewardedAds(rewards_.Wrap([this] {
        screens::GAEvent("AD_UnlockSkin_" + TypeNumber(skinType) + "_" + std::to_string(selectSkin));
        if (userDataService) userDataService->UnlockSkin(skinType, selectSkin);
        UpdateSkinItem();
        UpdateButtonState();
    }),
                             nullptr);
}

void UI_SkinMenu::OnTurntableButton() {
    if (!isOpening) return;
    OpenWindows("UI_Turntable");
    CloseWindows(ClassName());
}

void UI_SkinMenu::OnBackButton() {
    if (!isOpening) return;
    CloseWindows(ClassName());
    if (uIManager)
        if (auto* menu = uIManager->GetWindows<UI_Menu>()) menu->OpenSkinPopup();
}

// --- the preview figure ------------------------------------------------------------------------------

void UI_SkinMenu::CreateSkinInstance() {
    // One request at a time. If the screen is closed and opened again before the figure arrives,
    // no second one is asked for, and the figure on its way is offered to the new opening.
    if (!skinServices || skinLoading_) return;
    skinLoading_ = true;
    std::weak_ptr<bool> alive = alive_.Weak();
    skinServices->GetSkinInstances(skinView, [this, alive](fg::GameObject* const& figure) {
        // Tested first and through the captured copy, as the screen itself may be gone. Nothing
        // would own the figure then, so it is destroyed here.
        if (!screens::AliveFlag::Alive(alive)) {
            if (figure && figure->scene()) figure->scene()->Destroy(figure);
            return;
        }
        // Cleared before the figure is judged, so that one turned away, as when the screen has
        // closed, leaves the next opening free to ask again.
        skinLoading_ = false;
        if (!SkinServices::AdoptPreviewFigure(figure, isOpening && !skinInstance, kPreviewScale,
                                              skinRenderers))
            return;
        skinInstance = figure;
        skinWeaponRenderer = nullptr;
        for (fg::SpriteRenderer* r : skinRenderers)
            if (!skinWeaponRenderer && r->gameObject()->name() == SkinServices::kWeaponRendererName)
                skinWeaponRenderer = r;
        DressWorn();
        // An unworn skin selected while the figure was being made shows on it at once.
        if (userDataService && selectSkin != userDataService->GetSelectSkinID(skinType)) PreviewSelected();
    });
}

// The renderers belong to the figure, so the pointers to them go with it. A null skinInstance also
// makes packages still on their way drop out in DressPackage, and lets OnOpen ask for a new
// figure.
void UI_SkinMenu::ReleaseSkin() {
    if (skinInstance && skinInstance->scene()) skinInstance->scene()->Destroy(skinInstance);
    skinInstance = nullptr;
    skinRenderers.clear();
    skinWeaponRenderer = nullptr;
}

// A weapon is a single sprite and is set at once; head and body need a package of sprites, which
// comes through a callback.
void UI_SkinMenu::DressPackage(int id, SkinType type) {
    if (!skinServices || !skinInstance) return;
    if (type == SkinType::Weapon) {
        if (skinWeaponRenderer) skinWeaponRenderer->SetSprite(skinServices->GetSkinWeaponSprite(id));
        return;
    }
    std::weak_ptr<bool> alive = alive_.Weak();
    fg::GameObject* figure = skinInstance;
    // The package arrives later; it dresses the figure by the kind it was asked for.
    skinServices->GetSkinSpritePackage(id, type,
                                       [this, alive, figure, type](const std::vector<const fg::Sprite*>& p) {
                                           // The figure may have been released or replaced while
                                           // the package loaded; skinRenderers then no longer
                                           // belongs to the figure it was asked for.
                                           if (!screens::AliveFlag::Alive(alive) || skinInstance != figure)
                                               return;
                                           if (type == SkinType::Head)
                                               SkinServices::DressHead(skinRenderers, p);
                                           else
                                               SkinServices::DressBody(skinRenderers, p);
                                       });
}

void UI_SkinMenu::DressWorn() {
    if (!userDataService) return;
    DressPackage(userDataService->GetSelectSkinID(SkinType::Body), SkinType::Body);
    DressPackage(userDataService->GetSelectSkinID(SkinType::Head), SkinType::Head);
    DressPackage(userDataService->GetSelectSkinID(SkinType::Weapon), SkinType::Weapon);
}

void UI_SkinMenu::PreviewSelected() {
    DressPackage(selectSkin, skinType);
}

}  // namespace ferngrit
