/*
 * Shows one of two item gifts and pays it once enough rewarded videos have been watched. Init
 * binds the widgets, OnOpen draws the gift that giftType selects, and the button starts a video
 * whose reward callback is GetGift. GetGift raises the stored count and, at the needed number,
 * pays the items and closes the screen. The count and the offer state live in UserDataService, so
 * a gift can be earned over several openings.
 */
#include "game/ui/dialogs/UI_GiftMenu.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/menu/ScreenPeers.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"

namespace ferngrit {

void UI_GiftMenu::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("giftContent_0", giftContent_0);
    reader.Get("giftContentCount_0", giftContentCount_0);
    reader.Get("giftContent_1", giftContent_1);
    reader.Get("giftContentCount_1", giftContentCount_1);
}

void UI_GiftMenu::Init() {
    UIBase::Init();
    fg::GameObject* self = gameObject();
    giftObject_0 = screens::Child(self, "giftObject_0");
    giftObject_1 = screens::Child(self, "giftObject_1");
    giftTrails = screens::Child(self, "giftTrails", true);
    if (fg::GameObject* anim = screens::Child(self, "giftAnim", true))
        giftAnim = anim->GetComponent<fg::Animator>();
    adsCountText = screens::Widget<fg::Text>(self, "adsCountText");
    tilteText = screens::Widget<fg::Text>(self, "tilteText");
    getGiftButton = screens::Widget<fg::Button>(self, "getGiftButton");
    backButton = screens::Widget<fg::Button>(self, "backButton");
    // The lists are rebuilt by child position. A child without the component leaves a null entry,
    // which keeps position k matched to content entry k.
    giftItemImages.clear();
    giftItemTexts.clear();
    if (fg::GameObject* images = screens::Child(self, "giftItemImages"))
        for (size_t i = 0; i < images->ChildCount(); ++i)
            giftItemImages.push_back(images->Child(i)->GetComponent<fg::Image>());
    if (fg::GameObject* texts = screens::Child(self, "giftItemTexts"))
        for (size_t i = 0; i < texts->ChildCount(); ++i)
            giftItemTexts.push_back(texts->Child(i)->GetComponent<fg::Text>());
    if (giftTrails) giftTrails->SetActive(false);
    if (getGiftButton) getGiftButton->onClick.AddListener([this] { OnGetGiftButton(); });
    if (backButton)
        backButton->onClick.AddListener([this] {
            if (isOpening) CloseWindows(ClassName());
        });
}

void UI_GiftMenu::OnOpen() {
    UIBase::OnOpen();
    rewards_.NextOpening();
    // giftType is set from outside, so it is checked before it picks texts and content.
    if (giftType != 0 && giftType != 1) {
        fg::log::Error("UI_GiftMenu: no gift {}; gift 0 is shown", giftType);
        giftType = 0;
    }
    UpdateCountText();
    if (giftTrails) giftTrails->SetActive(true);
    if (giftObject_0) giftObject_0->SetActive(giftType == 0);
    if (giftObject_1) giftObject_1->SetActive(giftType == 1);
    if (giftAnim) giftAnim->Play("gift");
    if (tilteText) tilteText->SetText(giftType == 0 ? "Primary" : "Advanced");
    auto* items = screens::Service<ItemService>();
    const std::vector<int>& content = Content();
    const std::vector<int>& counts = Counts();
    // The loop runs over the widgets, not the content: spare widgets are hidden, and content
    // beyond the last widget is not drawn though GetGift still pays it.
    for (size_t k = 0; k < giftItemImages.size(); ++k) {
        bool shown = k < content.size();
        if (giftItemImages[k]) {
            giftItemImages[k]->gameObject()->SetActive(shown);
            if (shown && items) giftItemImages[k]->SetSprite(items->GetBlockSprite(ItemData{content[k], 1}));
        }
        if (k < giftItemTexts.size() && giftItemTexts[k]) {
            giftItemTexts[k]->gameObject()->SetActive(shown);
            // An item without a count is shown as one, the same rule GetGift pays by.
            int count = k < counts.size() ? counts[k] : 1;
            if (shown) giftItemTexts[k]->SetText("x" + std::to_string(count));
        }
    }
}

void UI_GiftMenu::OnClose() {
    UIBase::OnClose();
    rewards_.NextOpening();
    if (giftTrails) giftTrails->SetActive(false);
    if (giftAnim) giftAnim->Play("idle");
}

void UI_GiftMenu::UpdateCountText() {
    auto* users = screens::Service<UserDataService>();
    int watched = users ? users->GetGiftWatchADSCount(giftType) : 0;
    if (adsCountText)
        adsCountText->SetText(std::to_string(watched) + "/" + std::to_string(VideosNeeded(giftType)));
}

void UI_GiftMenu::OnGetGiftButton() {
    if (!isOpening) return;
    screens::GAEvent("AD_UnlockGift_Click_" + std::to_string(giftType));
    // Nothing is counted at the click; only the reward callback reaches GetGift.
    screens::ShowRewardedAds(rewards_.Wrap([this] { GetGift(); }), nullptr);
}

void UI_GiftMenu::GetGift() {
    auto* users = screens::Service<UserDataService>();
    if (!users) return;
    int type = giftType;
    // This stands before the count is raised, so a reward arriving after the gift was taken
    // changes nothing.
    if (!users->GetGiftState(type)) {
        fg::log::Error("UI_GiftMenu: gift {} is no longer on offer; nothing is paid", type);
        return;
    }
    // The total includes the video just watched. For gift 1 a stored 1 becomes 2 and is only
    // saved, while a stored 2 becomes 3 and pays.
    int watched = users->AddGiftWatchADSCount(type, 1);
    if (watched >= VideosNeeded(type)) {
        screens::GAEvent("AD_UnlockGift_" + std::to_string(type));
        // Taking the gift off offer is what makes a repeated call stop at the check above.
        users->SetGiftState(type, false);
        users->ReSetGiftWatchADSCount(type);
        const std::vector<int>& content = Content();
        const std::vector<int>& counts = Counts();
        // Food is paid first so it lands on the quick bar (where the eat button finds it), as food picked
        // up does; the rest fills what is left.
        auto* items = screens::Service<ItemService>();
        auto food = [items](int id) {
            const ItemConfig* c = items ? items->GetItemConfig(id) : nullptr;
            return c && c->ItemType == 2;
        };
        // Two passes over the same list keep the content order within each group. An id without a
        // config is not food and is paid in the second pass.
        for (bool foodPass : {true, false})
            for (size_t k = 0; k < content.size(); ++k)
                if (food(content[k]) == foodPass)
                    users->AddItem(content[k], k < counts.size() ? counts[k] : 1);
        GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateGiftButtonState);
        CloseWindows(ClassName());
    }
    // The save runs for unpaid videos too, so a count such as 1/3 is kept.
    users->SaveUserData();
    auto* game = screens::Service<GameService>();
    if (game && game->isSandBox)
        if (auto* map = screens::Manager<MapManager>()) map->SaveCurrentMap();
    UpdateCountText();
}

}  // namespace ferngrit
