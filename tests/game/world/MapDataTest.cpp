/*
 * Takes a world record to JSON text and back and compares the two, then feeds the reader text that
 * is broken, mistyped, reordered or incomplete. A null result means the text was refused, while a
 * repaired record comes back usable with an error in the log, so the damage cases look at both the
 * result and the captured log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/world/MapData.h"

namespace ferngrit {
namespace {

// The fractions used here (90.5, 2.25, 3.5) are exact in binary, so the round trip can be compared
// with plain equality. Lists that belong together have equal lengths, as the reader would
// otherwise cut them.
MapData Sample() {
    MapData d;
    d.sandBoxTime = 90.5f;
    d.sandBoxDay = 3;
    d.playerPosition = {1.5f, 2.25f, 0};
    d.playerRebirthPoint = {-4, 7, 0};
    d.monsterPositions = {{1, 2, 0}, {3.5f, -1, 0}};
    d.monsterTypes = {"Neutral_Sheep", "Enemey_1"};
    d.monsterHP = {2.5f, 10};
    d.blockPositions = {{0, 0, 0}, {-50, -40, 0}};
    d.blockIDs = {0, 11};
    return d;
}

TEST(MapData, MembersInOrderAndRoundTrip) {
    MapData d = Sample();
    std::string text = MapDataToJson(d);
    // ordered_json keeps members in the order of the text; the plain json type sorts its keys and
    // would hide a change of order.
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"sandBoxTime", "sandBoxDay", "playerPosition",
                                              "playerRebirthPoint", "monsterPositions", "monsterTypes",
                                              "monsterHP", "blockPositions", "blockIDs"}));
    EXPECT_EQ(j["playerPosition"].dump(), R"({"x":1.5,"y":2.25,"z":0})");
    auto back = MapDataFromJson(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sandBoxTime, d.sandBoxTime);
    EXPECT_EQ(back->sandBoxDay, 3);
    EXPECT_EQ(back->playerPosition, d.playerPosition);
    EXPECT_EQ(back->playerRebirthPoint, d.playerRebirthPoint);
    EXPECT_EQ(back->monsterPositions, d.monsterPositions);
    EXPECT_EQ(back->monsterTypes, d.monsterTypes);
    EXPECT_EQ(back->monsterHP, d.monsterHP);
    EXPECT_EQ(back->blockPositions, d.blockPositions);
    EXPECT_EQ(back->blockIDs, d.blockIDs);
}

TEST(MapData, FreshRecordAndDamagedText) {
    MapData fresh;
    EXPECT_FALSE(fresh.HasRebirthPoint());
    EXPECT_EQ(MapDataToJson(fresh),
              R"({"sandBoxTime":0,"sandBoxDay":0,"playerPosition":{"x":0,"y":0,"z":0},)"
              R"("playerRebirthPoint":{"x":0,"y":0,"z":0},"monsterPositions":[],"monsterTypes":[],)"
              R"("monsterHP":[],"blockPositions":[],"blockIDs":[]})");
    fg::log::Capture capture;
    EXPECT_FALSE(MapDataFromJson("{oops"));
    EXPECT_FALSE(MapDataFromJson(R"({"blockIDs": ["a"]})"));
    EXPECT_TRUE(capture.HasError("blockIDs"));
    // Members in another order, unknown ones and missing ones.
    auto d = MapDataFromJson(R"({"blockIDs":[4],"extra":1,"blockPositions":[{"y":2,"x":1}]})");
    ASSERT_TRUE(d);
    // y stands before x in the text and z is absent, so members are matched by name and a missing
    // coordinate becomes 0.
    EXPECT_EQ(d->blockPositions[0], (MapPosition{1, 2, 0}));
    // Parallel lists of unequal length are cut to the shorter.
    capture.Clear();
    auto cut = MapDataFromJson(R"({"blockIDs":[4,5],"blockPositions":[{"x":1,"y":2,"z":0}]})");
    ASSERT_TRUE(cut);
    // Two ids meet one position, so id 5 is dropped and the record still loads.
    EXPECT_EQ(cut->blockIDs.size(), 1u);
    EXPECT_TRUE(capture.HasError("parallel lists"));
}

}  // namespace
}  // namespace ferngrit
