#pragma once
// The backpack: the quick bar and the other inventory slots, drag to swap or to throw a stack away (or
// press a slot, then the slot it goes to: keys and pads move items so), the
// recipes offered where the hero stands with their craft and unlock buttons, and the sandbox gift buttons.
//
// Widgets are the template's objects named as the fields below; "compositeViewItemTemplate" and
// "compositeItemTemplate" are inactive children copied once per recipe. Template field: "rowCount".
#include <memory>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/config/ItemConfig.h"
#include "game/ui/UIBase.h"

namespace fg {
class Button;
class Canvas;
class GameObject;
class Image;
class Input;
class RectTransform;
class Text;
}  // namespace fg

namespace ferngrit {

struct HudLinks;
class UI_CompositeItem;
class UI_CompositeViewItem;
class UI_ItemListItem;
class UI_PackerItem;
class UserDataService;

class UI_Packer : public UIBase {
    FG_COMPONENT(UI_Packer)
  public:
    UI_Packer();
    UI_Packer(const UI_Packer& other);
    ~UI_Packer() override;

    void Read(const fg::FieldReader& reader) override;
    void Init() override;
    void OnOpen() override;
    void OnDestroy() override;

    void UpdateItems();
    void UpdateGiftButtonState();
    void OpenGift(int giftType);
    // One frame of the drag.
    void TouchUpdate(fg::Input& input);
    // A slot pressed (the inventory index): picks its item up, or puts the one picked up there.
    void SlotPressed(int index);
    int PickedIndex() const { return pickedIndex_; }

    int rowCount = 7;
    fg::GameObject* pakcerItemRoot = nullptr;
    fg::GameObject* listItemRoot = nullptr;
    fg::GameObject* compositeViewRoot = nullptr;
    fg::GameObject* compositeItemRoot = nullptr;
    fg::Button* closeButton = nullptr;
    fg::Button* gift_0_Button = nullptr;
    fg::Button* gift_1_Button = nullptr;
    fg::RectTransform* touchItemIcon = nullptr;
    fg::GameObject* compositeViewItemTemplate = nullptr;
    fg::GameObject* compositeItemTemplate = nullptr;
    fg::GameObject* compositeGuide = nullptr;
    fg::GameObject* compositeSwordGuide = nullptr;
    fg::Text* itemNameText = nullptr;  // the name of the item last touched, or of the selected one
    std::vector<UI_PackerItem*> packerItems;
    std::vector<UI_ItemListItem*> itemList;
    std::vector<UI_CompositeViewItem*> compositeViewItems;
    std::vector<UI_CompositeItem*> compositeItems;
    std::vector<ItemCompositeConfig> tempCompositeConfig;
    fg::Vec2 touchItemIconIdlePosition{0, 5000};
    int selectItemDataIndex = -1;
    int replaceItemDataIndex = -1;
    bool isTouchItemDown = false;
    fg::Vec2 touchIconPosition;
    fg::Canvas* canvasRtm = nullptr;
    UserDataService* userDataService = nullptr;

    std::shared_ptr<HudLinks> links;

  private:
    fg::Vec2 ToCanvas(fg::Vec2 screen) const;
    void FitPanel();
    fg::GameObject* HitTest(fg::Vec2 screen) const;
    void EndDrag(fg::GameObject* target);
    void ThrowStack(int index);
    void AfterSlotsChanged();
    void DropPick();
    // Names the item at this inventory index (nothing for an empty slot).
    void ShowItemName(int index);
    int pickedIndex_ = -1;

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    fg::SubscriptionGroup lifetime_;
};

}  // namespace ferngrit
