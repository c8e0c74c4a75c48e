/*
 * Checks how noise and random draws become the blocks and spawn points of a sandbox. Whole layouts
 * come from GenerateSandBox, fed either a constant surface or Perlin noise, while the smaller
 * rules for filling columns, spacing enemies, counting spawns and trees and choosing ore are
 * called directly with edge values. The random sources have fixed seeds, so a run repeats exactly,
 * and the checks on ore frequency count many draws and allow a margin. From the top, a column is
 * surface, four rows of earth, stone or ore, then bottom rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/platform/Noise.h"
#include "engine/platform/Random.h"
#include "game/world/SandBoxGenerator.h"

namespace ferngrit {
namespace {

// Noise giving surface row 3 with horizonHeight 10: floor((n - 0.5) * 20) = 3.
float Surface3(float, float) {
    // The product is 3.5, the middle of a row, so float rounding cannot tip the floor to 2 or 4.
    return 0.675f;
}

// The running sums of the weights are 60, 90 and 100. mineMaxY keeps its default; the test of
// depth limits fills it in itself.
MapMineConfig Mines(int chance) {
    MapMineConfig m;
    m.changeChance = chance;
    m.changeMines = {12, 13, 14};
    m.mineWeights = {60, 30, 10};
    m.mineTotaleWeight = 100;
    return m;
}

// Keys sort by y, so begin() is the lowest row and rbegin() the highest. Blocks sharing a cell
// collapse to the last one, so size() counts distinct rows.
std::map<int, int> ColumnAt(const SandBoxLayout& layout, int x) {
    std::map<int, int> column;  // y -> item
    for (const auto& b : layout.blocks)
        if (b.x == x) column[b.y] = b.itemID;
    return column;
}

TEST(SandBoxGenerator, ColumnRuleFromSurfaceToLowerLimit) {
    SandBoxShape shape;
    fg::Random random(7);
    SandBoxLayout layout = GenerateSandBox(shape, Mines(12), 0.0f, random, Surface3);
    auto column = ColumnAt(layout, 5);
    ASSERT_EQ(column.size(), 44u);  // rows 3 down to -40
    EXPECT_EQ(column.begin()->first, -40);
    EXPECT_EQ(column.rbegin()->first, 3);
    // The 44 rows split into 1 surface, 4 earth, 34 deep and 5 bottom.
    EXPECT_EQ(column[3], kSurfaceItemID);
    for (int y = 2; y >= -1; --y) EXPECT_EQ(column[y], kEarthItemID) << y;
    // One column may hold no ore at all; the share of ore is checked over many columns below.
    for (int y = -2; y >= -35; --y) {
        int id = column[y];
        EXPECT_TRUE(id == kStoneItemID || id == 12 || id == 13 || id == 14) << y << " " << id;
    }
    for (int y = -36; y >= -40; --y) EXPECT_EQ(column[y], kBottomItemID) << y;
    // Across 100 columns of 34 deep rows, ore comes at about 13 in 101.
    int deep = 0, oreTotal = 0;
    for (const auto& b : layout.blocks)
        if (b.y <= -2 && b.y >= -35) {
            ++deep;
            oreTotal += b.itemID != kStoneItemID;
        }
    // A chance of 12 succeeds on 13 of the draws 0 to 100. Over 3400 deep blocks the standard
    // deviation is near 0.006, so the margin is about five of them.
    EXPECT_NEAR(static_cast<double>(oreTotal) / deep, 13.0 / 101.0, 0.03);
}

// Earth takes the rows under the surface first, even where deeper columns have bottom blocks, and
// is cut off at -40. The surface block is not among the cells FillColumn returns. Chance 100 would
// expose ore placed too early.
TEST(SandBoxGenerator, ColumnNearTheLowerLimitIsSurfaceAndEarthOnly) {
    SandBoxShape shape;
    MapMineConfig mines = Mines(100);
    fg::Random random(1);
    std::vector<BlockCell> cells;
    FillColumn(shape, mines, 0, -37, random, cells);
    ASSERT_EQ(cells.size(), 3u);
    for (const auto& c : cells) EXPECT_EQ(c.itemID, kEarthItemID);
    EXPECT_EQ(cells.back().y, -40);
}

TEST(SandBoxGenerator, DefaultsGiveHundredColumnsTreeAndSpawnPoints) {
    SandBoxShape shape;
    shape.sandBoxSeed = 0.37f;
    fg::Random random(3);
    SandBoxLayout layout = GenerateSandBox(shape, Mines(12), 0.0f, random, fg::Perlin01);
    int minX = 1000, maxX = -1000;
    std::map<int, int> surfaces;
    for (const auto& b : layout.blocks) {
        minX = std::min(minX, b.x);
        maxX = std::max(maxX, b.x);
        if (b.itemID == kSurfaceItemID) surfaces[b.x]++;
    }
    EXPECT_EQ(minX, -50);
    EXPECT_EQ(maxX, 49);
    EXPECT_EQ(surfaces.size(), 100u);
    // Multiples of 4 within -50 to 49 run from -48 to 48, which makes 25.
    ASSERT_EQ(layout.treePoints.size(), 25u);
    for (const auto& p : layout.treePoints) EXPECT_EQ(static_cast<int>(p.x) % 4, 0);
    ASSERT_EQ(layout.organismPoints.size(), 79u);
    EXPECT_EQ(layout.organismPoints.front().x, -39.0f);
    EXPECT_EQ(layout.organismPoints.back().x, 39.0f);
    EXPECT_EQ(layout.organismOriginPoints.size(), 79u);
    // Columns -6..6 lie too close to a hero at 0.
    EXPECT_EQ(layout.enemyOrganismPoints.size(), 79u - 13u);
    // The surface follows the noise: somewhere within +-10 rows.
    for (const auto& [x, n] : surfaces) EXPECT_EQ(n, 1) << x;
    // The same seed builds the same world.
    fg::Random again(3);
    SandBoxLayout second = GenerateSandBox(shape, Mines(12), 0.0f, again, fg::Perlin01);
    // The three-iterator std::equal reads as many blocks from layout as second holds, so equal
    // sizes must be established first.
    ASSERT_EQ(second.blocks.size(), layout.blocks.size());
    EXPECT_TRUE(std::equal(second.blocks.begin(), second.blocks.end(), layout.blocks.begin(),
                           [](const BlockCell& a, const BlockCell& b) {
                               return a.x == b.x && a.y == b.y && a.itemID == b.itemID;
                           }));
}

// A distance of exactly 7 is allowed. With the hero at 7.5, columns 1 and 14 are 6.5 away and
// refused, while 0 and 15 are 7.5 away and pass.
TEST(SandBoxGenerator, EnemyPointsKeepSevenUnitsFromTheHero) {
    struct Case {
        float hero, x;
        bool enemy;
    } cases[] = {{0, 6, false},   {0, -6, false},   {0, 7, true},      {0, -7, true},
                 {7.5f, 0, true}, {7.5f, 1, false}, {7.5f, 14, false}, {7.5f, 15, true}};
    for (const auto& c : cases) EXPECT_EQ(IsEnemyPoint(c.x, c.hero), c.enemy) << c.hero << " " << c.x;
}

// The result is the requested count cut to the room left under the cap, and never negative: 5 - 4
// leaves 1 of 3, and 6 present under a cap of 5 gives 0.
TEST(SandBoxGenerator, SpawnCountsRespectTheCap) {
    struct Case {
        int cap, present, count, spawned;
    } cases[] = {{5, 4, 3, 1}, {5, 6, 3, 0}, {5, 0, 3, 3}, {5, 2, 3, 3}, {5, 5, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(SpawnCount(c.cap, c.present, c.count), c.spawned) << c.present;
}

TEST(SandBoxGenerator, TreeCountWithFewPoints) {
    fg::Random random(11);
    int treeMinCount = 5;
    EXPECT_EQ(TreeCount(treeMinCount, 3, random), 3);
    EXPECT_EQ(treeMinCount, 3);
    // The first call lowered the caller's minimum to the 3 points available, so it has to be
    // restored before the next case.
    treeMinCount = 5;
    EXPECT_EQ(TreeCount(treeMinCount, 5, random), 5);
    for (int i = 0; i < 50; ++i) {
        int n = TreeCount(treeMinCount, 25, random);
        EXPECT_GE(n, 5);
        EXPECT_LE(n, 24);
    }
    EXPECT_EQ(TreeCount(treeMinCount, 0, random), 0);
}

// Each bound is inclusive: 0 to 60 gives ore 12, 61 to 90 ore 13, 91 to 100 ore 14. A value past
// the last sum, or an empty table, gives -1.
TEST(SandBoxGenerator, OreChoiceByRunningWeights) {
    MapMineConfig m = Mines(12);
    struct Case {
        int r, ore;
    } cases[] = {{0, 12}, {60, 12}, {61, 13}, {90, 13}, {91, 14}, {100, 14}, {101, -1}};
    for (const auto& c : cases) EXPECT_EQ(ChooseMine(m, c.r), c.ore) << c.r;
    MapMineConfig none;
    EXPECT_EQ(ChooseMine(none, 0), -1);
    // changeChance 0 still makes ore on a draw of 0: one in 101.
    MapMineConfig zero = Mines(0);
    fg::Random random(5);
    int hits = 0;
    for (int i = 0; i < 20200; ++i) hits += DrawOreChance(zero, random);
    // 20200 / 101 = 200 expected hits, with a standard deviation near 14.
    EXPECT_NEAR(hits, 200, 60);
}

TEST(SandBoxGenerator, RichOreFormsOnlyBelowItsDepth) {
    MapMineConfig m = Mines(100);  // every deep block is ore, if its kind may form there
    m.mineMaxY = {100, -10, -20};
    EXPECT_TRUE(MineFormsAt(m, 12, 5));
    EXPECT_FALSE(MineFormsAt(m, 13, -9.5f));
    EXPECT_TRUE(MineFormsAt(m, 13, -10));
    EXPECT_FALSE(MineFormsAt(m, 14, -19));
    EXPECT_TRUE(MineFormsAt(m, 99, 0)) << "an id outside the table has no limit";
    SandBoxShape shape;
    fg::Random random(4);
    std::vector<BlockCell> cells;
    // With the surface at 0, earth fills -1 to -4 and ore may start at -5, above the limits of
    // ores 13 and 14.
    FillColumn(shape, m, 0, 0, random, cells);
    std::map<int, int> shallowest;
    for (const auto& c : cells)
        if (!shallowest.count(c.itemID) || c.y > shallowest[c.itemID]) shallowest[c.itemID] = c.y;
    ASSERT_TRUE(shallowest.count(14));
    // Indexing a missing kind would insert 0, which fails this check, so ore 13 must also be
    // present.
    EXPECT_LE(shallowest[13], -10);
    EXPECT_LE(shallowest[14], -20);
    EXPECT_TRUE(shallowest.count(4)) << "too shallow for the drawn ore: stone";
}

// When ChooseMine yields -1, the block repeats the kind above it. The last kind before the deep
// rows is earth, so it carries down through all of them.
TEST(SandBoxGenerator, OreWithoutChoiceKeepsThePreviousKind) {
    SandBoxShape shape;
    MapMineConfig noWeights;
    noWeights.changeChance = 100;  // every deep block asks the weights, which give nothing
    fg::Random random(2);
    std::vector<BlockCell> cells;
    FillColumn(shape, noWeights, 0, 3, random, cells);
    for (const auto& c : cells) {
        if (c.y <= -2 && c.y >= -35) {
            EXPECT_EQ(c.itemID, kEarthItemID) << c.y;
        }
    }
}

}  // namespace
}  // namespace ferngrit
