/*
 * Runs the bag screen: it shows the current mode's item list as bag slots and quick-bar slots,
 * lists the recipes the hero can make now, and moves stacks between slots. Init finds the widgets
 * and wires them once; OnOpen starts the per-frame work and the refresh on list changes. A stack
 * moves either by a two-press pick (SlotPressed) or by a drag (TouchUpdate, then EndDrag), and
 * both finish in ReplaceItemData, UpdateItems and AfterSlotsChanged. Both ways share the floating
 * icon, so starting a drag first drops a pick. List indices below rowCount belong to the quick
 * bar, and the bag follows from rowCount on.
 */
#include "game/ui/hud/UI_Packer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/rx/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/ScreenWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/UI_CompositeItem.h"
#include "game/ui/hud/UI_CompositeViewItem.h"
#include "game/ui/hud/UI_ItemListItem.h"
#include "game/ui/hud/UI_PackerItem.h"

namespace ferngrit {

namespace {

// Passed to CloseWindows whenever this screen closes itself.
constexpr const char* kOwner = "UI_Packer";

GlobalEvent& Bus() {
    return GlobalEvent::Ins();
}

}  // namespace

UI_Packer::UI_Packer() : links(std::make_shared<HudLinks>()) {}

// A copy takes rowCount but gets its own empty links, so filling one screen's links in Init
// doesn't touch the other's. Widget pointers aren't copied here either; Init looks them up under
// the copy's own root.
UI_Packer::UI_Packer(const UI_Packer& other)
    : UIBase(other), rowCount(other.rowCount), links(std::make_shared<HudLinks>()) {}

UI_Packer::~UI_Packer() {
    *alive_ = false;
}

void UI_Packer::Read(const fg::FieldReader& reader) {
    UIBase::Read(reader);
    reader.Get("rowCount", rowCount);
}

// The two bus handlers added in Init aren't removed here. They test alive_ before touching the
// screen, so clearing it is what silences them; the game-state subscription ends with lifetime_,
// and those made in OnOpen end with comp.
void UI_Packer::OnDestroy() {
    *alive_ = false;
    lifetime_.Dispose();
    comp.End();
}

void UI_Packer::Init() {
    UIBase::Init();
    // Must come before the reads of links below, since userDataService and the recipe list are
    // taken from it.
    FillHudLinks(*links, scene());
    userDataService = links->userDataService;
    canvasRtm = uIManager ? uIManager->mainCanvas : nullptr;

    fg::GameObject* root = gameObject();
    pakcerItemRoot = screens::Child(root, "pakcerItemRoot");
    listItemRoot = screens::Child(root, "listItemRoot");
    compositeViewRoot = screens::Child(root, "compositeViewRoot");
    compositeItemRoot = screens::Child(root, "compositeItemRoot");
    closeButton = screens::Widget<fg::Button>(root, "closeButton");
    gift_0_Button = screens::Widget<fg::Button>(root, "gift_0_Button");
    gift_1_Button = screens::Widget<fg::Button>(root, "gift_1_Button");
    touchItemIcon = screens::Widget<fg::RectTransform>(root, "touchItemIcon");
    itemNameText = screens::Widget<fg::Text>(root, "itemNameText");
    compositeViewItemTemplate = screens::Child(root, "compositeViewItemTemplate");
    compositeItemTemplate = screens::Child(root, "compositeItemTemplate");
    compositeGuide = screens::Child(root, "compositeGuide", true);
    compositeSwordGuide = screens::Child(root, "compositeSwordGuide", true);
    if (touchItemIcon) touchItemIcon->SetAnchoredPosition(touchItemIconIdlePosition);

    packerItems.clear();
    if (pakcerItemRoot)
        for (size_t i = 0; i < pakcerItemRoot->ChildCount(); ++i)
            if (auto* slot = pakcerItemRoot->Child(i)->GetComponent<UI_PackerItem>()) {
                // The slot's id is its child position in the root, which UpdateItems and the drag
                // code later turn back into a list index.
                slot->Init(static_cast<int>(i), links);
                packerItems.push_back(slot);
                // Pressed (by a key, a pad or a tap) a slot is picked up, and the next slot pressed takes it.
                fg::GameObject* o = slot->gameObject();
                auto* button = o->GetComponent<fg::Button>();
                if (!button) button = o->AddComponent<fg::Button>();
                // Bag slots sit after the quick bar in the one item list. With a rowCount of 9,
                // the third bag child (i = 2) stands for list index 11.
                int index = static_cast<int>(i) + rowCount;
                button->onClick.AddListener([this, index] { SlotPressed(index); });
            }
    itemList.clear();
    if (listItemRoot)
        for (size_t i = 0; i < listItemRoot->ChildCount(); ++i)
            if (auto* slot = listItemRoot->Child(i)->GetComponent<UI_ItemListItem>()) {
                slot->Init(static_cast<int>(i), links);
                // The slot selects itself through the bus; the frames here follow after it.
                if (slot->itemButton)
                    slot->itemButton->onClick.AddListener([this, index = static_cast<int>(i)] {
                        UpdateItems();
                        ShowItemName(index);
                        // A quick-bar press can only finish a move begun in the bag; with nothing
                        // picked up it just selects the slot.
                        if (pickedIndex_ >= 0) SlotPressed(index);
                    });
                itemList.push_back(slot);
            }

    compositeViewItems.clear();
    compositeItems.clear();
    const std::vector<ItemCompositeConfig>* recipes = links->recipes ? links->recipes() : nullptr;
    fg::Scene* scene = gameObject()->scene();
    if (recipes && scene && compositeViewItemTemplate && compositeItemTemplate && compositeViewRoot &&
        compositeItemRoot) {
        // Makes one line and one button for each recipe up front. They serve as a pool:
        // UpdateItems later decides which recipe each pair shows, so the recipe given at Init is
        // only its first content.
        for (const ItemCompositeConfig& recipe : *recipes) {
            fg::GameObject* line = scene->Instantiate(*compositeViewItemTemplate, compositeViewRoot, false);
            fg::GameObject* button = scene->Instantiate(*compositeItemTemplate, compositeItemRoot, false);
            auto* view = line ? line->GetComponent<UI_CompositeViewItem>() : nullptr;
            auto* craft = button ? button->GetComponent<UI_CompositeItem>() : nullptr;
            // Stops before either vector grows, so compositeViewItems and compositeItems stay the
            // same length and index a means the same pair in both.
            if (!view || !craft) {
                fg::log::Error("UI_Packer: the recipe templates lack their widgets");
                break;
            }
            line->SetName("UI_CompositeViewItem_" + std::to_string(compositeViewItems.size()));
            button->SetName("UI_CompositeItem_" + std::to_string(compositeItems.size()));
            line->SetActive(true);
            button->SetActive(true);
            view->Init(recipe, links);
            craft->Init(recipe, links, this);
            compositeViewItems.push_back(view);
            compositeItems.push_back(craft);
        }
    }

    if (closeButton) closeButton->onClick.AddListener([this] { CloseWindows(kOwner); });
    if (gift_0_Button) gift_0_Button->onClick.AddListener([this] { OpenGift(0); });
    if (gift_1_Button) gift_1_Button->onClick.AddListener([this] { OpenGift(1); });

    // The bus handlers hold a weak flag rather than rely on the screen: when the flag is gone or
    // false they do nothing, so an event sent after the screen's end doesn't reach a dead object.
    std::weak_ptr<bool> alive = alive_;
    Bus().AddEvent(eGlobalEvent::UI_Packer_UpdateGiftButtonState, CallBack<>([this, alive] {
                       if (auto a = alive.lock(); a && *a) UpdateGiftButtonState();
                   }));
    Bus().AddEvent(eGlobalEvent::UI_Packer_UpdateItems, CallBack<>([this, alive] {
                       if (auto a = alive.lock(); a && *a) UpdateItems();
                   }));
    // Closes the bag as soon as the game leaves play, but only while it is open.
    if (links->gameStateChange)
        lifetime_.Add(links->gameStateChange().Subscribe([this](const eGameState& state) {
            if (state != eGameState::Processing && isOpening) CloseWindows(kOwner);
        }));
}

void UI_Packer::OnOpen() {
    UIBase::OnOpen();
    GameContext* c = uIManager ? uIManager->context : nullptr;
    if (c && c->scheduler)
        comp.Add(c->scheduler->EveryUpdate().Subscribe([this, c] {
            FitPanel();
            if (c->input) TouchUpdate(*c->input);
        }));
    // Fits the panel at once, so its size is right before the first per-frame update comes.
    FitPanel();
    if (userDataService)
        comp.Add(userDataService->SubOnItemListChange().Subscribe([this] {
            UpdateItems();
            Bus().ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
        }));
    // Clears a pick left from an earlier opening before the slots are drawn. DropPick redraws only
    // if something was picked, so UpdateItems is still called below.
    DropPick();
    UpdateGiftButtonState();
    UpdateItems();
    ShowItemName(userDataService ? userDataService->GetCurrentSelectItemID() : -1);
}

// Shows the name of the item at a list index. A negative index, one past the end or an empty slot
// clears the text, which is why OnOpen can pass -1 when there is no user data.
void UI_Packer::ShowItemName(int index) {
    if (!itemNameText || !userDataService) return;
    std::vector<ItemData>& list = userDataService->CurrentModeItemData();
    bool held = index >= 0 && static_cast<size_t>(index) < list.size() && list[index].HasData();
    itemNameText->SetText(held && links->itemName ? links->itemName(list[index].id) : std::string());
}

// Works in two steps held in pickedIndex_. The first press picks up a filled bag slot; the second
// names the target. With a rowCount of 9, pressing bag child 2 stores 11, and then pressing quick
// slot 3 calls ReplaceItemData(11, 3).
void UI_Packer::SlotPressed(int index) {
    if (!userDataService) return;
    std::vector<ItemData>& list = userDataService->CurrentModeItemData();
    if (pickedIndex_ < 0) {
        // Empty slots and quick-bar slots can't start a pick. Passing this test also means that
        // index - rowCount below isn't negative.
        if (index < rowCount || static_cast<size_t>(index) >= list.size() || !list[index].HasData()) return;
        pickedIndex_ = index;
        ShowItemName(index);
        UI_PackerItem* slot = packerItems[static_cast<size_t>(index - rowCount)];
        if (touchItemIcon) {
            if (auto* image = touchItemIcon->gameObject()->GetComponent<fg::Image>())
                image->SetSprite(links->itemSprite ? links->itemSprite(list[index].id) : nullptr);
            // Lifted a little above its slot.
            auto* rt = slot->gameObject()->GetComponent<fg::RectTransform>();
            fg::Vec2 at = rt ? ToCanvas(rt->ScreenCenter()) : touchItemIconIdlePosition;
            touchItemIcon->SetAnchoredPosition(at + fg::Vec2{0, 40});
        }
        // The slot keeps a faint copy until the item is put down.
        if (slot->icon) slot->icon->SetColor(fg::Color{1, 1, 1, 0.35f});
        return;
    }
    // Saved first because DropPick resets pickedIndex_ to -1.
    int from = pickedIndex_;
    DropPick();
    // Pressing the same slot twice simply puts the item back down.
    if (from == index) return;
    userDataService->ReplaceItemData(from, index);
    UpdateItems();
    AfterSlotsChanged();
}

void UI_Packer::DropPick() {
    bool picked = pickedIndex_ >= 0;
    pickedIndex_ = -1;
    // During a drag the icon is left alone, as TouchUpdate places it every frame.
    if (touchItemIcon && !isTouchItemDown) touchItemIcon->SetAnchoredPosition(touchItemIconIdlePosition);
    if (picked) UpdateItems();
}

// The gift buttons show only in sandbox mode, and each only while the user data reports its own
// gift state as true.
void UI_Packer::UpdateGiftButtonState() {
    bool sandBox = links->isSandBox && links->isSandBox();
    screens::SetShown(gift_0_Button, sandBox && userDataService && userDataService->GetGiftState(0));
    screens::SetShown(gift_1_Button, sandBox && userDataService && userDataService->GetGiftState(1));
}

void UI_Packer::OpenGift(int giftType) {
    if (!uIManager) return;
    // The callback takes its own share of links and not the screen, so it still works if the bag
    // is gone by the time the gift menu has opened.
    std::shared_ptr<HudLinks> l = links;
    uIManager->OpenWindowsAsync("UI_GiftMenu").Subscribe([l, giftType](UIBase* const& screen) {
        if (screen && l->setGiftType) l->setGiftType(screen, giftType);
    });
}

// Redraws both slot groups from the item list, then deals the recipes out to the pooled rows. It
// is called after each move, on list changes and through the bus, so it rebuilds everything from
// current data and keeps no state between calls but tempCompositeConfig.
void UI_Packer::UpdateItems() {
    if (!userDataService) return;
    std::vector<ItemData>& list = userDataService->CurrentModeItemData();
    for (UI_PackerItem* slot : packerItems) {
        size_t index = static_cast<size_t>(slot->id) + static_cast<size_t>(rowCount);
        // A slot whose index lies past the end of the list is skipped and keeps what it showed
        // before.
        if (index < list.size()) slot->OnUpdate(list[index]);
    }
    for (UI_ItemListItem* slot : itemList) {
        size_t index = static_cast<size_t>(slot->id);
        if (index < list.size()) slot->OnUpdate(list[index]);
    }

    // Away from a workbench only recipes with Manual equal to 1 are kept, in their original order.
    tempCompositeConfig.clear();
    bool atWorkbench = links->heroAtWorkbench && links->heroAtWorkbench();
    if (const auto* recipes = links->recipes ? links->recipes() : nullptr)
        for (const ItemCompositeConfig& r : *recipes)
            if (atWorkbench || r.Manual == 1) tempCompositeConfig.push_back(r);

    bool sandBox = links->isSandBox && links->isSandBox();
    for (size_t a = 0; a < compositeViewItems.size() && a < compositeItems.size(); ++a) {
        fg::GameObject* line = compositeViewItems[a]->gameObject();
        fg::GameObject* button = compositeItems[a]->gameObject();
        // Rows are filled by position in the filtered list. If recipes 0 and 3 of five pass the
        // filter, rows 0 and 1 show them and rows 2 to 4 are hidden.
        if (a < tempCompositeConfig.size()) {
            const ItemCompositeConfig& r = tempCompositeConfig[a];
            compositeViewItems[a]->OnUpdate(r);
            compositeItems[a]->OnUpdate(r);
            // Outside the sandbox a recipe with a nonzero LimitLevel stays hidden, though it still
            // takes up its row.
            bool shown = sandBox || r.LimitLevel == 0;
            line->SetActive(shown);
            button->SetActive(shown);
        } else {
            line->SetActive(false);
            button->SetActive(false);
        }
    }
}

void UI_Packer::FitPanel() {
    // The panel is made for the whole reference screen; a safe area narrower than it shrinks it evenly.
    fg::GameObject* panel = gameObject()->Find("Panel");
    auto* rt = panel ? panel->GetComponent<fg::RectTransform>() : nullptr;
    fg::Canvas* canvas = uIManager ? uIManager->mainCanvas : nullptr;
    if (!rt || !canvas) return;
    // The room is the canvas less the safe area's insets, in canvas units (known before any layout).
    const fg::SafeInsets& in = canvas->Insets();
    // The insets are divided by this factor to bring them into the canvas units that Size and
    // sizeDelta use.
    const float scale = canvas->ScaleFactor();
    fg::Vec2 room =
        canvas->Size() - fg::Vec2{float(in.left + in.right), float(in.top + in.bottom)} * (1 / scale);
    fg::Vec2 size = rt->sizeDelta();
    // Keeps a zero size out of the divisions below and a zero or negative room from giving a
    // useless scale.
    if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return;
    // The tighter axis decides and 1 is the ceiling, so the panel never grows. A 1920 by 1080
    // panel in a room of 1760 by 1080 gets min(1, 0.917, 1), about 0.917, on both axes.
    float s = std::min({1.0f, room.x / size.x, room.y / size.y});
    // This runs every frame, so the scale is written only when it has really changed.
    if (std::abs(panel->localScale().x - s) > 1e-4f) panel->SetLocalScale({s, s});
}

fg::Vec2 UI_Packer::ToCanvas(fg::Vec2 screen) const {
    return ScreenToPanel(screen);
}

fg::GameObject* UI_Packer::HitTest(fg::Vec2 screen) const {
    fg::Scene* scene = gameObject()->scene();
    fg::UiSystem* ui = scene ? scene->Service<fg::UiSystem>() : nullptr;
    return ui ? ui->HitTest(screen) : nullptr;
}

// Follows one pointer through a drag: a press over a filled slot starts it, later frames move the
// icon, and the release ends it. Touch 0 is used while there are touches, otherwise the left mouse
// button.
void UI_Packer::TouchUpdate(fg::Input& input) {
    bool pressed = false;
    bool released = false;
    fg::Vec2 point = touchIconPosition;
    if (input.TouchCount() > 0) {
        const fg::Touch& first = input.GetTouch(0);
        pressed = first.phase == fg::TouchPhase::Began && input.IsPointerOverWidget(first.fingerId);
        released = first.phase == fg::TouchPhase::Ended || first.phase == fg::TouchPhase::Canceled;
        point = first.position;
    } else {
        // The id -1 asks about the mouse, where a touch passes its finger id.
        pressed = input.GetMouseButtonDown(0) && input.IsPointerOverWidget(-1);
        released = input.GetMouseButtonUp(0);
        point = input.MousePosition();
    }

    if (pressed) {
        if (fg::GameObject* hit = HitTest(point)) {
            touchIconPosition = point;
            auto startDrag = [this](int itemID, int index) {
                if (touchItemIcon)
                    if (auto* image = touchItemIcon->gameObject()->GetComponent<fg::Image>())
                        image->SetSprite(links->itemSprite ? links->itemSprite(itemID) : nullptr);
                // Comes before isTouchItemDown is set, so DropPick may park the icon; the drag
                // branch below then puts it under the pointer in the same call.
                DropPick();
                isTouchItemDown = true;
                selectItemDataIndex = index;
                ShowItemName(index);
            };
            if (auto* slot = hit->GetComponentInParent<UI_PackerItem>()) {
                // Bag ids need the rowCount offset to become list indices; quick-bar ids already
                // are list indices.
                if (slot->HoldsItem()) startDrag(slot->itemData.id, slot->id + rowCount);
            } else if (auto* quick = hit->GetComponentInParent<UI_ItemListItem>()) {
                if (quick->HoldsItem()) startDrag(quick->itemData.id, quick->id);
            }
        }
    }

    if (isTouchItemDown) {
        // On the release frame the last held position is kept, so the drop is judged where the
        // pointer was the frame before.
        if (!released) touchIconPosition = point;
        if (touchItemIcon) touchItemIcon->SetAnchoredPosition(ToCanvas(touchIconPosition));
    } else if (pickedIndex_ < 0 && touchItemIcon &&
               touchItemIcon->anchoredPosition() != touchItemIconIdlePosition) {
        // With neither a drag nor a pick going on, an icon left elsewhere is returned to its idle
        // place.
        touchItemIcon->SetAnchoredPosition(touchItemIconIdlePosition);
    }

    if (released && isTouchItemDown) {
        EndDrag(HitTest(touchIconPosition));
        isTouchItemDown = false;
        if (touchItemIcon) touchItemIcon->SetAnchoredPosition(touchItemIconIdlePosition);
    }
}

// Three outcomes: a slot takes the stack, another widget means the stack is thrown out into the
// world, and no hit at all leaves the item where it was.
void UI_Packer::EndDrag(fg::GameObject* target) {
    if (!target || !userDataService) return;
    int to = -1;
    if (auto* slot = target->GetComponentInParent<UI_PackerItem>())
        to = slot->id + rowCount;
    else if (auto* quick = target->GetComponentInParent<UI_ItemListItem>())
        to = quick->id;
    if (to >= 0) {
        replaceItemDataIndex = to;
        userDataService->ReplaceItemData(selectItemDataIndex, replaceItemDataIndex);
        UpdateItems();
        AfterSlotsChanged();
        return;
    }
    ThrowStack(selectItemDataIndex);
}

// Uses userDataService without a check, relying on EndDrag to have returned early when it is null.
void UI_Packer::ThrowStack(int index) {
    std::vector<ItemData>& list = userDataService->CurrentModeItemData();
    if (index < 0 || static_cast<size_t>(index) >= list.size() || !list[index].HasData()) return;
    // Copied, not referenced, so the id and count used for throwing don't depend on what SubItem
    // does to the list entry.
    ItemData stack = list[index];
    userDataService->SubItem(stack.id);
    // With no link for the hero's facing, items go to the right.
    fg::Vec2 facing = links->heroFacing ? links->heroFacing() : fg::Vec2{1, 0};
    fg::Vec2 centre = links->heroCenter ? links->heroCenter() : fg::Vec2{};
    // Makes one throw per unit, so a stack of 3 calls throwItem three times, each starting one
    // facing vector away from the hero's centre.
    if (links->throwItem)
        for (int i = 0; i < stack.count; ++i) links->throwItem(stack.id, centre + facing, facing);
}

// Tells the rest of the game about a move: the play screen gets the selected index to redraw its
// quick bar, and the weapon check runs because the selected slot may now hold something else.
void UI_Packer::AfterSlotsChanged() {
    int selected = userDataService ? userDataService->GetCurrentSelectItemID() : 0;
    Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateItem, selected);
    Bus().ExecutionEvent(eGlobalEvent::CheckPlayerWeapon);
}

}  // namespace ferngrit
