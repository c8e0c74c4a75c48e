/*
 * Plays the backpack window as a player would, with scripted taps and drags, and checks the
 * inventory slots, the recipe list and the window's own state. Tests open the window through the
 * play screen's button, fill slots by index, and then compare the user data with what the widgets
 * show. World facts such as the workbench, thrown items and adverts are swapped in through the
 * window's links, which are reached once it is open. When a test changes the workbench or an
 * unlock directly on an open window, it sends the update event before looking again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/hud/UI_CompositeItem.h"
#include "game/ui/hud/UI_CompositeViewItem.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using json = nlohmann::json;
using testing::HudGame;
using testing::Shown;
using testing::TextOf;

// Stick (202) x3 makes ladders (23) x3 anywhere; leaves (7) x4 make vines (24) after an advert; a gold
// ingot recipe (20, 150 gold) and stone swords (7) need a workbench; saplings (22) only in a sandbox.
constexpr int kLadderRecipe = 5;
constexpr int kDiamondSwordRecipe = 12;  // 3 diamonds (206), 300 gold to unlock, at a workbench
constexpr int kStoneSwordRecipe = 7;
constexpr int kGoldenAppleRecipe = 20;
constexpr int kVineRecipe = 21;
constexpr int kSaplingRecipe = 22;

// Inventory index and widget number differ: the seven quick slots are indices 0 to 6, and
// UI_PackerItem_N shows index 7 + N, so UI_PackerItem_2 is index 9. The tests fill slots by index
// but touch widgets by name.
class PackerGame : public HudGame {
  protected:
    // In a sandbox the first tips are tapped away before the backpack button is used. A failure is
    // noted here, but the pointer is returned even when null, because gtest's ASSERT macros cannot
    // stand in a function that returns a value; callers therefore check it themselves.
    UI_Packer* OpenPacker(bool sandBox) {
        StartGame(sandBox);
        if (sandBox) Play({{{"tap_widget", "UI_GameProcessing/sandBoxTipsButton"}}});
        Play({{{"tap_widget", "UI_GameProcessing/openPackButton"}}, {{"wait", 3}}});
        auto* packer = Ui()->GetWindows<UI_Packer>();
        EXPECT_NE(packer, nullptr);
        if (packer) {
            EXPECT_TRUE(packer->isOpening);
        }
        return packer;
    }
    // The craft button showing the recipe, or null when none does (or it is hidden).
    static UI_CompositeItem* Craft(UI_Packer* p, int recipeID) {
        for (UI_CompositeItem* c : p->compositeItems)
            if (c->gameObject()->activeInHierarchy() && c->compositeConfig.ID == recipeID) return c;
        return nullptr;
    }
    static UI_CompositeViewItem* Line(UI_Packer* p, int recipeID) {
        for (UI_CompositeViewItem* c : p->compositeViewItems)
            if (c->gameObject()->activeInHierarchy() && c->compositeConfig.ID == recipeID) return c;
        return nullptr;
    }
    fg::Vec2 CentreOf(UI_Packer* p, const std::string& name) {
        return Centre(p->gameObject()->FindDeep(name));
    }
    // Scrolls the recipe list until a point of the craft button itself (not of its unlock buttons) can be
    // tapped; that point, or nothing.
    std::optional<fg::Vec2> ScrollIntoReach(UI_Packer* p, UI_CompositeItem* c) {
        auto* scroll = p->gameObject()->FindDeep("Recipes")->GetComponent<fg::ScrollRect>();
        auto* rect = c->gameObject()->GetComponent<fg::RectTransform>();
        // From the top of the list (1) to its end (0) in quarters. The first position that exposes
        // the button wins, and the list is left there for the tap that follows.
        for (float at : {1.0f, 0.75f, 0.5f, 0.25f, 0.0f}) {
            scroll->SetVerticalNormalizedPosition(at);
            Frames(2);
            fg::Vec2 centre = Centre(c->gameObject());
            float half = rect->ScreenRect().Size().x / 2;
            // Tries points along the button's middle line, starting 4 pixels inside the left edge
            // and 8 apart. For a button 100 wide, half is 50 and dx runs -46, -38 and so on up to
            // 42.
            for (float dx = -half + 4; dx < half; dx += 8) {
                fg::Vec2 point{centre.x + dx, centre.y};
                // The hit must be the button's own object; an unlock button lying over it is a
                // different object, so that point is passed over.
                if (engine->ui().HitTest(point) == c->gameObject()) return point;
            }
        }
        return std::nullopt;
    }
    static json Touch(const char* phase, fg::Vec2 at) {
        return {{"touch", phase}, {"finger", 0}, {"at", {at.x, at.y}}};
    }
};

// The button shows how many times the material can pay for the recipe: 7 sticks at 3 each give 7 /
// 3 = 2, so x2. One tap spends 3 and leaves 4, and 4 / 3 = 1 gives x1.
TEST_F(PackerGame, SevenOfAMaterialWithNeedCountThreeReadsX2AndCraftingSpendsThree) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    Fill({{0, 202, 7}});
    UI_CompositeItem* ladder = Craft(packer, kLadderRecipe);
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->resultCountText->text(), "x2");
    EXPECT_TRUE(ladder->clickButton->interactable());
    EXPECT_FLOAT_EQ(ladder->resultIcon->color().r, 1);
    UI_CompositeViewItem* line = Line(packer, kLadderRecipe);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->resultCountText->text(), "x3");
    EXPECT_EQ(line->formulaText->text(), "=    x3");

    Play({{{"tap_widget", "UI_Packer/" + ladder->gameObject()->name()}}});
    const auto& slots = User()->CurrentModeItemData();
    EXPECT_EQ(slots[0].id, 202);
    EXPECT_EQ(slots[0].count, 4);
    auto ladders = std::find_if(slots.begin(), slots.end(), [](const ItemData& d) { return d.id == 23; });
    ASSERT_NE(ladders, slots.end());
    EXPECT_EQ(ladders->count, 3);
    EXPECT_EQ(ladder->resultCountText->text(), "x1");

    // With 2 left of 3 needed the button is grey and takes no tap.
    Fill({{0, 202, 2}});
    EXPECT_FALSE(ladder->clickButton->interactable());
    EXPECT_LT(ladder->resultIcon->color().r, 1);
    // 2 / 3 is 0, and a count of zero is shown as no text, not as x0.
    EXPECT_EQ(ladder->resultCountText->text(), "");
    Play({{{"tap_widget", "UI_Packer/" + ladder->gameObject()->name()}}});
    EXPECT_EQ(User()->CurrentModeItemData()[0].count, 2);

    // Without the material at all, nothing happens even when asked in code.
    Fill({});
    // Calling the handler goes round the disabled button, so this checks that crafting itself
    // refuses when no slot holds the material.
    ladder->OnCraftClick();
    for (const ItemData& d : User()->CurrentModeItemData()) EXPECT_FALSE(d.HasData());
}

// Taps on the real craft buttons: a recipe locked by gold or by an advert, or one whose first material
// slot holds too little, crafts nothing and its button is disabled and drawn grey.
TEST_F(PackerGame, LockedOrShortRecipesCraftNothingThroughTheRealButtons) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    packer->links->heroAtWorkbench = [] { return true; };
    ASSERT_EQ(User()->GetGold(), 0);
    struct Case {
        const char* name;
        int recipe;
        std::vector<std::array<int, 3>> slots;
        bool unlocked;
    };
    // The locked cases come with too little material and with plenty, so that the lock alone is
    // seen to stop the craft. The last case holds 2 + 5 = 7 diamonds for a recipe of 3, yet it is
    // short, because only the first stack of 2 counts.
    const Case cases[] = {
        {"gold-locked, one diamond", kDiamondSwordRecipe, {{0, 206, 1}}, false},
        {"gold-locked, enough diamonds", kDiamondSwordRecipe, {{0, 206, 9}}, false},
        {"advert-locked, one leaf", kVineRecipe, {{0, 7, 1}}, false},
        {"advert-locked, enough leaves", kVineRecipe, {{0, 7, 8}}, false},
        {"unlocked, one diamond", kDiamondSwordRecipe, {{0, 206, 1}}, true},
        {"unlocked, the first stack short", kDiamondSwordRecipe, {{0, 206, 2}, {1, 206, 5}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unlock from the previous pass would otherwise carry over.
        User()->userData.UnlockBlocks.clear();
        if (c.unlocked) User()->UnlockBlock(c.recipe);
        Fill(c.slots);
        GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateItems);
        UI_CompositeItem* craft = Craft(packer, c.recipe);
        ASSERT_NE(craft, nullptr);
        EXPECT_FALSE(craft->clickButton->interactable());
        auto* look = craft->clickButton->gameObject()->GetComponent<fg::Image>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->spriteName(), "ui_button_gray");
        // A tap on the button's centre could land on an unlock button and start a different
        // action, so the tap needs a point that belongs to the craft button.
        std::optional<fg::Vec2> reach = ScrollIntoReach(packer, craft);
        ASSERT_TRUE(reach);
        // This has to be a copy: the call hands out the live list, and a reference would compare
        // that list with itself.
        std::vector<ItemData> before = User()->CurrentModeItemData();
        Play({{{"tap", At(*reach)}}});
        craft->OnCraftClick();  // nor when asked in code
        const auto& after = User()->CurrentModeItemData();
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].id, before[i].id) << "slot " << i;
            EXPECT_EQ(after[i].count, before[i].count) << "slot " << i;
        }
        EXPECT_EQ(User()->GetGold(), 0);
    }
    // Enough in the first stack of an unlocked recipe: the button turns green again and crafts.
    Fill({{0, 206, 3}});
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateItems);
    UI_CompositeItem* sword = Craft(packer, kDiamondSwordRecipe);
    ASSERT_TRUE(sword->clickButton->interactable());
    EXPECT_EQ(sword->clickButton->gameObject()->GetComponent<fg::Image>()->spriteName(), "ui_button_green");
    std::optional<fg::Vec2> reach = ScrollIntoReach(packer, sword);
    ASSERT_TRUE(reach);
    Play({{{"tap", At(*reach)}}});
    const auto& slots = User()->CurrentModeItemData();
    // Item 104 is what the recipe makes. The stack pays exactly, 3 - 3 = 0, so no slot may still
    // hold diamonds.
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(), [](const ItemData& d) { return d.id == 104; }));
    EXPECT_FALSE(std::any_of(slots.begin(), slots.end(), [](const ItemData& d) { return d.id == 206; }));
}

TEST_F(PackerGame, DraggingBackpackSlotZeroOntoQuickSlotTwoSwapsInventorySlotsSevenAndTwo) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    Fill({{7, 1, 4}, {2, 6, 1}});
    fg::Vec2 from = CentreOf(packer, "UI_PackerItem_0");
    fg::Vec2 to = CentreOf(packer, "UI_ItemListItem_2");
    // The finger goes down, halfway and onto the target, with frames in between so the window sees
    // separate moves. It is not lifted yet, so that the state of a running drag can be checked
    // first.
    Play({Touch("down", from),
          {{"wait", 2}},
          Touch("move", (from + to) * 0.5f),
          {{"wait", 2}},
          Touch("move", to),
          {{"wait", 2}}});
    EXPECT_TRUE(packer->isTouchItemDown);
    EXPECT_EQ(packer->selectItemDataIndex, 7);
    // The icon follows the finger (canvas units equal pixels at the reference size).
    EXPECT_FLOAT_EQ(packer->touchItemIcon->anchoredPosition().x, to.x);
    Play({{{"touch", "up"}, {"finger", 0}}, {{"wait", 1}}});
    const auto& slots = User()->CurrentModeItemData();
    EXPECT_EQ(slots[2].id, 1);
    EXPECT_EQ(slots[2].count, 4);
    EXPECT_EQ(slots[7].id, 6);
    EXPECT_FALSE(packer->isTouchItemDown);
    // With no drag going on, the icon is parked at y = 5000, far off the screen, instead of
    // staying at the drop point.
    EXPECT_FLOAT_EQ(packer->touchItemIcon->anchoredPosition().y, 5000);
    // The play screen's bar shows the swap too.
    auto* hud = Ui()->GetWindows<UI_GameProcessing>();
    EXPECT_EQ(TextOf(hud->gameObject()->FindDeep("UI_ItemListItem_2"), "countText"), "4");
    EXPECT_GE(Count("CheckPlayerWeapon"), 1);

    // A tap on a quick slot here selects it, on both screens.
    Play({{{"tap_widget", "UI_Packer/UI_ItemListItem_5"}}});
    EXPECT_EQ(User()->GetCurrentSelectItemID(), 5);
    EXPECT_TRUE(Shown(packer->gameObject()->FindDeep("UI_ItemListItem_5"), "frame"));
    EXPECT_TRUE(Shown(hud->gameObject()->FindDeep("UI_ItemListItem_5"), "frame"));
}

TEST_F(PackerGame, TheBackpackNamesTheItemTouchedOrSelected) {
    User()->SetCurrentSelectItemID(1);
    Fill({{1, 300, 2}});
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    Fill({{1, 300, 2}, {7, 5, 1}, {9, 101, 1}});
    ASSERT_NE(packer->itemNameText, nullptr);
    auto name = [&] { return packer->itemNameText->text(); };
    struct Step {
        const char* slot;
        const char* name;
    };
    // The steps build on each other in one open window. The first tap on a backpack slot lifts its
    // item and the second sets it down again, so such a pair leaves the slots as it found them for
    // the next step.
    const Step steps[] = {
        {"UI_Packer/UI_PackerItem_0", "Mystery block"},  // pressed: picked up and named
        {"UI_Packer/UI_PackerItem_0", "Mystery block"},  // put back where it was
        {"UI_Packer/UI_ItemListItem_1", "Apple"},        // a quick slot selected
        {"UI_Packer/UI_PackerItem_2", "Wooden sword"},
        {"UI_Packer/UI_PackerItem_2", "Wooden sword"},
        {"UI_Packer/UI_ItemListItem_4", ""},  // an empty slot names nothing
    };
    for (const Step& s : steps) {
        Play({{{"tap_widget", s.slot}}, {{"wait", 1}}});
        EXPECT_EQ(name(), s.name) << s.slot;
    }
    // A drag names what it lifts.
    fg::Vec2 from = CentreOf(packer, "UI_PackerItem_0");
    Play({Touch("down", from), {{"wait", 2}}});
    EXPECT_EQ(name(), "Mystery block");
    Play({{{"touch", "up"}, {"finger", 0}}, {{"wait", 1}}});
}

// The hero stands at x = 3 and faces (1, 0), so the items start at 3 + 1 = 4 and are pushed along
// x by 1. The link is called once per item, not once per stack, which makes five calls for a stack
// of five.
TEST_F(PackerGame, ReleasingAStackOverThePanelThrowsItAllAlongTheFacing) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    int thrown = 0;
    packer->links->heroCenter = [] { return fg::Vec2{3, 2}; };
    packer->links->heroFacing = [] { return fg::Vec2{1, 0}; };
    packer->links->throwItem = [&](int id, fg::Vec2 at, fg::Vec2 push) {
        EXPECT_EQ(id, 4);
        EXPECT_FLOAT_EQ(at.x, 4);
        EXPECT_FLOAT_EQ(push.x, 1);
        ++thrown;
    };
    Fill({{8, 4, 5}});
    fg::Vec2 from = CentreOf(packer, "UI_PackerItem_1");
    fg::Vec2 onPanel = from + fg::Vec2{0, -330};  // below the slot grid, on the panel
    Play({Touch("down", from),
          {{"wait", 2}},
          Touch("move", onPanel),
          {{"wait", 2}},
          {{"touch", "up"}, {"finger", 0}},
          {{"wait", 1}}});
    EXPECT_EQ(thrown, 5);
    EXPECT_FALSE(User()->CurrentModeItemData()[8].HasData());
}

// Only quick slot 2 holds anything, so the finger comes down on an empty slot. Sliding on over the
// filled one must not start a drag either.
TEST_F(PackerGame, ADragFromAnEmptySlotDoesNotStart) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    Fill({{2, 1, 3}});
    fg::Vec2 from = CentreOf(packer, "UI_PackerItem_0");
    Play({Touch("down", from),
          {{"wait", 2}},
          Touch("move", CentreOf(packer, "UI_ItemListItem_2")),
          {{"wait", 1}}});
    EXPECT_FALSE(packer->isTouchItemDown);
    Play({{{"touch", "up"}, {"finger", 0}}, {{"wait", 1}}});
    EXPECT_EQ(User()->CurrentModeItemData()[2].count, 3);
}

// Three kinds of recipe are told apart: the ladder is offered anywhere, the stone sword needs a
// workbench, and the sapling needs a sandbox, so a workbench in a level does not bring it up.
TEST_F(PackerGame, RecipesOfferedDependOnTheWorkbenchAndTheMode) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    EXPECT_NE(Craft(packer, kLadderRecipe), nullptr);
    EXPECT_EQ(Craft(packer, kStoneSwordRecipe), nullptr);
    EXPECT_EQ(Craft(packer, kSaplingRecipe), nullptr);  // sandbox only, even without a workbench
    bool atBench = true;
    packer->links->heroAtWorkbench = [&] { return atBench; };
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateItems);
    EXPECT_NE(Craft(packer, kStoneSwordRecipe), nullptr);
    EXPECT_NE(Line(packer, kStoneSwordRecipe), nullptr);
    EXPECT_EQ(Craft(packer, kSaplingRecipe), nullptr);
    // Lines and buttons stay in pairs.
    for (size_t i = 0; i < packer->compositeItems.size(); ++i)
        EXPECT_EQ(packer->compositeItems[i]->gameObject()->activeSelf(),
                  packer->compositeViewItems[i]->gameObject()->activeSelf());
}

// Gift states set before opening are picked up as the window opens: true shows the button, false
// hides it.
TEST_F(PackerGame, InASandboxLimitedRecipesAndTheGiftButtonsShow) {
    User()->SetGiftState(0, true);
    User()->SetGiftState(1, false);
    UI_Packer* packer = OpenPacker(true);
    ASSERT_NE(packer, nullptr);
    EXPECT_NE(Craft(packer, kSaplingRecipe), nullptr);
    EXPECT_TRUE(Shown(packer->gameObject(), "gift_0_Button"));
    EXPECT_FALSE(Shown(packer->gameObject(), "gift_1_Button"));
    User()->SetGiftState(1, true);
    // A gift state changed while the window is open reaches the buttons through this event,
    // separate from the item update.
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateGiftButtonState);
    EXPECT_TRUE(Shown(packer->gameObject(), "gift_1_Button"));
}

TEST_F(PackerGame, GiftButtonsAreHiddenInALevel) {
    User()->SetGiftState(0, true);
    User()->SetGiftState(1, true);
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    EXPECT_FALSE(Shown(packer->gameObject(), "gift_0_Button"));
    EXPECT_FALSE(Shown(packer->gameObject(), "gift_1_Button"));
}

// The advert is played by hand: the link stores the success callback instead of showing anything,
// which lets the test look at the state between the tap and the reward.
TEST_F(PackerGame, UnlockingByAdvertRecordsTheRecipeOnlyWhenTheAdvertPays) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    std::vector<std::string> sent;
    std::function<void()> pending;
    packer->links->gaEvent = [&](const std::string& e) { sent.push_back(e); };
    packer->links->showRewardedAds = [&](std::function<void()> success) { pending = std::move(success); };
    Fill({{0, 7, 8}});
    UI_CompositeItem* vine = Craft(packer, kVineRecipe);
    ASSERT_NE(vine, nullptr);
    EXPECT_TRUE(vine->adsUnlockButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(vine->goldUnlockButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(vine->resultCountText->text(), "");  // locked: no count, grey

    // The vine is the last line offered: scroll the list to its end.
    packer->gameObject()->FindDeep("Recipes")->GetComponent<fg::ScrollRect>()->SetVerticalNormalizedPosition(
        0);
    Frames(2);
    Play({{{"tap_widget", "UI_Packer/" + vine->gameObject()->name() + "/adsUnlockButton"}}});
    // The event ends in 24, the id of the vine item, while the unlock list stores 21, the recipe
    // id.
    EXPECT_EQ(sent, std::vector<std::string>{"AD_UnlockBlock_Click_24"});
    EXPECT_TRUE(User()->userData.UnlockBlocks.empty());  // not paid yet

    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(sent.back(), "AD_UnlockBlock_24");
    EXPECT_EQ(User()->userData.UnlockBlocks, std::vector<int>{kVineRecipe});
    // Looked up again because the unlock may rebuild the list, after which the old button could
    // stand for another recipe.
    vine = Craft(packer, kVineRecipe);
    EXPECT_FALSE(vine->adsUnlockButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(vine->resultCountText->text(), "x2");
}

// The apple costs 150. With 100 gold the click opens the shortage screen and changes nothing; with
// 100 more, 200 - 150 leaves 50 and the recipe is recorded.
TEST_F(PackerGame, UnlockingByGoldNeedsTheGoldOrOpensTheShortageScreen) {
    User()->userData.gold = 100;
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    packer->links->heroAtWorkbench = [] { return true; };
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateItems);
    UI_CompositeItem* apple = Craft(packer, kGoldenAppleRecipe);
    ASSERT_NE(apple, nullptr);
    EXPECT_TRUE(apple->goldUnlockButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(apple->goldUnlockText->text(), "x150");

    // The handler is called directly here and below, so neither the scroll position nor a screen
    // lying on top matters.
    apple->OnGoldUnlockClick();
    Frames(3);
    UIBase* shortage = Ui()->GetWindows("UI_GoldNotEnough");
    ASSERT_NE(shortage, nullptr);
    EXPECT_TRUE(shortage->isOpening);
    EXPECT_TRUE(User()->userData.UnlockBlocks.empty());
    EXPECT_EQ(User()->GetGold(), 100);

    User()->AddOnSubGold(100);
    apple->OnGoldUnlockClick();
    EXPECT_EQ(User()->GetGold(), 50);
    EXPECT_EQ(User()->userData.UnlockBlocks, std::vector<int>{kGoldenAppleRecipe});
    EXPECT_FALSE(Craft(packer, kGoldenAppleRecipe)->goldUnlockButton->gameObject()->activeInHierarchy());
}

TEST_F(PackerGame, ARecipeUnlockedEarlierShowsNoUnlockButton) {
    User()->UnlockBlock(kVineRecipe);
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    UI_CompositeItem* vine = Craft(packer, kVineRecipe);
    ASSERT_NE(vine, nullptr);
    EXPECT_FALSE(vine->adsUnlockButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(vine->goldUnlockButton->gameObject()->activeInHierarchy());
}

// The window object is kept when it closes and is used again on reopening, so one pointer serves
// for the whole test.
TEST_F(PackerGame, TheBackpackClosesByItsButtonAndWhenTheGameStopsBeingPlayed) {
    UI_Packer* packer = OpenPacker(false);
    ASSERT_NE(packer, nullptr);
    Play({{{"tap_widget", "UI_Packer/closeButton"}}});
    EXPECT_FALSE(packer->isOpening);
    Play({{{"tap_widget", "UI_GameProcessing/openPackButton"}}});
    EXPECT_TRUE(packer->isOpening);
    Game()->GameFinished(false);
    Frames(2);
    EXPECT_FALSE(packer->isOpening);
}

}  // namespace
}  // namespace ferngrit
