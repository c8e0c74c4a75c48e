/*
 * Shows one crafting recipe and handles its craft, ad unlock and gold unlock buttons. Init finds
 * the widgets and hooks up the clicks, then OnUpdate draws the recipe from the player's items and
 * unlocks. Both unlock paths end in Unlocked, which records the recipe and asks the backpack to
 * refresh over the event bus. Player data is reached through the shared links, and without it the
 * recipe can't be crafted.
 */
#include "game/ui/hud/UI_CompositeItem.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIBase.h"
#include "game/ui/hud/HudLinks.h"

namespace ferngrit {

namespace {

const fg::Color kGrey{0.45f, 0.45f, 0.45f, 1};

}  // namespace

// Call it once per widget, since a second call would add the click listeners again. The template
// may lack a clickButton child; then the button on the widget's own object is used. OnUpdate comes
// last because it fills the widgets found here.
void UI_CompositeItem::Init(const ItemCompositeConfig& config, std::shared_ptr<HudLinks> hudLinks,
                            UIBase* screen) {
    links_ = std::move(hudLinks);
    screen_ = screen;
    fg::GameObject* self = gameObject();
    fg::GameObject* click = screens::Child(self, "clickButton", true);
    clickButton = (click ? click : self)->GetComponent<fg::Button>();
    adsUnlockButton = screens::Widget<fg::Button>(self, "adsUnlockButton");
    goldUnlockButton = screens::Widget<fg::Button>(self, "goldUnlockButton");
    goldUnlockText = screens::Widget<fg::Text>(self, "goldUnlockText");
    resultIcon = screens::Widget<fg::Image>(self, "resultIcon");
    resultCountText = screens::Widget<fg::Text>(self, "resultCountText");
    if (clickButton) clickButton->onClick.AddListener([this] { OnCraftClick(); });
    if (adsUnlockButton) adsUnlockButton->onClick.AddListener([this] { OnAdsUnlockClick(); });
    if (goldUnlockButton) goldUnlockButton->onClick.AddListener([this] { OnGoldUnlockClick(); });
    OnUpdate(config);
}

bool UI_CompositeItem::IsUnlocked() const {
    UserDataService* user = links_ ? links_->userDataService : nullptr;
    if (!user) return false;
    const auto& v = user->userData.UnlockBlocks;
    return std::find(v.begin(), v.end(), compositeConfig.ID) != v.end();
}

// A recipe with neither an ad nor a gold price needs no unlock record. With ADSUnlock 0 and
// GoldUnlockCost 0 it is open from the start; with a cost of 50 it waits for its ID in
// UnlockBlocks.
bool UI_CompositeItem::IsAvailable() const {
    return IsUnlocked() || (compositeConfig.ADSUnlock != 1 && compositeConfig.GoldUnlockCost <= 0);
}

void UI_CompositeItem::OnUpdate(const ItemCompositeConfig& config) {
    // Stored first, because IsAvailable, HeldMaterial and UpdateUnlockButtons read the field and
    // not the argument.
    compositeConfig = config;
    if (resultIcon)
        resultIcon->SetSprite(links_ && links_->itemSprite ? links_->itemSprite(config.ResultID) : nullptr);
    auto setLook = [this](bool white, const std::string& count) {
        if (resultIcon) resultIcon->SetColor(white ? fg::Color::White() : kGrey);
        if (resultCountText) resultCountText->SetText(count);
    };
    if (IsAvailable()) {
        const ItemData* held = HeldMaterial();
        if (!held) {
            setLook(false, "");
            if (clickButton) clickButton->SetInteractable(false);
        } else {
            bool enough = held->count >= config.NeedCount;
            // Whole crafts the held stack allows: 7 held with 2 needed shows "x3". The test avoids
            // a division by zero for a recipe that needs no material.
            int crafts = config.NeedCount > 0 ? held->count / config.NeedCount : 0;
            setLook(enough, enough ? "x" + std::to_string(crafts) : std::string());
            if (clickButton) clickButton->SetInteractable(enough);
        }
    } else {
        setLook(false, "");
        if (clickButton) clickButton->SetInteractable(false);
        if (config.GoldUnlockCost > 0 && goldUnlockText)
            goldUnlockText->SetText("x" + std::to_string(config.GoldUnlockCost));
    }
    UpdateUnlockButtons();
}

// Returns the first slot with the material and doesn't add up stacks: with slots of 3 and 5 and a
// need of 4, the 3 is compared and the recipe stays grey.
const ItemData* UI_CompositeItem::HeldMaterial() const {
    UserDataService* user = links_ ? links_->userDataService : nullptr;
    if (!user) return nullptr;
    for (const ItemData& d : user->CurrentModeItemData())
        if (d.HasData() && d.id == compositeConfig.NeedItemID) return &d;
    return nullptr;
}

bool UI_CompositeItem::CanCraft() const {
    const ItemData* held = HeldMaterial();
    return IsAvailable() && held && held->count >= compositeConfig.NeedCount;
}

// A recipe with both prices shows both buttons, and either one unlocks it. Once its ID is
// recorded, both disappear.
void UI_CompositeItem::UpdateUnlockButtons() {
    bool unlocked = IsUnlocked();
    screens::SetShown(adsUnlockButton, compositeConfig.ADSUnlock == 1 && !unlocked);
    screens::SetShown(goldUnlockButton, !unlocked && compositeConfig.GoldUnlockCost > 0);
}

void UI_CompositeItem::OnCraftClick() {
    UserDataService* user = links_ ? links_->userDataService : nullptr;
    // A locked recipe, or too little material in the slot the material is taken from, crafts nothing.
    if (!user || !CanCraft()) return;
    // A copy, so the amounts added and taken belong to the same recipe even if a refresh replaces
    // the field in between.
    ItemCompositeConfig c = compositeConfig;
    // The result is added first and the material taken only if that succeeded, so a refused add
    // costs the player nothing.
    if (user->AddItem(c.ResultID, c.ResultCount)) {
        user->SubItem(c.NeedItemID, c.NeedCount);
        PlaySound(scene(), eSoundCue::Craft);
    }
}

void UI_CompositeItem::Unlocked() {
    if (UserDataService* user = links_ ? links_->userDataService : nullptr)
        user->UnlockBlock(compositeConfig.ID);
    UpdateUnlockButtons();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateItems);
}

// The click is reported even when no ad can be shown, and the unlock is reported separately on
// success: for result 12, "AD_UnlockBlock_Click_12" and later "AD_UnlockBlock_12".
void UI_CompositeItem::OnAdsUnlockClick() {
    std::string result = std::to_string(compositeConfig.ResultID);
    if (links_ && links_->gaEvent) links_->gaEvent("AD_UnlockBlock_Click_" + result);
    if (!links_ || !links_->showRewardedAds) return;
    // The ad's callback can come much later, so it doesn't keep the links alive. If they are gone
    // by then, it returns before it touches this widget.
    std::weak_ptr<HudLinks> weak = links_;
    links_->showRewardedAds([this, weak, result] {
        auto l = weak.lock();
        if (!l) return;
        if (l->gaEvent) l->gaEvent("AD_UnlockBlock_" + result);
        Unlocked();
    });
}

// Too little gold opens the notice and changes nothing. Otherwise the price goes in as a negative
// amount, so a cost of 50 passes -50, and the unlock follows.
void UI_CompositeItem::OnGoldUnlockClick() {
    UserDataService* user = links_ ? links_->userDataService : nullptr;
    if (!user) return;
    if (!user->GoldCompare(compositeConfig.GoldUnlockCost)) {
        if (screen_) screen_->OpenWindows("UI_GoldNotEnough");
        return;
    }
    user->AddOnSubGold(-compositeConfig.GoldUnlockCost);
    Unlocked();
}

}  // namespace ferngrit
