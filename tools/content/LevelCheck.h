#pragma once
// Checks that a level map can ship: one flag, the hero starts on solid ground, nothing below the dead line,
// the counts the reward table promises, a flag the hero can reach by walking, jumping and climbing, and no
// place on the way the hero cannot get out of: every pit ends the game or can be climbed out of.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/content/LevelMap.h"

namespace ferngrit::content {

// Nothing in a map may lie below this row (the hero loses below it).
inline constexpr int kLowestRow = -15;

// Which block items stop the hero, which it climbs and which hurt it.
struct BlockRules {
    std::set<int> known;
    std::set<int> solid;  // IsCollider 1
    std::set<int> climbable{23, 24};
    std::set<int> harmful{8, 9};
    // From the text of the "ItemConfigs" table.
    static BlockRules FromItemConfigs(const std::string& text, std::vector<std::string>& errors);
};

// The hero's moves on the grid, from its real jump height and speed (game/config/HeroMotion.h).
struct HeroReach {
    int riseCells = 1;  // rows a jump climbs
    int apexCells = 2;  // cells it can move sideways at the top of a jump
    int driftRows = 3;  // rows fallen during which it can still move one cell sideways per row
    int headRow = 2;    // highest row above the feet that the head reaches at the top of a jump
    static HeroReach FromHeroMotion();
};

// A boomer's blast (its radius, and how far it throws the hero) and how close an enemy may start to the
// hero, in cells.
inline constexpr int kBlastReachCells = 4;
inline constexpr float kStartEnemyDistance = 6.0f;

struct LevelExpect {
    int mysteryBlocks = -1;  // the level's RandomBlockCount; -1: not checked
    int monsters = -1;       // the level's MonsterCount; -1: not checked
};

struct LevelReport {
    int flags = 0;
    int mysteryBlocks = 0;
    int enemies = 0;
    int animals = 0;
    int lowestY = 0;
    bool startOnGround = false;
    bool flagReachable = false;
    std::set<std::pair<int, int>> visited;      // every cell the hero's feet can be in
    std::set<std::pair<int, int>> traps;        // cells reached from which the flag cannot be reached
    std::set<std::pair<int, int>> lowCeilings;  // blocks over the arc of a jump across a deadly gap
    std::vector<std::string> problems;
    bool Ok() const { return problems.empty(); }
};

LevelReport CheckLevel(const LevelMap& map, const Legend& legend, const BlockRules& rules,
                       const LevelExpect& expect = {}, const HeroReach& reach = HeroReach::FromHeroMotion());

}  // namespace ferngrit::content
