// A full backpack through the real game: a touched item stays where it lies with a short cue, and a
// craft whose result finds no room drops it once at the hero, who takes it only after stepping away.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/ui/hud/UI_CompositeItem.h"
#include "game/world/BaseItem.h"
#include "game/world/ItemService.h"
#include "tests/game/ui_hud/HudGame.h"

namespace ferngrit {
namespace {

using testing::HudGame;

constexpr int kStick = 202;
constexpr int kLadder = 23;
constexpr int kLadderRecipe = 5;  // 3 sticks make 3 ladders, anywhere

class BackpackFull : public HudGame {
  protected:
    Player* Hero() const { return GameLanuncher::Ins()->GetManager<PlayerManager>()->GetPlayer(); }
    ItemService* Items() const { return GameLanuncher::Ins()->GetService<ItemService>(); }
    // Every slot holds a different stackable item that none of these tests touches, `first` in slot 0.
    void FillAll(int first, int count) {
        std::vector<std::array<int, 3>> slots{{0, first, count}};
        const int others[] = {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
        for (int i = 1; i < static_cast<int>(User()->CurrentModeItemData().size()); ++i)
            slots.push_back({i, others[i - 1], 1});
        Fill(slots);
    }
    // Dropped items of `id` lying in the world.
    int Lying(int id) const {
        int n = 0;
        auto* map = GameLanuncher::Ins()->GetManager<MapManager>();
        for (BaseItem* item : map->mapRoot->GetComponentsInChildren<BaseItem>())
            if (item->GetItemID() == id && !item->gameObject()->IsDestroyPending()) ++n;
        return n;
    }
    int Held(int id) {
        int n = 0;
        for (const ItemData& d : User()->CurrentModeItemData())
            if (d.id == id) n += d.count;
        return n;
    }
    // Waits for the hero to stand still on the ground.
    void Land() {
        for (int i = 0; i < 300 && std::abs(Hero()->body->Velocity().y) > 0.01f; ++i) Frames(1);
        Frames(10);
    }
};

TEST_F(BackpackFull, ATouchedItemStaysWhereItLiesAndTheCueShows) {
    UI_GameProcessing* hud = StartGame(false);
    ASSERT_NE(hud, nullptr);
    Land();
    FillAll(5, 1);
    const std::vector<ItemData> before = User()->CurrentModeItemData();
    const fg::Vec2 start = Hero()->gameObject()->Position();
    ASSERT_NE(Items()->GetItem(kStick, start, false), nullptr);
    Frames(15 * 60);  // the fault carried the hero upward for as long as it stood there
    EXPECT_EQ(Lying(kStick), 1) << "neither picked up nor replaced";
    EXPECT_NEAR(Hero()->gameObject()->Position().y, start.y, 0.1f);
    EXPECT_EQ(User()->CurrentModeItemData(), before);

    // The cue: once touched, shown briefly.
    fg::GameObject* tips = hud->gameObject()->FindDeep("tipsText");
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(Items()->GetItem(kStick, start, false), nullptr);
    Frames(10);
    EXPECT_TRUE(tips->activeInHierarchy());
    EXPECT_EQ(tips->GetComponent<fg::Text>()->text(), "Backpack full");
    Frames(3 * 60);
    EXPECT_FALSE(tips->activeInHierarchy());

    // With room again, the next touch takes it.
    User()->CurrentModeItemData()[20].SetDataEmpty();
    Hero()->ReSetPoition(start + fg::Vec2{6, 2});
    Frames(60);
    Hero()->ReSetPoition(start + fg::Vec2{0, 0.5f});
    Frames(60);
    EXPECT_GE(Held(kStick), 1);
}

TEST_F(BackpackFull, ACraftWithNoRoomDropsItsResultOnceAndItWaitsForTheHeroToStepAway) {
    StartGame(false);
    Land();
    FillAll(kStick, 3);  // crafting frees the sticks' slot only after the ladders found no room
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::UI_Packer_UpdateItems);
    const fg::Vec2 start = Hero()->gameObject()->Position();
    Play({{{"tap_widget", "UI_GameProcessing/openPackButton"}}, {{"wait", 3}}});
    auto* packer = Ui()->GetWindows<UI_Packer>();
    ASSERT_TRUE(packer && packer->isOpening);
    UI_CompositeItem* ladder = nullptr;
    for (UI_CompositeItem* c : packer->compositeItems)
        if (c->gameObject()->activeInHierarchy() && c->compositeConfig.ID == kLadderRecipe) ladder = c;
    ASSERT_NE(ladder, nullptr);
    ladder->OnCraftClick();
    Play({{{"tap_widget", "UI_Packer/closeButton"}}});
    EXPECT_EQ(Held(kStick), 0);
    Frames(3 * 60);
    EXPECT_EQ(Lying(kLadder), 3) << "dropped once, and not taken while the hero stands on them";
    EXPECT_EQ(Held(kLadder), 0);
    EXPECT_NEAR(Hero()->gameObject()->Position().y, start.y, 0.1f);

    Hero()->ReSetPoition(start + fg::Vec2{6, 2});
    Frames(60);
    Hero()->ReSetPoition(start + fg::Vec2{0, 0.5f});
    Frames(60);
    EXPECT_EQ(Held(kLadder), 3);
    EXPECT_EQ(Lying(kLadder), 0);
}

}  // namespace
}  // namespace ferngrit
