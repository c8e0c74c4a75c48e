/*
 * Builds the sandbox terrain as plain data, column by column from left to right. For each column
 * the noise gives the surface row, the tree and creature points are set just above it, and the
 * rows below are filled down to the lower limit. One random source serves the whole run, so the
 * layout depends on the number and order of draws. Separate small functions limit how many
 * creatures and trees are placed.
 */
#include "game/world/SandBoxGenerator.h"

#include <cmath>

#include "engine/platform/Random.h"

namespace ferngrit {

int SurfaceHeight(const SandBoxShape& shape, int x, const NoiseFunction& noise) {
    // Neighbouring columns sample the noise sandBoxScale * 0.01 apart (0.05 by default), so a
    // larger scale gives more abrupt ground.
    float n =
        noise(shape.sandBoxOffset + shape.sandBoxScale * static_cast<float>(x) * 0.01f, shape.sandBoxSeed);
    // Floor, because a plain cast would round negative heights toward zero: with horizonHeight 10,
    // n = 0.48 gives -0.4 and so row -1.
    return static_cast<int>(std::floor((n - 0.5f) * static_cast<float>(shape.horizonHeight) * 2.0f));
}

void FillColumn(const SandBoxShape& shape, const MapMineConfig& mines, int x, int surfaceY,
                fg::Random& random, std::vector<BlockCell>& out) {
    int last = kSurfaceItemID;
    for (int k = 1; static_cast<float>(surfaceY - k) >= shape.mapLowerLimit; ++k) {
        int y = surfaceY - k;
        int id;
        // Tested before the bottom layer, so a surface close to the lower limit still gets its
        // earth.
        if (k <= 4) {
            id = kEarthItemID;
        } else if (static_cast<float>(y) <= shape.mapLowerLimit + 4.0f) {
            // With the limit at -40, rows -40 to -36 become bottom blocks.
            id = kBottomItemID;
        } else if (!DrawOreChance(mines, random)) {
            id = kStoneItemID;
        } else {
            int ore = DrawMine(mines, random);
            // A draw that picks no ore repeats the block above (earth at k = 5); an ore above its
            // height limit becomes stone.
            id = ore < 0 ? last : MineFormsAt(mines, ore, float(y)) ? ore : kStoneItemID;
        }
        out.push_back({x, y, id});
        last = id;
    }
}

SandBoxLayout GenerateSandBox(const SandBoxShape& shape, const MapMineConfig& mines, float heroX,
                              fg::Random& random, const NoiseFunction& noise) {
    SandBoxLayout layout;
    const int w = shape.horizonWidth;
    int depth = static_cast<int>(static_cast<float>(shape.horizonHeight) - shape.mapLowerLimit) + 2;
    // Room for the default shape: 100 columns of 10 + 40 + 2 = 52 rows. The guard keeps a negative
    // depth from turning into a huge size_t.
    layout.blocks.reserve(static_cast<size_t>(2 * (w + 10)) * static_cast<size_t>(depth > 0 ? depth : 1));
    for (int x = -(w + 10); x <= w + 9; ++x) {
        int y = SurfaceHeight(shape, x, noise);
        float fx = static_cast<float>(x);
        layout.blocks.push_back({x, y, kSurfaceItemID});
        if (x % 4 == 0) layout.treePoints.push_back({fx, static_cast<float>(y + 1)});
        // With a width of 40, creature points cover columns -39 to 39, while blocks and trees may
        // stand from -50 to 49.
        if (-w < x && x < w) {
            layout.organismOriginPoints.push_back({fx, static_cast<float>(y + 1)});
            layout.organismPoints.push_back({fx, static_cast<float>(y + 2)});
            if (IsEnemyPoint(fx, heroX))
                layout.enemyOrganismPoints.push_back({fx, static_cast<float>(y + 2)});
        }
        FillColumn(shape, mines, x, y, random, layout.blocks);
    }
    return layout;
}

int ChooseMine(const MapMineConfig& mines, int r) {
    int sum = 0;
    for (size_t i = 0; i < mines.mineWeights.size() && i < mines.changeMines.size(); ++i) {
        sum += mines.mineWeights[i];
        // With weights 3 and 5, r = 3 takes the first ore, r = 4 the second and r = 9 none.
        if (sum >= r) return mines.changeMines[i];
    }
    return -1;
}

int DrawMine(const MapMineConfig& mines, fg::Random& random) {
    return ChooseMine(mines, random.Range(0, mines.mineTotaleWeight));
}

bool MineFormsAt(const MapMineConfig& mines, int ore, float y) {
    // The first entry for the ore decides. An entry without a limit, or an ore not in the table,
    // forms at any height.
    for (size_t i = 0; i < mines.changeMines.size(); ++i)
        if (mines.changeMines[i] == ore) return i >= mines.mineMaxY.size() || y <= float(mines.mineMaxY[i]);
    return true;
}

bool DrawOreChance(const MapMineConfig& mines, fg::Random& random) {
    return random.Range(0, 101) <= mines.changeChance;
}

bool IsEnemyPoint(float x, float heroX) {
    return x >= heroX + kEnemyPointClearance || x <= heroX - kEnemyPointClearance;
}

int SpawnCount(int cap, int present, int count) {
    // With cap 10 and 8 present, a request for 5 gives 2; with 12 present the difference is
    // negative and becomes 0.
    int n = count + present > cap ? cap - present : count;
    return n > 0 ? n : 0;
}

int TreeCount(int& treeMinCount, int points, fg::Random& random) {
    // Written through the reference, so the caller's minimum stays lowered for later calls.
    if (points < treeMinCount) treeMinCount = points;
    if (treeMinCount >= points) return treeMinCount;
    // The upper end is left out: a minimum of 5 with 25 points gives 5 to 24 trees.
    return random.Range(treeMinCount, points);
}

}  // namespace ferngrit
