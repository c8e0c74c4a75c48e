#include "tools/content/LevelCheck.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <deque>
#include <map>
#include <tuple>

#include "game/config/HeroMotion.h"

namespace ferngrit::content {
namespace {

// Search state: where the hero's feet are, and how it is moving.
enum class Motion : int { Supported = 0, Apex = 1, Falling = 2 };

// One node of the search. The counter belongs to the key because the same cell allows different
// moves with different counts: an apex state with 2 cells left can still go sideways, one with 0
// can only fall.
struct State {
    int x, y;
    Motion motion;
    int n;  // apex cells left, or rows fallen
    auto Key() const { return std::tuple(x, y, int(motion), n); }
};

class Grid {
  public:
    Grid(const LevelMap& map, const Legend& legend, const BlockRules& rules)
        : map_(map), legend_(legend), rules_(rules) {}

    int ItemAt(int x, int y) const {
        const LegendEntry* e = legend_.Find(map_.At(x, y));
        return e && (e->kind == CellKind::Block || e->kind == CellKind::Sign) ? e->item : -1;
    }
    bool Solid(int x, int y) const { return rules_.solid.count(ItemAt(x, y)) != 0; }
    bool Harm(int x, int y) const { return rules_.harmful.count(ItemAt(x, y)) != 0; }
    bool Climb(int x, int y) const { return rules_.climbable.count(ItemAt(x, y)) != 0; }
    // The hero's body (two cells tall) fits with its feet at (x, y).
    bool Clear(int x, int y) const { return !Solid(x, y) && !Solid(x, y + 1) && y >= kLowestRow; }
    bool OnGround(int x, int y) const { return Solid(x, y - 1) && !Harm(x, y - 1); }
    bool OnClimb(int x, int y) const { return Climb(x, y) || Climb(x, y + 1); }
    bool Supported(int x, int y) const { return OnGround(x, y) || OnClimb(x, y); }
    bool LandsOnHarm(int x, int y) const { return Harm(x, y - 1); }
    // Falling straight down from (x, y) ends the game: nothing below but the dead line, or a harm block.
    bool DeadlyDrop(int x, int y) const {
        for (int yy = y; yy >= kLowestRow; --yy) {
            if (OnClimb(x, yy)) return false;
            if (Solid(x, yy - 1)) return Harm(x, yy - 1);
        }
        return true;
    }

  private:
    const LevelMap& map_;
    const Legend& legend_;
    const BlockRules& rules_;
};

}  // namespace

BlockRules BlockRules::FromItemConfigs(const std::string& text, std::vector<std::string>& errors) {
    BlockRules rules;
    // With exceptions turned off, broken text comes back as a discarded value, which the next test
    // turns into an error entry.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("configs") || !j["configs"].is_array()) {
        errors.push_back("ItemConfigs: expected { \"configs\": [ ... ] }");
        // The built-in climbable and harmful sets remain, but known and solid are empty, so
        // callers must look at errors before using the rules.
        return rules;
    }
    for (const auto& row : j["configs"]) {
        int id = row.value("ID", -1);
        rules.known.insert(id);
        if (row.value("IsCollider", 0) == 1) rules.solid.insert(id);
    }
    return rules;
}

HeroReach HeroReach::FromHeroMotion() {
    HeroReach r;
    r.riseCells = int(std::floor(hero::kJumpHeight));
    // Time spent at or above the top row of the rise, times the walking speed.
    float spare = hero::kJumpHeight - float(r.riseCells);
    float topTime = 2.0f * std::sqrt(2.0f * spare / hero::kGravity);
    r.apexCells = int(std::floor(topTime * hero::kRunSpeed));
    // While falling the first rows the hero is slow enough to steer one cell per row.
    r.driftRows = 3;
    // The head's top at the height of the jump, from the middle of the feet's cell; grazing a block by
    // less than 0.15 costs the jump nothing that matters.
    r.headRow = int(std::floor(hero::kBodyHeight + hero::kJumpHeight - 0.15f));
    return r;
}

LevelReport CheckLevel(const LevelMap& map, const Legend& legend, const BlockRules& rules,
                       const LevelExpect& expect, const HeroReach& reach) {
    LevelReport report;
    Grid grid(map, legend, rules);
    std::vector<std::pair<int, int>> flagCells;
    report.lowestY = 0;
    for (int y = map.MinY(); y <= map.MaxY(); ++y)
        for (int x = map.MinX(); x <= map.MaxX(); ++x) {
            const LegendEntry* e = legend.Find(map.At(x, y));
            if (!e || e->kind == CellKind::Empty) continue;
            report.lowestY = std::min(report.lowestY, y);
            switch (e->kind) {
                case CellKind::Flag:
                    ++report.flags;
                    flagCells.push_back({x, y});
                    break;
                case CellKind::Block:
                case CellKind::Sign:
                    if (!rules.known.count(e->item))
                        report.problems.push_back(map.name + ": block item " + std::to_string(e->item) +
                                                  " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                                  ") is not in ItemConfigs");
                    if (e->item == 5) ++report.mysteryBlocks;
                    break;
                case CellKind::Creature:
                    if (e->pool.rfind("Enemey_", 0) == 0)
                        ++report.enemies;
                    else
                        ++report.animals;
                    break;
                default:
                    break;
            }
        }
    auto problem = [&](const std::string& what) { report.problems.push_back(map.name + ": " + what); };
    if (report.flags != 1) problem("needs exactly one flag, found " + std::to_string(report.flags));
    if (report.lowestY < kLowestRow)
        problem("something lies at y = " + std::to_string(report.lowestY) + ", below " +
                std::to_string(kLowestRow));
    report.startOnGround = grid.Clear(0, 0) && grid.OnGround(0, 0);
    if (!report.startOnGround) problem("the hero does not start standing on solid ground at (0, 0)");
    if (expect.mysteryBlocks >= 0 && expect.mysteryBlocks != report.mysteryBlocks)
        problem("has " + std::to_string(report.mysteryBlocks) + " mystery blocks, the reward table says " +
                std::to_string(expect.mysteryBlocks));
    if (expect.monsters >= 0 && expect.monsters != report.enemies)
        problem("has " + std::to_string(report.enemies) + " enemies, the reward table says " +
                std::to_string(expect.monsters));
    for (const auto& s : map.signs) {
        const LegendEntry* e = legend.Find(map.At(s.x, s.y));
        if (!e || e->kind != CellKind::Sign)
            problem("sign line at (" + std::to_string(s.x) + ", " + std::to_string(s.y) +
                    ") has no sign cell");
    }
    for (int y = map.MinY(); y <= map.MaxY(); ++y)
        for (int x = map.MinX(); x <= map.MaxX(); ++x) {
            const LegendEntry* e = legend.Find(map.At(x, y));
            if (!e || e->kind != CellKind::Sign) continue;
            bool has = false;
            for (const auto& s : map.signs) has = has || (s.x == x && s.y == y);
            if (!has)
                problem("sign at (" + std::to_string(x) + ", " + std::to_string(y) + ") has no text line");
        }

    for (const auto& s : map.signs) {
        std::string at = "(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ")";
        if (s.x <= 0)
            problem("the sign at " + at + " stands behind the hero: a player walking on never reads it");
        bool id = s.text.size() > 1 && s.text[0] == '#' &&
                  s.text.find_first_not_of("0123456789", 1) == std::string::npos;
        if (!id) problem("the sign at " + at + " has plain text, not a '#id' of the language table");
    }
    // Enemies start out of striking distance of the start, where the player sees them coming.
    for (int y = map.MinY(); y <= map.MaxY(); ++y)
        for (int x = map.MinX(); x <= map.MaxX(); ++x) {
            const LegendEntry* e = legend.Find(map.At(x, y));
            if (!e || e->kind != CellKind::Creature || e->pool.rfind("Enemey_", 0) != 0) continue;
            if (std::sqrt(float(x * x + y * y)) < kStartEnemyDistance)
                problem("the enemy at (" + std::to_string(x) + ", " + std::to_string(y) + ") starts within " +
                        std::to_string(int(kStartEnemyDistance)) + " cells of the hero");
            if (e->pool != "Enemey_1") continue;
            // A boomer's blast throws the hero: no deadly drop within its reach.
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -kBlastReachCells; dx <= kBlastReachCells && !edge; ++dx)
                    edge = grid.Clear(x + dx, y + dy) && !grid.OnGround(x + dx, y + dy) &&
                           (grid.OnGround(x + dx - 1, y + dy) || grid.OnGround(x + dx + 1, y + dy)) &&
                           grid.DeadlyDrop(x + dx, y + dy);
            if (edge)
                problem("the boomer at (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") can blow the hero into a deadly drop");
        }

    // Breadth-first search over the hero's moves. Blocks are never broken or placed.
    auto touchesFlag = [&](int x, int y) {
        for (auto [fx, fy] : flagCells)
            if (fx == x && (fy == y || fy == y + 1 || fy + 1 == y)) return true;
        return false;
    };
    using Key = std::tuple<int, int, int, int>;
    std::set<Key> seen;
    std::deque<State> open;
    // The moves between the states found, and the states from which a move ends on a harm block (the
    // hero is hurt there until it dies or steps off: not a trap).
    std::map<Key, std::vector<Key>> moves;
    std::set<Key> hurts;
    Key from{};
    auto enqueue = [&](State st) {
        moves[from].push_back(st.Key());
        if (seen.insert(st.Key()).second) open.push_back(st);
    };
    auto push = [&](int x, int y, Motion m, int n) {
        if (!grid.Clear(x, y)) return;
        // Coming down on ground or touching a climbable ends a jump or a fall; walking off an edge starts
        // one.
        bool resting = grid.OnGround(x, y) || grid.OnClimb(x, y);
        if (m == Motion::Falling && resting) m = Motion::Supported, n = 0;
        if (m == Motion::Apex && resting) m = Motion::Supported, n = 0;
        if (m == Motion::Supported && !resting) m = Motion::Falling, n = 0;
        // The path never rests on a harm block.
        if (m != Motion::Apex && grid.LandsOnHarm(x, y) && !grid.OnClimb(x, y)) {
            hurts.insert(from);
            return;
        }
        enqueue(State{x, y, m, n});
    };
    std::set<Key> atFlag;
    if (report.startOnGround) {
        State start{0, 0, Motion::Supported, 0};
        if (seen.insert(start.Key()).second) open.push_back(start);
    }
    while (!open.empty()) {
        State s = open.front();
        open.pop_front();
        from = s.Key();
        moves[from];
        report.visited.insert({s.x, s.y});
        if (touchesFlag(s.x, s.y)) {
            report.flagReachable = true;
            atFlag.insert(from);
        }
        switch (s.motion) {
            case Motion::Supported: {
                for (int dx : {-1, 1}) push(s.x + dx, s.y, Motion::Supported, 0);
                if (grid.OnClimb(s.x, s.y)) {
                    // Climbing up past the top of a ladder carries the hero a little higher, like a jump's
                    // top.
                    if (grid.Clear(s.x, s.y + 1)) push(s.x, s.y + 1, Motion::Apex, 1);
                    push(s.x, s.y - 1, Motion::Supported, 0);
                }
                if (grid.OnGround(s.x, s.y)) {
                    // A jump rises (drifting at most one cell on the way up), then carries the hero sideways
                    // at the top.
                    int y = s.y;
                    bool ok = true;
                    for (int r = 1; r <= reach.riseCells && ok; ++r)
                        ok = grid.Clear(s.x, s.y + r), y = s.y + r;
                    if (ok && reach.riseCells > 0) {
                        push(s.x, y, Motion::Apex, reach.apexCells);
                        for (int dx : {-1, 1})
                            if (grid.Clear(s.x + dx, y)) push(s.x + dx, y, Motion::Apex, reach.apexCells);
                    }
                }
                break;
            }
            case Motion::Apex: {
                if (s.n > 0)
                    for (int dx : {-1, 1}) push(s.x + dx, s.y, Motion::Apex, s.n - 1);
                enqueue(State{s.x, s.y, Motion::Falling, 0});
                break;
            }
            case Motion::Falling: {
                int y = s.y - 1;
                if (y < kLowestRow) {
                    hurts.insert(from);  // lost below the map: the game ends
                    break;
                }
                push(s.x, y, Motion::Falling, s.n + 1);
                if (s.n < reach.driftRows)
                    for (int dx : {-1, 1}) {
                        bool sideFirst = grid.Clear(s.x + dx, s.y);
                        bool downFirst = grid.Clear(s.x, y);
                        if ((sideFirst || downFirst) && grid.Clear(s.x + dx, y))
                            push(s.x + dx, y, Motion::Falling, s.n + 1);
                    }
                break;
            }
        }
    }
    // Every place the hero can get to either leads on to the flag or ends the game: no pit to wait in.
    if (report.flagReachable) {
        std::map<Key, std::vector<Key>> back;
        for (const auto& [a, targets] : moves)
            for (const Key& b : targets) back[b].push_back(a);
        std::set<Key> onward(atFlag.begin(), atFlag.end());
        std::deque<Key> todo(atFlag.begin(), atFlag.end());
        for (const Key& k : hurts)
            if (onward.insert(k).second) todo.push_back(k);
        while (!todo.empty()) {
            Key k = todo.front();
            todo.pop_front();
            for (const Key& a : back[k])
                if (onward.insert(a).second) todo.push_back(a);
        }
        for (const Key& k : seen)
            if (!onward.count(k) && std::get<2>(k) == int(Motion::Supported))
                report.traps.insert({std::get<0>(k), std::get<1>(k)});
        if (!report.traps.empty()) {
            auto [tx, ty] = *report.traps.begin();
            problem("the hero can be trapped: from (" + std::to_string(tx) + ", " + std::to_string(ty) +
                    ") and " + std::to_string(report.traps.size() - 1) +
                    " more cells there is no way on to the flag and no fall below the dead line");
        }
    }
    // A jump across a deadly gap needs head room over its whole arc: a block there stops the head and the
    // hero falls.
    for (const Key& k : seen) {
        auto [x, y, motion, n] = k;
        (void)n;
        if (motion != int(Motion::Supported) || !grid.OnGround(x, y)) continue;
        for (int d : {-1, 1}) {
            if (!grid.Clear(x + d, y) || grid.OnGround(x + d, y) || !grid.DeadlyDrop(x + d, y)) continue;
            int far = 1;
            while (far < 6 && grid.Clear(x + d * far, y) && !grid.OnGround(x + d * far, y)) ++far;
            if (far >= 6) continue;  // no landing on this row: not a jump the level asks for
            for (int c = 0; c <= far; ++c)
                for (int r = 2; r <= reach.headRow; ++r)
                    if (grid.Solid(x + d * c, y + r)) report.lowCeilings.insert({x + d * c, y + r});
        }
    }
    if (!report.lowCeilings.empty()) {
        auto [cx, cy] = *report.lowCeilings.begin();
        problem("a block at (" + std::to_string(cx) + ", " + std::to_string(cy) + ") and " +
                std::to_string(report.lowCeilings.size() - 1) +
                " more hang over the arc of a jump across a deadly gap");
    }
    // Creatures and items stand in free cells; every mystery block can be tapped from somewhere the hero
    // gets.
    for (int y = map.MinY(); y <= map.MaxY(); ++y)
        for (int x = map.MinX(); x <= map.MaxX(); ++x) {
            const LegendEntry* e = legend.Find(map.At(x, y));
            if (!e) continue;
            std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (e->kind == CellKind::Creature && grid.Solid(x, y + 1))
                problem("the creature" + at + " is stuck under a block");
            if (e->kind == CellKind::Block && e->item == 5 && report.startOnGround) {
                bool tappable = false;
                for (auto [hx, hy] : report.visited) {
                    float dx = float(x - hx), dy = float(y - (hy + 1));
                    tappable = tappable || std::sqrt(dx * dx + dy * dy) < hero::kClickRadius;
                }
                if (!tappable) problem("the mystery block" + at + " is out of the hero's reach");
            }
        }
    if (report.flags == 1 && !report.flagReachable)
        problem("the flag cannot be reached by walking, jumping and climbing from the start");
    return report;
}

}  // namespace ferngrit::content
