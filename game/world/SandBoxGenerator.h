#pragma once
// The sandbox terrain: columns from 2D noise, tree and spawn points, ore choice by weights, and the small
// counting rules of spawning and planting. Pure functions: the map manager places what they produce.
#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/config/MapMineConfig.h"

namespace fg {
class Random;
}

namespace ferngrit {

// Item ids of the generated terrain.
inline constexpr int kSurfaceItemID = 0;
inline constexpr int kEarthItemID = 1;
inline constexpr int kStoneItemID = 4;
inline constexpr int kBottomItemID = 11;
inline constexpr int kBedItemID = 22;
inline constexpr int kAppleItemID = 300;
// Apples lying by the hero in a new world.
inline constexpr int kNewWorldApples = 3;
// Distance from the hero inside which no enemy point lies.
inline constexpr float kEnemyPointClearance = 7.0f;

struct SandBoxShape {
    int horizonHeight = 10;
    int horizonWidth = 40;
    float sandBoxScale = 5.0f;
    float sandBoxOffset = 10.0f;
    float sandBoxSeed = 0.0f;
    float mapLowerLimit = -40.0f;
};

struct BlockCell {
    int x = 0;
    int y = 0;
    int itemID = 0;
};

struct SandBoxLayout {
    std::vector<BlockCell> blocks;
    std::vector<fg::Vec2> treePoints;
    std::vector<fg::Vec2> organismOriginPoints;
    std::vector<fg::Vec2> organismPoints;
    std::vector<fg::Vec2> enemyOrganismPoints;
};

// Noise at (x, y), about 0..1.
using NoiseFunction = std::function<float(float, float)>;

// The surface row of column x: floor((n - 0.5) * horizonHeight * 2).
int SurfaceHeight(const SandBoxShape& shape, int x, const NoiseFunction& noise);
// Appends the blocks below the surface of column x (the surface block itself not included).
void FillColumn(const SandBoxShape& shape, const MapMineConfig& mines, int x, int surfaceY,
                fg::Random& random, std::vector<BlockCell>& out);
// Every column from -(horizonWidth + 10) to horizonWidth + 9, with its points. `heroX` is the x of the
// hero's centre at generation.
SandBoxLayout GenerateSandBox(const SandBoxShape& shape, const MapMineConfig& mines, float heroX,
                              fg::Random& random, const NoiseFunction& noise);

// The ore for a weight draw `r`: the first entry whose running sum reaches r; -1 when none does.
int ChooseMine(const MapMineConfig& mines, int r);
// Draws r from 0 to mineTotaleWeight - 1 and chooses; -1 when no ore.
int DrawMine(const MapMineConfig& mines, fg::Random& random);
// The draw from 0 to 100 that decides ore (at or below changeChance) or stone.
// Whether `ore` forms at world row y (the table's depth limits).
bool MineFormsAt(const MapMineConfig& mines, int ore, float y);
bool DrawOreChance(const MapMineConfig& mines, fg::Random& random);

// A column at x is an enemy point unless it lies strictly within 7 units of the hero's x.
bool IsEnemyPoint(float x, float heroX);
// How many of `count` creatures a pass spawns under a root holding `present`, with cap `cap`.
int SpawnCount(int cap, int present, int count);
// Trees planted on `points` tree points; lowers `treeMinCount` to the number of points when fewer.
int TreeCount(int& treeMinCount, int points, fg::Random& random);

}  // namespace ferngrit
