/*
 * Runs a table of named cases against UserDataService and checks what its item, gold, level, skin,
 * gift and tutorial operations do to the record. The Harness constructor stores a small level
 * table, binds the service's links to lambdas and starts the service, so a case begins with a
 * first-start record. What the service reports through links and subscriptions lands in Probe,
 * which lets a case check the record and its side effects together. Cases write userData fields
 * directly to set up a state, since such writes raise no notice, and read the saved text back
 * through Stored().
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/config/ItemConfig.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameTestKit.h"

namespace ferngrit {
namespace {

using testing::GameTestKit;

// What the operations touched outside the record.
struct Probe {
    // One entry per call of dropAtHero, so four dropped pieces of item 3 show as {3, 3, 3, 3}.
    std::vector<int> drops;
    std::vector<std::string> events;
    // Holds the total carried by each gold notice, not the change: a spend of 50 from 80 records
    // 30.
    std::vector<int> gold;
    int itemNotices = 0;
    int levelEvents = 0;
    int saves = 0;
};

// The links and subscriptions capture `this`, so a Harness must stay where it was built. `kit` is
// declared before `s` and is therefore destroyed after it, while the service still points to the
// kit's context.
struct Harness {
    GameTestKit kit;
    UserDataService s;
    Probe probe;
    bool sandBox = false;
    std::map<int, ItemConfig> items;

    Harness() {
        // Items 3 and 7 stack, item 201 takes one slot per piece. An id without an entry here,
        // such as 999, is an unknown item.
        items[3] = ItemConfig{.ID = 3, .Stacked = 1};
        items[7] = ItemConfig{.ID = 7, .Stacked = 1};
        items[201] = ItemConfig{.ID = 201, .Stacked = 0};
        // Level 4 has a full row, level 5 leaves out the block and monster counts, and level 6 has
        // a treasure text that is not a list of pairs. Levels beyond these, such as 99, have no
        // row.
        kit.Put("tables/LevelRewardConfig.json",
                R"({"configs": [{"Level": 4, "RewardCount": 100, "RandomBlockCount": 2, "MonsterCount": 3,)"
                R"( "Treasure": "12_3,7_1"}, {"Level": 5, "RewardCount": 10, "Treasure": "300_2"},)"
                R"( {"Level": 6, "RewardCount": 1, "Treasure": "bad"}]})");
        s.context = &kit.context;
        // Hands out a pointer into `items`. Entries of a std::map stay in place when others are
        // added, so the pointer holds as long as its entry does.
        s.links.getItemConfig = [this](int id) -> const ItemConfig* {
            auto it = items.find(id);
            return it == items.end() ? nullptr : &it->second;
        };
        // Reads the flag at each call, so a case can change the mode after the service has
        // started.
        s.links.isSandBox = [this] { return sandBox; };
        s.links.dropAtHero = [this](int id) { probe.drops.push_back(id); };
        s.links.gaEvent = [this](const std::string& e) { probe.events.push_back(e); };
        s.links.fireLevelEvent = [this] { ++probe.levelEvents; };
        // Init only starts loading the level table; the frame lets the load finish, so level
        // rewards are known before a case runs.
        s.Init();
        kit.Frame();
        s.OnStart();
        // Subscribed after OnStart, so the counters start at zero for the case whatever the start
        // itself reported.
        s.SubOnItemListChange().Subscribe([this] { ++probe.itemNotices; });
        s.SubGoldChange().Subscribe([this](const int& g) { probe.gold.push_back(g); });
    }
    std::string Stored() { return kit.memoryStore.Get(UserDataService::kStoreKey).value_or(""); }
    void FillAll(std::vector<ItemData>& slots, int id) {
        for (auto& d : slots) d = ItemData{id, 1};
    }
};

struct Case {
    const char* name;
    std::function<void(Harness&)> run;
};

const Case kCases[] = {
    {"stackable adds to the held slot even with an empty slot before it",
     [](Harness& h) {
         // Slot 4 holds 2 and gets 5 more, which makes 7. Slot 0 is free and comes first, but a
         // held stack wins over a free slot.
         h.s.userData.itemDatas[4] = {3, 2};
         EXPECT_TRUE(h.s.AddItem(3, 5));
         EXPECT_EQ(h.s.userData.itemDatas[4], (ItemData{3, 7}));
         EXPECT_FALSE(h.s.userData.itemDatas[0].HasData());
         EXPECT_EQ(h.probe.itemNotices, 1);
     }},
    {"stackable goes into the first empty slot of the current mode's list",
     [](Harness& h) {
         h.sandBox = true;
         // Slot 0 is taken by another item, so the new stack must go to slot 1. The same slot of
         // the level list is checked afterwards to show that the other mode is left alone.
         h.s.userData.sandBoxItemDatas[0] = {7, 1};
         EXPECT_TRUE(h.s.AddItem(3, 2));
         EXPECT_EQ(h.s.userData.sandBoxItemDatas[1], (ItemData{3, 2}));
         EXPECT_FALSE(h.s.userData.itemDatas[1].HasData());
     }},
    {"stackable with every slot full drops the whole count and notifies nothing",
     [](Harness& h) {
         // No slot holds item 3 and none is free, so the four pieces are dropped one by one.
         // AddItem still returns true, but no slot changed and so there is no notice.
         h.FillAll(h.s.userData.itemDatas, 201);
         EXPECT_TRUE(h.s.AddItem(3, 4));
         EXPECT_EQ(h.probe.drops, (std::vector<int>{3, 3, 3, 3}));
         EXPECT_EQ(h.probe.itemNotices, 0);
     }},
    {"non-stacking fills empty slots one by one and drops the rest",
     [](Harness& h) {
         // Two free slots meet three pieces: slots 2 and 9 take one each and the third is dropped.
         // The whole call gives one notice, not one per slot.
         h.FillAll(h.s.userData.itemDatas, 7);
         h.s.userData.itemDatas[2].SetDataEmpty();
         h.s.userData.itemDatas[9].SetDataEmpty();
         EXPECT_TRUE(h.s.AddItem(201, 3));
         EXPECT_EQ(h.s.userData.itemDatas[2], (ItemData{201, 1}));
         EXPECT_EQ(h.s.userData.itemDatas[9], (ItemData{201, 1}));
         EXPECT_EQ(h.probe.drops, std::vector<int>{201});
         EXPECT_EQ(h.probe.itemNotices, 1);
     }},
    {"non-stacking count 0 notifies and returns false",
     [](Harness& h) {
         EXPECT_FALSE(h.s.AddItem(201, 0));
         EXPECT_EQ(h.probe.itemNotices, 1);
     }},
    {"an unknown item changes nothing",
     [](Harness& h) {
         EXPECT_FALSE(h.s.AddItem(999, 1));
         EXPECT_EQ(h.s.userData.itemDatas, std::vector<ItemData>(21));
         EXPECT_EQ(h.probe.itemNotices, 0);
     }},
    {"SubItem reduces only the first slot and empties it at zero",
     [](Harness& h) {
         // Slot 1 has 4 and is asked for 10. It ends empty with count 0, not -6, and the missing 6
         // are not taken from slot 5.
         h.s.userData.itemDatas[1] = {3, 4};
         h.s.userData.itemDatas[5] = {3, 9};
         h.s.SubItem(3, 10);
         EXPECT_FALSE(h.s.userData.itemDatas[1].HasData());
         EXPECT_EQ(h.s.userData.itemDatas[1].count, 0);
         EXPECT_EQ(h.s.userData.itemDatas[5], (ItemData{3, 9}));
         // Slot 1 is empty now, so slot 5 is the first holder: 9 - 2 = 7.
         h.s.SubItem(3, 2);
         EXPECT_EQ(h.s.userData.itemDatas[5], (ItemData{3, 7}));
         // The ItemData form empties the slot, although the argument says 1 and the slot holds 7.
         h.s.SubItem(ItemData{3, 1});
         EXPECT_FALSE(h.s.userData.itemDatas[5].HasData());
         EXPECT_EQ(h.probe.itemNotices, 3);
         h.s.SubItem(3, 1);  // nobody holds it now
         EXPECT_EQ(h.probe.itemNotices, 3);
     }},
    {"swap, clear and select do not notify; selection is clamped",
     [](Harness& h) {
         h.s.userData.itemDatas[0] = {3, 1};
         h.s.ReplaceItemData(0, 6);
         EXPECT_EQ(h.s.userData.itemDatas[6], (ItemData{3, 1}));
         // The selection is kept within 0 to 6: 9 becomes 6 and -1 becomes 0. Slot 6 holds the
         // item just swapped there, so the selected data is {3, 1}.
         h.s.SetCurrentSelectItemID(9);
         EXPECT_EQ(h.s.GetCurrentSelectItemID(), 6);
         EXPECT_EQ(h.s.GetCurrentSelectItemData(), (ItemData{3, 1}));
         h.s.SetCurrentSelectItemID(-1);
         EXPECT_EQ(h.s.GetCurrentSelectItemID(), 0);
         h.s.userData.sandBoxItemDatas[3] = {7, 2};
         // `true` clears the sandbox list; the level list keeps its item in slot 6.
         h.s.ClearItemData(true);
         EXPECT_FALSE(h.s.userData.sandBoxItemDatas[3].HasData());
         EXPECT_TRUE(h.s.userData.itemDatas[6].HasData());
         EXPECT_EQ(h.probe.itemNotices, 0);
     }},
    {"a spend beyond the gold held is refused without notice",
     [](Harness& h) {
         h.s.userData.gold = 30;
         // A spend that cannot be paid in full takes nothing, rather than bringing the gold down
         // to 0.
         h.s.AddOnSubGold(-50);
         EXPECT_EQ(h.s.GetGold(), 30);
         EXPECT_TRUE(h.probe.gold.empty());
         h.s.userData.gold = 80;
         h.s.AddOnSubGold(-50);
         EXPECT_EQ(h.s.GetGold(), 30);
         EXPECT_EQ(h.probe.gold, std::vector<int>{30});
         EXPECT_TRUE(h.s.GoldCompare(30));
         EXPECT_FALSE(h.s.GoldCompare(31));
     }},
    {"a doubled level completion pays twice, reports the completed level, advances and saves",
     [](Harness& h) {
         h.s.userData.level = 4;
         // The reward of level 4 is 100, doubled to 200. The event carries 004, the level just
         // completed, while the saved record already holds level 5.
         h.s.AddOnSubLevel(1, true);
         EXPECT_EQ(h.s.GetGold(), 200);
         EXPECT_EQ(h.probe.events, std::vector<std::string>{"LevelCompente_004"});
         EXPECT_EQ(h.probe.levelEvents, 1);
         EXPECT_EQ(h.s.GetLevel(), 5);
         EXPECT_EQ(UserData::FromText(h.Stored())->level, 5);
     }},
    {"a level change to zero or below lands on level 1 without a reward",
     [](Harness& h) {
         h.s.userData.level = 4;
         // 4 - 10 = -6 is raised to 1. Going back pays no reward and sends no event.
         h.s.AddOnSubLevel(-10, false);
         EXPECT_EQ(h.s.GetLevel(), 1);
         EXPECT_EQ(h.s.GetGold(), 0);
         EXPECT_TRUE(h.probe.events.empty());
     }},
    {"level table queries and treasure pairs",
     [](Harness& h) {
         EXPECT_EQ(h.s.GetLevelRandomBlockCount(4), 2);
         EXPECT_EQ(h.s.GetLevelMonsterCount(4), 3);
         EXPECT_EQ(h.s.GetLevelReward(99), 0);
         // The text "12_3,7_1" splits at the comma into pairs and at the underscore into two
         // numbers.
         EXPECT_EQ(*h.s.GetLevelTreasure(4), (std::vector<LevelTreasure>{{12, 3}, {7, 1}}));
         EXPECT_EQ(*h.s.GetLevelTreasure(5), (std::vector<LevelTreasure>{{300, 2}}));
         // A level without a row and a row with a malformed text both give an empty optional, not
         // an empty list.
         EXPECT_FALSE(h.s.GetLevelTreasure(99).has_value());
         EXPECT_FALSE(h.s.GetLevelTreasure(6).has_value());
     }},
    {"treasure claims keep duplicates",
     [](Harness& h) {
         h.s.SetLevelTreasureState(5);
         h.s.SetLevelTreasureState(5);
         EXPECT_EQ(h.s.userData.levelTreasureState, (std::vector<int>{5, 5}));
         EXPECT_TRUE(h.s.GetLevelTreasureState(5));
         EXPECT_FALSE(h.s.GetLevelTreasureState(4));
     }},
    {"selecting an unowned skin changes nothing but still saves",
     [](Harness& h) {
         h.s.userData.gold = 7;
         // The gold was set without a save, so finding 7 in the store shows that the refused
         // selection saved the record.
         h.s.SetSelectSkinID(SkinType::Head, 3);
         EXPECT_EQ(h.s.GetSelectSkinID(SkinType::Head), 0);
         EXPECT_EQ(UserData::FromText(h.Stored())->gold, 7);
         h.s.UnlockSkin(SkinType::Head, 3);
         // A second unlock adds no second entry. Skin 0 is in the list from the start.
         h.s.UnlockSkin(SkinType::Head, 3);
         EXPECT_EQ(h.s.userData.hasHeadSkins, (std::vector<int>{0, 3}));
         h.s.SetSelectSkinID(SkinType::Head, 3);
         EXPECT_EQ(h.s.GetSelectSkinID(SkinType::Head), 3);
         EXPECT_TRUE(h.s.HasSkin(SkinType::Head, 3));
         EXPECT_FALSE(h.s.HasSkin(SkinType::Weapon, 3));
         EXPECT_FALSE(h.s.SkinIsNone());
         // 9 is no SkinType the service knows: setting it has no effect and reading it gives 0.
         h.s.SetSelectSkinID(static_cast<SkinType>(9), 0);
         EXPECT_EQ(h.s.GetSelectSkinID(static_cast<SkinType>(9)), 0);
     }},
    {"recipes unlock once",
     [](Harness& h) {
         h.s.UnlockBlock(4);
         h.s.UnlockBlock(4);
         EXPECT_EQ(h.s.userData.UnlockBlocks, std::vector<int>{4});
     }},
    {"gift counters and states",
     [](Harness& h) {
         EXPECT_EQ(h.s.AddGiftWatchADSCount(1, 2), 2);
         EXPECT_EQ(h.s.GetGiftWatchADSCount(1), 2);
         h.s.SetGiftState(0, false);
         EXPECT_FALSE(h.s.GetGiftState(0));
         h.s.ReSetGiftState();
         EXPECT_TRUE(h.s.GetGiftState(0));
         h.s.ReSetGiftWatchADSCount(1);
         EXPECT_EQ(h.s.GetGiftWatchADSCount(1), 0);
         EXPECT_EQ(h.s.GetGiftWatchADSCount(5), 0);  // outside the list: logged, nothing changes
     }},
    {"a tutorial step above 1 completes the tutorial",
     [](Harness& h) {
         // Cleared by hand because a first-start record already counts the tutorial as complete.
         h.s.userData.guideComplete = false;
         h.s.SetGuideStep(1);
         EXPECT_FALSE(h.s.IsGuideComplete());
         h.s.SetGuideStep(2);
         EXPECT_TRUE(h.s.IsGuideComplete());
     }},
    {"the tutorial check at a game start",
     [](Harness& h) {
         h.s.userData.guideComplete = false;
         h.s.userData.guideStep = 4;
         // At level 1 an unfinished tutorial goes back from step 4 to step 1. At level 2 the same
         // call moves it to step 11, completes it and saves.
         h.s.CheckOnReSetGuideStep();
         EXPECT_EQ(h.s.GetGuideStep(), 1);
         h.s.userData.level = 2;
         h.s.CheckOnReSetGuideStep();
         EXPECT_EQ(h.s.GetGuideStep(), 11);
         EXPECT_TRUE(UserData::FromText(h.Stored())->guideComplete);
     }},
    {"sums stop at the end of int: gold with a doubled reward, a stack, a gift count, the level",
     [](Harness& h) {
         h.s.userData.gold = INT_MAX - 5;
         h.s.userData.level = 4;
         h.s.AddOnSubLevel(1, true);  // 200 more
         EXPECT_EQ(h.s.GetGold(), INT_MAX);
         EXPECT_EQ(UserData::FromText(h.Stored())->gold, INT_MAX);
         // INT_MIN has no positive counterpart in int, so a check that simply negates the spend
         // would overflow.
         h.s.AddOnSubGold(INT_MIN);  // more than is held: nothing taken
         EXPECT_EQ(h.s.GetGold(), INT_MAX);
         h.s.userData.itemDatas[0] = ItemData{3, INT_MAX - 1};
         h.s.AddItem(3, 5);
         EXPECT_EQ(h.s.userData.itemDatas[0].count, INT_MAX);
         h.s.userData.giftWatchADSCounts[0] = INT_MAX;
         EXPECT_EQ(h.s.AddGiftWatchADSCount(0, 1), INT_MAX);
         h.s.userData.level = INT_MAX;
         // The level has its own upper end: it stops at kLevelsDone and not at INT_MAX.
         h.s.AddOnSubLevel(1, false);
         EXPECT_EQ(h.s.GetLevel(), UserData::kLevelsDone);
     }},
    {"prize wheel counters",
     [](Harness& h) {
         h.s.AddTurntableStep(7);
         h.s.AddTurntableStep(7);
         EXPECT_EQ(h.s.GetTurntableStep(7), 2);
         EXPECT_EQ(h.s.GetTurntableStep(8), 0);
     }},
};

TEST(ProgressOperations, TableOfCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new Harness per row keeps one case's record and counters out of the next. The trace
        // above names the row, since the whole table is one test.
        Harness h;
        c.run(h);
    }
}

}  // namespace
}  // namespace ferngrit
