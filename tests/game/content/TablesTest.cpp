// The shipped tables: each parses in the shape the game reads, and every id a table names exists.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/render/LineBreak.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/config/BirthConfig.h"
#include "game/config/GrowthConfig.h"
#include "game/config/ItemConfig.h"
#include "game/config/LanguageConfig.h"
#include "game/config/LevelRewardConfig.h"
#include "game/config/MapMineConfig.h"
#include "game/config/SandBoxTreasureConfig.h"
#include "game/config/SkinConfigs.h"
#include "game/config/TurntableConfig.h"
#include "tests/game/content/ContentFiles.h"

namespace ferngrit::content::testing {
namespace {

// Cuts s at each sep by way of std::getline, which shapes the edge cases: an empty string gives no
// pieces, a separator at the end adds no empty last piece ("3,4," gives "3" and "4"), while "3,,4"
// gives an empty middle piece that IsInt then rejects.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string piece;
    while (std::getline(in, piece, sep)) out.push_back(piece);
    return out;
}

// Checks the form only: an optional minus, then nothing but digits. A lone "-" fails because no
// character is left at index 1. The tests put it left of && before std::stoi, which would throw on
// text that is no number and read "12x" as 12.
bool IsInt(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

TEST(Tables, EveryTableParsesIntoItsRecordTypeWithoutAnError) {
    // Must exist before the first parse, since the loop at the end of the test reads the errors
    // logged in between.
    fg::log::Capture capture;
    // Counts the rows of the raw JSON, so the comparisons below notice a parser that drops or adds
    // a row without failing.
    auto rows = [](const char* file) { return AssetRows(file, "configs").size(); };
    auto items = ParseItemConfigs(AssetText("tables/ItemConfigs.json"));
    auto recipes = ParseItemCompositeConfigs(AssetText("tables/ItemCompositeConfigs.json"));
    auto blockDrops = ParseDropConfigs(AssetText("tables/ItemDropConfigs.json"), "ItemDropConfigs");
    auto creatureDrops =
        ParseDropConfigs(AssetText("tables/OrganismDropConfigs.json"), "OrganismDropConfigs");
    auto rewards = ParseLevelRewardConfigs(AssetText("tables/LevelRewardConfig.json"));
    auto texts = ParseLanguageConfigs(AssetText("tables/language.json"));
    // Stops here if one of the six is empty, because the size checks below dereference them.
    ASSERT_TRUE(items && recipes && blockDrops && creatureDrops && rewards && texts);
    EXPECT_EQ(items->configs.size(), rows("tables/ItemConfigs.json"));
    EXPECT_EQ(recipes->configs.size(), rows("tables/ItemCompositeConfigs.json"));
    EXPECT_EQ(blockDrops->configs.size(), rows("tables/ItemDropConfigs.json"));
    EXPECT_EQ(creatureDrops->configs.size(), rows("tables/OrganismDropConfigs.json"));
    EXPECT_EQ(rewards->configs.size(), rows("tables/LevelRewardConfig.json"));
    EXPECT_EQ(texts->configs.size(), rows("tables/language.json"));
    EXPECT_TRUE(ParseMapMineConfig(AssetText("tables/MapMineConfigs.json")));
    EXPECT_TRUE(ParseGrowthConfigs(AssetText("tables/GrowthConfig.json")));
    EXPECT_TRUE(ParseBlockGrowthConfigs(AssetText("tables/BlockGrowthConfig.json")));
    EXPECT_TRUE(ParseBirthConfigs(AssetText("tables/BirthConfig.json")));
    EXPECT_TRUE(ParseSkinConfigs(AssetText("tables/SkinConfigs.json")));
    EXPECT_TRUE(ParseTurntableConfigs(AssetText("tables/TurntableConfigs.json")));
    EXPECT_TRUE(ParseSandBoxTreasureConfigs(AssetText("tables/SandBoxTreasureConfigs.json")));
    EXPECT_TRUE(ParseBlockAssetConfigs(AssetText("records/BlockAssetConfigs.json")));
    EXPECT_TRUE(ParseOrganismAssetConfigs(AssetText("records/OrganismAssetConfigs.json")));
    EXPECT_TRUE(ParsePoolObjectAssetConfigs(AssetText("records/PoolObjectAssetConfigs.json")));
    EXPECT_TRUE(ParseSkinAssetConfigs(AssetText("records/SkinAssetConfigs.json")));
    EXPECT_TRUE(ParseTurntableAssetConfigs(AssetText("records/TurntableAssetConfigs.json")));
    // A parse can return a value and still have logged an error, so the log is checked as well as
    // the results; each message becomes a failure of its own.
    for (const auto& e : capture.Errors()) ADD_FAILURE() << e;
}

TEST(ItemCatalogue, EveryRowHasEveryMemberAndAUniqueId) {
    // Works on the raw JSON rather than on parsed records, because contains() has to see whether
    // the member was written in the file at all.
    auto configs = AssetJson("tables/ItemConfigs.json")["configs"];
    ASSERT_TRUE(configs.is_array());
    std::set<int> seen;
    for (const auto& row : configs) {
        for (const char* member : {"ID", "ItemType", "CanPlace", "CanUse", "CanDestroy", "Stacked",
                                   "EffectValue", "IsCollider", "IsOnGroup", "BlockSpriteIndex"})
            EXPECT_TRUE(row.contains(member)) << "item " << row.value("ID", -1) << " lacks " << member;
        // insert() reports false for an id already in the set. A row without an ID counts as -1
        // here; the member check above has already reported it.
        EXPECT_TRUE(seen.insert(row.value("ID", -1)).second) << "item id " << row.value("ID", -1) << " twice";
    }
}

TEST(ItemCatalogue, FixedRoleIdsHaveFieldsThatFitTheirRole) {
    struct Case {
        int id;
        const char* member;
        double value;
    };
    // Each entry names one field of one item and the number it must hold; an item with several
    // fixed fields, such as 302, has several entries. Changing such a field in the table means
    // changing it here too.
    const Case cases[] = {
        {0, "CanDestroy", 1},  {1, "IsCollider", 1},  {4, "IsCollider", 1}, {11, "CanDestroy", 0},
        {5, "ItemType", 3},    {8, "IsCollider", 1},  {9, "IsCollider", 1}, {22, "CanPlace", 1},
        {23, "IsCollider", 0}, {24, "IsCollider", 0}, {25, "CanPlace", 1},  {201, "CanPlace", 1},
        {302, "ItemType", 2},  {302, "CanUse", 1},    {401, "ItemType", 0}, {401, "CanPlace", 0},
        {101, "ItemType", 1},  {104, "CanUse", 1},    {102, "Stacked", 0},  {300, "ItemType", 2},
    };
    for (const auto& c : cases) {
        auto row = ItemRow(c.id);
        // ItemRow gives null for an id the table lacks, and value() on a null would throw, so the
        // test stops with a readable message first.
        ASSERT_FALSE(row.is_null()) << "item " << c.id << " missing";
        // The default -1.0 differs from each expected value, so a missing member fails instead of
        // passing by chance. The fields must be stored as JSON numbers: reading true or false as a
        // double throws.
        EXPECT_EQ(row.value(c.member, -1.0), c.value) << "item " << c.id << " " << c.member;
    }
    EXPECT_GT(ItemRow(302).value("EffectValue", 0.0), 0.0) << "the egg is food";
}

TEST(ItemCatalogue, SwordsHitHarderFromWoodToDiamond) {
    // Starting at 0 with a strict comparison means the first sword needs a positive effect too,
    // and a missing EffectValue, read as 0, fails.
    double last = 0;
    for (int id : {101, 102, 103, 104}) {
        double v = ItemRow(id).value("EffectValue", 0.0);
        EXPECT_GT(v, last) << "weapon " << id;
        last = v;
    }
}

TEST(ItemCatalogue, GiftItemsExist) {
    auto ids = ItemIds();
    for (int id : {102, 305, 300, 25, 103, 306, 304}) EXPECT_TRUE(ids.count(id)) << "gift item " << id;
}

TEST(Recipes, IdsArePositionsAndItemsExist) {
    auto ids = ItemIds();
    auto configs = AssetJson("tables/ItemCompositeConfigs.json")["configs"];
    ASSERT_GT(configs.size(), 10u);
    // Recipe n must sit at index n - 1. The prize wheel test depends on this when it looks up a
    // recipe by reward id, so a new recipe goes at the end or the rows after it are renumbered.
    int position = 1;
    for (const auto& r : configs) {
        EXPECT_EQ(r.value("ID", -1), position++);
        EXPECT_TRUE(ids.count(r.value("NeedItemID", -1))) << "recipe " << r.value("ID", -1) << " material";
        EXPECT_TRUE(ids.count(r.value("ResultID", -1))) << "recipe " << r.value("ID", -1) << " result";
        EXPECT_GT(r.value("NeedCount", 0), 0);
        EXPECT_GT(r.value("ResultCount", 0), 0);
    }
}

TEST(Recipes, MakeAGameFromWoodToToolsWithEveryKindOfLock) {
    auto configs = AssetJson("tables/ItemCompositeConfigs.json")["configs"];
    // Returns a copy of the first recipe with this material and result, or a null value if there
    // is none; hence the is_null() checks before the fields are read.
    auto find = [&](int need, int result) -> nlohmann::json {
        for (const auto& r : configs)
            if (r.value("NeedItemID", -1) == need && r.value("ResultID", -1) == result) return r;
        return {};
    };
    // The first level's guide crafts planks from logs and then a sword, by hand.
    ASSERT_FALSE(find(6, 10).is_null());
    EXPECT_EQ(find(6, 10).value("Manual", 0), 1);
    ASSERT_FALSE(find(10, 101).is_null());
    EXPECT_EQ(find(10, 101).value("Manual", 0), 1);
    // Tree blocks of the guide (two logs) make enough planks for the sword.
    EXPECT_LE(find(10, 101).value("NeedCount", 99), 2 * find(6, 10).value("ResultCount", 0));
    // Only the result matters here: a recipe for the item counts whatever its material or lock.
    for (int result : {201, 22, 25, 23, 102, 103, 104}) {
        bool made = false;
        for (const auto& r : configs) made = made || r.value("ResultID", -1) == result;
        EXPECT_TRUE(made) << "nothing crafts item " << result;
    }
    // Manual and bench split the recipes between them, while the three lock counts are
    // independent: a hand recipe with a gold price raises both manual and gold. The comparisons
    // below add 1 or 0 per row.
    int manual = 0, bench = 0, sandbox = 0, gold = 0, ads = 0;
    for (const auto& r : configs) {
        (r.value("Manual", 0) == 1 ? manual : bench)++;
        sandbox += r.value("LimitLevel", 0) != 0;
        gold += r.value("GoldUnlockCost", 0) > 0;
        ads += r.value("ADSUnlock", 0) == 1;
    }
    EXPECT_GT(manual, 0);
    EXPECT_GT(bench, 0);
    EXPECT_GT(sandbox, 0);
    EXPECT_GT(gold, 0);
    EXPECT_GT(ads, 0);
}

// Both drop tables: parallel arrays, every piece an existing item id with a count.
void CheckDropTable(const char* file, const std::set<int>& keys) {
    // The ASSERTs below return from this helper alone, so the first row with uneven arrays ends
    // the check of its table, and the rows after it go unchecked until that row is mended.
    auto ids = ItemIds();
    std::set<int> seen;
    for (const auto& row : AssetRows(file, "configs")) {
        // Both tables call the key "ItemID", but in the creature table it holds a creature kind.
        // That is why the caller passes the set of allowed keys instead of this function using the
        // item ids.
        int key = row.value("ItemID", -1);
        EXPECT_TRUE(keys.count(key)) << file << ": unknown key " << key;
        EXPECT_TRUE(seen.insert(key).second) << file << ": key " << key << " twice";
        // The three arrays share an index: outcome i has its ids, its counts and its weight at
        // position i. One outcome may name several items, so ids "5,6" with counts "1,2" pair 5
        // with 1 and 6 with 2.
        auto outcomes = row["ID"], counts = row["Count"], weights = row["Weights"];
        // The sizes are compared before the loop, which runs over outcomes but also indexes counts
        // and weights.
        ASSERT_EQ(outcomes.size(), counts.size()) << file << " " << key;
        ASSERT_EQ(outcomes.size(), weights.size()) << file << " " << key;
        int total = 0;
        for (size_t i = 0; i < outcomes.size(); ++i) {
            auto idPieces = Split(outcomes[i].get<std::string>(), ',');
            auto countPieces = Split(counts[i].get<std::string>(), ',');
            EXPECT_EQ(idPieces.size(), countPieces.size()) << file << " " << key << " outcome " << i;
            for (const auto& p : idPieces)
                EXPECT_TRUE(IsInt(p) && ids.count(std::stoi(p))) << file << ": " << p;
            for (const auto& p : countPieces) EXPECT_TRUE(IsInt(p)) << file << ": count " << p;
            total += weights[i].get<int>();
        }
        // A single outcome may weigh 0, but not all of them together. A row with empty arrays also
        // ends at 0 and fails here.
        EXPECT_GT(total, 0) << file << " " << key;
    }
}

TEST(DropTables, BlockDropsNameExistingItems) {
    // Blocks are items, so the item ids serve as the allowed keys of this table; inside the helper
    // they are also what the dropped pieces are checked against.
    auto ids = ItemIds();
    CheckDropTable("tables/ItemDropConfigs.json", ids);
}

TEST(DropTables, CreatureDropsAreKeyedByCreatureKind) {
    // Pool kinds of the creatures: Enemey_0..2, Neutral_Sheep, Neutral_Chicken.
    CheckDropTable("tables/OrganismDropConfigs.json", {7, 8, 9, 10, 13});
}

TEST(LevelRewards, TwentyLevelsWithWellFormedTreasures) {
    auto ids = ItemIds();
    auto configs = AssetJson("tables/LevelRewardConfig.json")["configs"];
    // Checked first because the loop indexes the rows directly; level n is read from index n - 1.
    ASSERT_EQ(configs.size(), 20u);
    for (int level = 1; level <= 20; ++level) {
        const auto& row = configs[size_t(level - 1)];
        EXPECT_EQ(row.value("Level", 0), level);
        EXPECT_GT(row.value("RewardCount", 0), 0);
        std::string treasure = row.value("Treasure", "");
        ASSERT_FALSE(treasure.empty()) << "level " << level;
        // A treasure is a list of id_count pairs: "102_1,305_2" splits at the commas into "102_1"
        // and "305_2", and each of these at the underscore into an item id and a count.
        for (const auto& pair : Split(treasure, ',')) {
            auto parts = Split(pair, '_');
            // Guards parts[0] and parts[1] below: "102" gives one part and "102_1_3" three, and
            // either ends the test.
            ASSERT_EQ(parts.size(), 2u) << "level " << level << ": " << pair;
            EXPECT_TRUE(IsInt(parts[0]) && ids.count(std::stoi(parts[0])))
                << "level " << level << ": " << pair;
            EXPECT_TRUE(IsInt(parts[1]) && std::stoi(parts[1]) > 0) << "level " << level << ": " << pair;
            EXPECT_NE(parts[0], "401") << "gold is paid as gold, not as a treasure item";
        }
    }
}

TEST(MineTable, ParsesAndSumsItsWeights) {
    auto mine = ParseMapMineConfig(AssetText("tables/MapMineConfigs.json"));
    ASSERT_TRUE(mine);
    auto ids = ItemIds();
    // The weights belong to the ores by position, so a spare entry in either list would leave an
    // ore without a weight or a weight without an ore.
    ASSERT_EQ(mine->changeMines.size(), mine->mineWeights.size());
    for (int id : mine->changeMines) EXPECT_TRUE(ids.count(id)) << "ore " << id;
    // The total is worked out by the parser from the weights; adding them up again here shows that
    // the two agree for the shipped table.
    int sum = 0;
    for (int w : mine->mineWeights) sum += w;
    EXPECT_EQ(mine->mineTotaleWeight, sum);
    EXPECT_GT(mine->changeInterval, 0);

    // A small table with a known answer, 60 + 30 + 10 = 100. It leaves out changeInterval, so that
    // member is optional to the parser.
    auto small = ParseMapMineConfig(R"({"changeMines":[12,13,14],"mineWeights":[60,30,10]})");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->mineTotaleWeight, 100);
    // Created after the good parses, so the error looked for below can only come from the broken
    // text that follows.
    fg::log::Capture capture;
    fg::log::SetConsole(false);
    // An array that is never closed: the parser must return nothing and log an error that names
    // the table.
    EXPECT_FALSE(ParseMapMineConfig("[1, 2"));
    EXPECT_TRUE(capture.HasError("MapMineConfigs"));
    // Weights that would overflow the total, or a weight beyond int, are no table; a negative weight
    // counts as 0 so a draw can never fall before the first ore.
    EXPECT_FALSE(ParseMapMineConfig(R"({"changeMines":[12,13],"mineWeights":[2147483647,1]})"));
    // 4294967396 is 2^32 + 100, so cutting it to 32 bits would give a believable weight of 100.
    // The test accepts a refused table or a total of 0, but not that 100.
    auto huge = ParseMapMineConfig(R"({"changeMines":[12],"mineWeights":[4294967396]})");
    EXPECT_TRUE(!huge || huge->mineTotaleWeight == 0);
    // Here -50 becomes 0 and the total is 0 + 10 = 10; adding the weights as written would give
    // -40.
    auto negative = ParseMapMineConfig(R"({"changeMines":[12,13],"mineWeights":[-50,10]})");
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->mineWeights, (std::vector<int>{0, 10}));
    EXPECT_EQ(negative->mineTotaleWeight, 10);
    // Undoes the SetConsole(false) above, since the setting is not tied to this test's scope.
    fg::log::SetConsole(true);
}

TEST(GrowthTables, CoverBothAnimalsLeavesSaplingsAndBirths) {
    auto growth = ParseGrowthConfigs(AssetText("tables/GrowthConfig.json"));
    ASSERT_TRUE(growth);
    std::set<std::string> types;
    for (const auto& g : *growth) {
        types.insert(g.type);
        EXPECT_GT(g.growthTime, 0);
    }
    // Comparing whole sets works both ways: a missing animal fails, and so does a new one until it
    // is added here.
    EXPECT_EQ(types, (std::set<std::string>{"Neutral_Sheep", "Neutral_Chicken"}));

    auto ids = ItemIds();
    auto blocks = ParseBlockGrowthConfigs(AssetText("tables/BlockGrowthConfig.json"));
    ASSERT_TRUE(blocks);
    std::set<int> kinds;
    for (const auto& b : *blocks) {
        kinds.insert(b.ID);
        EXPECT_GT(b.changeInterval, 0);
        for (int id : b.blocks) EXPECT_TRUE(ids.count(id));
        ASSERT_EQ(b.changeBlocks.size(), b.blockWeights.size());
        for (int id : b.changeBlocks) EXPECT_TRUE(ids.count(id));
        // Only the rows with ID 1 are held to the sum; those with ID 2 need matching array lengths
        // but no particular total.
        if (b.ID == 1) {
            // The weights walk 0..100 with a running sum: the last sum must reach 100 to always drop
            // something.
            int sum = 0;
            // With weights 60 and 30 the sum would stop at 90, and a draw of 95 would match no
            // entry.
            for (int w : b.blockWeights) sum += w;
            EXPECT_GE(sum, 100);
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2}));

    auto births = ParseBirthConfigs(AssetText("tables/BirthConfig.json"));
    ASSERT_TRUE(births);
    // A later row of the same type replaces the earlier one, so the size below counts distinct
    // types, not rows.
    std::map<std::string, BirthConfig> byType;
    for (const auto& b : *births) byType[b.type] = b;
    // Has to come before the lookups: operator[] adds an entry for a type it does not find, which
    // would change the size.
    ASSERT_EQ(byType.size(), 3u);
    EXPECT_GT(byType["Neutral_Chicken"].birthInterval, 0);
    EXPECT_GT(byType["Neutral_Sheep"].birthInterval, 0);
    // This type is the item id of the egg, and it is checked for a chance where the two animals
    // are checked for an interval.
    EXPECT_GT(byType["302"].birthChance, 0);
}

TEST(Skins, RowsOfEveryTypeNumberedByPositionWithEveryUnlockKind) {
    auto skins = ParseSkinConfigs(AssetText("tables/SkinConfigs.json"));
    ASSERT_TRUE(skins);
    // Groups the rows by type and keeps their table order, which the position check below depends
    // on.
    std::map<int, std::vector<SkinConfigs>> byType;
    for (const auto& s : skins->configs) byType[s.Type].push_back(s);
    ASSERT_EQ(byType.size(), 3u);
    for (auto& [type, rows] : byType) {
        // Numbering restarts for each type and begins at 1, so the skin at index 0 has ID 1. The
        // wheel's rewards use the index, not this ID.
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].ID, int(i) + 1) << "type " << type;
        // Type 2, the weapons, is left out of the check for a package under art.
        if (type == 2) continue;
        for (const auto& r : rows)
            EXPECT_TRUE(ReadTextFile(AssetDir() + "/art/" + r.SpriteName + ".json"))
                << "package " << r.SpriteName;
    }
    // Head skins take their price from the body row with the same number.
    EXPECT_EQ(byType[0].size(), byType[1].size());
    EXPECT_LE(byType[2].size(), byType[0].size());
    // Counted over the body rows alone: each of the three ways to unlock a skin must occur there
    // at least once.
    int gold = 0, wheel = 0, ads = 0;
    for (const auto& r : byType[0]) {
        gold += r.GoldUnlockCost > 0;
        wheel += r.TurntableUnlock == 1;
        ads += r.ADSUnlock == 1;
    }
    EXPECT_GT(gold, 0);
    EXPECT_GT(wheel, 0);
    EXPECT_GT(ads, 0);
    EXPECT_EQ(byType[0][0].GoldUnlockCost, 0) << "skin 0 is owned from the start";
}

TEST(PrizeWheel, EightSectorsWhosePrizesExist) {
    auto wheel = ParseTurntableConfigs(AssetText("tables/TurntableConfigs.json"));
    auto skins = ParseSkinConfigs(AssetText("tables/SkinConfigs.json"));
    auto recipes = AssetJson("tables/ItemCompositeConfigs.json")["configs"];
    ASSERT_TRUE(wheel && skins);
    // Skins by type; and the skins each type's wheel rows pay (kinds 1, 3 and 4: body, head, weapon).
    std::map<int, std::vector<SkinConfigs>> byType;
    for (const auto& s : skins->configs) byType[s.Type].push_back(s);
    // Maps a reward kind to the skin type it pays: 1 to body (0), 3 to head (1), 4 to weapon (2).
    // Kinds 0 and 2 are absent because they pay no skin and have checks of their own below.
    const std::map<int, int> skinKinds = {{1, 0}, {3, 1}, {4, 2}};
    std::map<int, std::set<int>> paid;
    std::map<int, std::vector<TurntableConfig>> sectors;
    std::set<int> kinds;
    int firstRowsWeight = 0;
    for (const auto& row : wheel->configs) {
        // Rows are kept in table order within their sector, so front() further down is the
        // sector's first row.
        sectors[row.TurntablePoint].push_back(row);
        EXPECT_FALSE(row.Rewards.empty()) << "row " << row.ID;
        for (const auto& text : row.Rewards) {
            auto reward = ParseTurntableReward(text);
            ASSERT_TRUE(reward) << "row " << row.ID << ": " << text;
            kinds.insert(reward->kind);
            if (reward->kind == 0) {
                EXPECT_GT(reward->amount, 0);
            }
            // For these kinds the reward's id is a position counted from 0 among the skins of that
            // type: id 0 is the row whose ID is 1.
            if (auto kind = skinKinds.find(reward->kind); kind != skinKinds.end()) {
                const auto& rows = byType[kind->second];
                ASSERT_LT(reward->id, int(rows.size()));
                EXPECT_EQ(rows[size_t(reward->id)].TurntableUnlock, 1)
                    << "type " << kind->second << " skin " << reward->id;
                // A row of weight 0 does not count as paying its skin, so a skin found only on
                // such rows fails the last check of this test.
                if (row.Weights > 0) paid[kind->second].insert(reward->id);
            }
            if (reward->kind == 2) {
                // Recipe ids count from 1, unlike skin ids, hence the bounds 1 to size and the - 1
                // in the lookup: "2,14,1" means recipes[13].
                ASSERT_GE(reward->id, 1);
                ASSERT_LE(reward->id, int(recipes.size()));
                const auto& r = recipes[size_t(reward->id - 1)];
                EXPECT_TRUE(r.value("ADSUnlock", 0) == 1 || r.value("GoldUnlockCost", 0) > 0)
                    << "recipe " << reward->id << " is already free";
            }
        }
    }
    // Eight distinct numbers, each shown below to lie in 0 to 7, mean that no sector is without a
    // row.
    ASSERT_EQ(sectors.size(), 8u);
    for (const auto& [k, rows] : sectors) {
        EXPECT_GE(k, 0);
        EXPECT_LT(k, 8);
        // front() is valid because a sector enters the map only together with its first row.
        firstRowsWeight += rows.front().Weights;
    }
    // Single first rows may weigh 0, but at least one sector must have a first row that can be
    // drawn.
    EXPECT_GT(firstRowsWeight, 0);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4}));
    // Every skin the skin screen sends to the wheel can be won there.
    for (const auto& [type, rows] : byType)
        for (size_t n = 0; n < rows.size(); ++n) {
            if (rows[n].TurntableUnlock != 1) continue;
            // paid[type] is an empty set if no row pays that type, so the check fails with its
            // message. The index n matches the reward ids stored above.
            EXPECT_TRUE(paid[type].count(int(n)))
                << "type " << type << " skin " << n << " is on no wheel row";
        }
}

TEST(PrizeWheel, RewardStringsParseStrictly) {
    struct Case {
        const char* text;
        bool ok;
    };
    // A reward is exactly three integers between commas. The refused cases are too few or too many
    // parts, a letter, an empty middle part, an empty text and a space after the last number.
    const Case cases[] = {{"0,0,20", true}, {"2,14,1", true}, {"1,2", false}, {"1,2,3,4", false},
                          {"a,1,1", false}, {"1,,1", false},  {"", false},    {"1,2,3 ", false}};
    for (const auto& c : cases) EXPECT_EQ(ParseTurntableReward(c.text).has_value(), c.ok) << c.text;
    // The parts are read in the order kind, id, amount.
    auto r = ParseTurntableReward("2,14,1");
    EXPECT_EQ(r->kind, 2);
    EXPECT_EQ(r->id, 14);
    EXPECT_EQ(r->amount, 1);
}

TEST(SandBoxTreasure, AtLeastThreeOffersOfExistingItems) {
    auto table = ParseSandBoxTreasureConfigs(AssetText("tables/SandBoxTreasureConfigs.json"));
    ASSERT_TRUE(table);
    ASSERT_GE(table->configs.size(), 3u);
    auto ids = ItemIds();
    for (const auto& t : table->configs) {
        EXPECT_TRUE(ids.count(t.ItemID)) << t.ItemID;
        EXPECT_GT(t.Count, 0);
        EXPECT_GT(t.Weights, 0);
    }
}

TEST(Language, EveryTextTheCodeUsesInBothLanguages) {
    auto configs = AssetJson("tables/language.json")["configs"];
    std::map<std::string, nlohmann::json> rows;
    // emplace() refuses an ID that is already there, which reports duplicate texts; a row without
    // an ID is filed under the empty string.
    for (const auto& r : configs) EXPECT_TRUE(rows.emplace(r.value("ID", ""), r).second) << r.value("ID", "");
    auto skins = ParseSkinConfigs(AssetText("tables/SkinConfigs.json"));
    ASSERT_TRUE(skins);
    std::vector<std::string> needed = {"2", "6", "7", "9", "49", "weapon_1"};
    int bodyOrHead = 0;
    // Finds the highest ID among body and head skins, with weapon rows counting as 0. If it is 5,
    // the texts Skin_1 to Skin_5 are required, so adding a skin also means adding its name.
    for (const auto& s : skins->configs) bodyOrHead = std::max(bodyOrHead, s.Type == 2 ? 0 : s.ID);
    for (int n = 1; n <= bodyOrHead; ++n) needed.push_back("Skin_" + std::to_string(n));
    for (int step = 0; step < 10; ++step) needed.push_back(std::to_string(60 + step));  // guide tips
    for (int item : ItemIds()) needed.push_back("item_" + std::to_string(item));  // the backpack's names
    for (const auto& id : needed) {
        // Stops before rows[id] could insert a null for a missing text, on which value() would
        // throw.
        ASSERT_TRUE(rows.count(id)) << "text " << id;
        EXPECT_FALSE(rows[id].value("English", "").empty()) << id;
        EXPECT_FALSE(rows[id].value("Chinese", "").empty()) << id;
    }
    // Both languages must keep the {0} placeholder; a translation without it would have no place
    // for the inserted value. These ids are all in the needed list, so their rows are known to
    // exist.
    for (const char* id : {"2", "6", "7", "49"}) {
        EXPECT_NE(rows[id].value("English", "").find("{0}"), std::string::npos) << id;
        EXPECT_NE(rows[id].value("Chinese", "").find("{0}"), std::string::npos) << id;
    }
}

// Every Chinese text, wrapped at widths from a button's to a dialog's: no line starts with closing
// punctuation and no Latin run ("A/D", "W/S", "TNT") is split.
TEST(Language, ChineseTextsWrapWithoutOrphanedPunctuationOrSplitLatinRuns) {
    // Stands in for a font: characters of three or four bytes in UTF-8 measure 40, shorter ones
    // 22. "A，" is 22 + 40 = 62, and a line of width 160 holds four Chinese characters.
    auto width = [](const std::string& line) {
        float w = 0;
        for (size_t i = 0; i < line.size();) {
            auto c = static_cast<unsigned char>(line[i]);
            // The first byte of a character tells its length in UTF-8. This holds only while i
            // stands on a first byte, so the lines to be measured must begin at a character
            // boundary.
            size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            w += n >= 3 ? 40 : 22;
            i += n;
        }
        return w;
    };
    const std::vector<std::string> closing = {"，", "。", "！", "？", "）", "、", "：", "；", "”"};
    // The slash belongs to the class so that "A/D" is one run and not two letters that might be
    // parted.
    const std::regex latin("[A-Za-z0-9/]+");
    // Kept in a named variable because the loop takes a reference into it; looping over
    // AssetJson(...)["configs"] directly could leave that reference pointing into a destroyed
    // temporary.
    const auto table = AssetJson("tables/language.json");
    for (const auto& row : table["configs"]) {
        std::string text = row.value("Chinese", "");
        for (float w : {160.0f, 240.0f, 320.0f, 480.0f, 640.0f}) {
            std::string broken = fg::BreakText(text, w, width);
            std::istringstream lines(broken);
            // Looks at each line by itself. rfind(mark, 0) can match at position 0 only, so a
            // result of 0 means the line begins with that mark.
            for (std::string line; std::getline(lines, line);)
                for (const std::string& mark : closing)
                    EXPECT_NE(line.rfind(mark, 0), 0u) << row.value("ID", "") << " at " << w << ": " << line;
            // The runs are taken from the unbroken text and looked up in the broken one: a break
            // inside "A/D" puts a newline between its characters, and the search finds nothing.
            for (auto m = std::sregex_iterator(text.begin(), text.end(), latin); m != std::sregex_iterator();
                 ++m)
                EXPECT_NE(broken.find(m->str()), std::string::npos)
                    << row.value("ID", "") << " splits " << m->str() << " at " << w;
        }
    }
}

TEST(AssetRecords, PoolsCoverEveryKindOnce) {
    auto pools = ParsePoolObjectAssetConfigs(AssetText("records/PoolObjectAssetConfigs.json"));
    ASSERT_TRUE(pools);
    std::set<std::string> kinds;
    for (const auto& p : pools->poolObjects) {
        EXPECT_TRUE(kinds.insert(p.poolType).second) << p.poolType << " twice";
        EXPECT_FALSE(p.template_.empty()) << p.poolType;
        EXPECT_GE(p.createCount, 0);
        EXPECT_GE(p.maxCount, p.createCount) << p.poolType << ": the trim would destroy fresh stock";
        // The pool kind is spelled "Enemey_" and its template "Enemy". Both spellings are data
        // that these tests compare, so changing one calls for changing the records and the checks
        // together.
        if (p.poolType.rfind("Enemey_", 0) == 0) {
            EXPECT_NE(p.template_.find("Enemy"), std::string::npos) << p.poolType;
        }
    }
    // The exact set is required, so a new pool kind must be added here as well as in the records.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"BaseBlock", "BaseItem", "Block_Random", "Block_Workbench", "Block_Bed",
                                     "Block_TNT", "Block_Climb", "Enemey_0", "Enemey_1", "Enemey_2",
                                     "Neutral_Sheep", "Block_Harm", "Block_Tips", "Neutral_Chicken"}));
}

TEST(AssetRecords, SpawnSettingsAreLivelyButCapped) {
    auto o = ParseOrganismAssetConfigs(AssetText("records/OrganismAssetConfigs.json"));
    ASSERT_TRUE(o);
    EXPECT_GT(o->monsterCycle, 0);
    EXPECT_GT(o->neutralOrganismCycle, 0);
    // The stock created at the start must fit under the cap, for monsters here and for neutral
    // creatures in the next line.
    EXPECT_LE(o->startCreateMonsterCount, o->maxMonsterCount);
    EXPECT_LE(o->startCreateNeutralOrganismCount, o->maxNeutralOrganismCount);
    EXPECT_GE(o->cycleCreateMonsterCount, 1);
    EXPECT_GE(o->cycleCreateNeutralOrganismrCount, 1);
    // rfind(prefix, 0) == 0 means "starts with": the names must carry the same prefixes as the
    // pool kinds.
    for (const auto& k : o->monsters) EXPECT_EQ(k.rfind("Enemey_", 0), 0u) << k;
    for (const auto& k : o->neutralOrganisms) EXPECT_EQ(k.rfind("Neutral_", 0), 0u) << k;
}

TEST(AssetRecords, SkinAndWheelIconsMatchTheTables) {
    auto skins = ParseSkinConfigs(AssetText("tables/SkinConfigs.json"));
    auto art = ParseSkinAssetConfigs(AssetText("records/SkinAssetConfigs.json"));
    auto wheel = ParseTurntableAssetConfigs(AssetText("records/TurntableAssetConfigs.json"));
    ASSERT_TRUE(skins && art && wheel);
    // Indexed by skin type, so a Type other than 0, 1 or 2 would write outside the array; a fourth
    // type needs a larger one.
    size_t count[3] = {0, 0, 0};
    for (const auto& s : skins->configs) count[s.Type]++;
    EXPECT_EQ(art->bodySkins.size(), count[0]);
    EXPECT_EQ(art->handSkins.size(), count[1]);
    // Weapon skins have two lists, icons and skins, and each needs one entry per weapon row.
    EXPECT_EQ(art->weaponSkinIcons.size(), count[2]);
    EXPECT_EQ(art->weaponSkins.size(), count[2]);
    EXPECT_EQ(art->weaponDefaultSkins.size(), 4u);  // items 101..104
    EXPECT_EQ(wheel->turntableGoldSprites.size(), 4u);
    EXPECT_EQ(wheel->turntableRootSprites.size(), 3u);
    EXPECT_EQ(wheel->playerSkinSprites.size(), count[0]);
}

TEST(AssetRecords, BlockSpritesHaveUniqueKeysForEveryItem) {
    auto list = ParseBlockAssetConfigs(AssetText("records/BlockAssetConfigs.json"));
    ASSERT_TRUE(list);
    std::set<int> keys;
    for (const auto& name : list->blockSpriteList) {
        // The key comes from the sprite's name, not from its place in the list, so the list may be
        // reordered but a sprite may not be renamed freely.
        auto key = BlockSpriteKey(name);
        ASSERT_TRUE(key) << name;
        EXPECT_TRUE(keys.insert(*key).second) << "sprite key " << *key << " twice";
    }
    // Runs after all the keys are collected. An item's BlockSpriteIndex is matched with the number
    // in a sprite's name: 12 needs a name such as "block_12". A missing member reads as -1 and is
    // reported unless a sprite has that key.
    for (const auto& row : AssetRows("tables/ItemConfigs.json", "configs"))
        EXPECT_TRUE(keys.count(row.value("BlockSpriteIndex", -1))) << "item " << row.value("ID", -1);
}

TEST(AssetRecords, BlockSpriteKeyReadsTheNumberAfterTheFirstUnderscore) {
    struct Case {
        const char* name;
        int key;  // -1: none
    };
    // In "ore_7_shiny" the number ends at the second underscore. "block_" has nothing after the
    // underscore, "block" has no underscore, and in "a_x1" a letter comes before the digit, so
    // these three give no key.
    const Case cases[] = {{"block_12", 12}, {"ore_7_shiny", 7}, {"block_", -1}, {"block", -1}, {"a_x1", -1}};
    for (const auto& c : cases) EXPECT_EQ(BlockSpriteKey(c.name).value_or(-1), c.key) << c.name;
}

}  // namespace
}  // namespace ferngrit::content::testing
