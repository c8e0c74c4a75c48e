// The level maps and the checker that keeps them beatable.
#include <gtest/gtest.h>

#include <map>

#include "game/config/HeroMotion.h"
#include "tests/game/content/ContentFiles.h"
#include "tools/content/LevelCheck.h"
#include "tools/content/LevelSet.h"

namespace ferngrit::content::testing {
namespace {

// Checks the shipped level maps and, on small hand-drawn maps, the checker that judges them. The
// first tests run CheckAllLevels over the asset folder and compare its maps, legend and reports
// with the reward, language and template files. The later ones go through Fixture, which has a
// tiny legend and its own block rules, parses a grid and hands it to CheckLevel. Grids are written
// top row first, and positions count from the start cell '@' at (0, 0), with x to the right and y
// upwards.
TEST(LevelMaps, AllTwentyPassTheChecker) {
    LevelSet set = CheckAllLevels(AssetDir());
    EXPECT_EQ(set.levels.size(), size_t(kMapCount));
    // Each error becomes a failure of its own, so one run lists everything wrong with the maps.
    for (const auto& e : set.errors) ADD_FAILURE() << e;
    for (const auto& level : set.levels) {
        EXPECT_TRUE(level.report.flagReachable) << level.map.name;
        EXPECT_FALSE(level.map.title.empty()) << level.map.name;
        EXPECT_FALSE(level.map.signs.empty()) << level.map.name << " tells the player nothing";
    }
}

TEST(LevelMaps, TheGoldRewardNeverDipsAndEverySignSpeaksBothLanguages) {
    nlohmann::json rewards = AssetRows("tables/LevelRewardConfig.json", "configs");
    ASSERT_EQ(rewards.size(), size_t(kMapCount));
    // Starts at the second row, as each is compared with the one before. Equal rewards pass; only
    // a drop fails.
    for (size_t k = 1; k < rewards.size(); ++k)
        EXPECT_GE(rewards[k]["RewardCount"].get<int>(), rewards[k - 1]["RewardCount"].get<int>())
            << "level " << k + 1;
    std::map<std::string, nlohmann::json> texts;
    for (const auto& row : AssetRows("tables/language.json", "configs")) texts[row.value("ID", "")] = row;
    for (const auto& level : CheckAllLevels(AssetDir()).levels)
        for (const auto& sign : level.map.signs) {
            // A sign holds '#' and a text id; the first character is cut off to look it up, so
            // "#625" finds the row with ID "625".
            auto it = texts.find(sign.text.substr(1));
            ASSERT_TRUE(it != texts.end()) << level.map.name << ": " << sign.text;
            EXPECT_FALSE(it->second.value("English", "").empty()) << sign.text;
            EXPECT_FALSE(it->second.value("Chinese", "").empty()) << sign.text;
        }
}

TEST(LevelMaps, EveryMysteryContentIsATemplateOfItems) {
    // Kept in a variable of its own, because items() in the loop below only refers to the object
    // and would outlive a temporary.
    nlohmann::json cells = AssetJson("maps/legend.json")["cells"];
    int named = 0;
    for (const auto& [key, cell] : cells.items()) {
        if (!cell.contains("content")) continue;
        ++named;
        EXPECT_EQ(cell.value("item", -1), 5) << key << ": only a mystery block bursts";
        // The content's name doubles as the template's file name, and the name inside the file has
        // to agree with it.
        nlohmann::json t = AssetJson("templates/items/" + cell["content"].get<std::string>() + ".json");
        ASSERT_TRUE(t.is_object()) << key;
        EXPECT_EQ(t.value("name", ""), cell["content"].get<std::string>());
        ASSERT_TRUE(t.contains("children") && !t["children"].empty()) << key << " holds nothing";
        for (const auto& child : t["children"])
            EXPECT_EQ(child["components"][0].value("type", ""), "BaseItem") << key;
    }
    // Without a lower bound the loop would also pass on a legend in which no cell has content.
    EXPECT_GE(named, 4);
}

TEST(LevelMaps, DifficultyRises) {
    LevelSet set = CheckAllLevels(AssetDir());
    // Stops the test here when levels are missing, as the loops below index up to 19.
    ASSERT_EQ(set.levels.size(), size_t(kMapCount));
    int early = 0, late = 0;
    // Sums over levels 1 to 5 and 16 to 20 are compared, so a single level in between may have
    // fewer enemies than the one before it.
    for (int k = 0; k < 5; ++k) early += set.levels[size_t(k)].report.enemies;
    for (int k = 15; k < 20; ++k) late += set.levels[size_t(k)].report.enemies;
    EXPECT_EQ(set.levels[0].report.enemies, 1) << "the first level stays gentle";
    EXPECT_GT(late, early);
}

TEST(LevelMaps, FirstLevelPutsTheGuideMarkersWhereTheGuideExpectsThem) {
    LevelSet set = CheckAllLevels(AssetDir());
    ASSERT_FALSE(set.levels.empty());
    const LevelMap& map = set.levels[0].map;
    // Keyed by the marker's index, so two markers with the same index would fall together and fail
    // the count of six.
    std::map<int, MapMarker> masks;
    for (const auto& m : map.masks) masks[m.index] = m;
    ASSERT_EQ(masks.size(), 6u);
    // Gives the item of the block under a marker, or -1 for an empty cell or anything else that is
    // not a block.
    auto item = [&](int index) {
        const LegendEntry* e = set.legend.Find(map.At(masks[index].x, masks[index].y));
        return e && e->kind == CellKind::Block ? e->item : -1;
    };
    EXPECT_EQ(item(0), 6) << "Mask_0 is a log";
    EXPECT_EQ(item(1), 6) << "Mask_1 is a log";
    EXPECT_EQ(item(2), 5) << "Mask_2 is the mystery block";
    EXPECT_EQ(item(3), -1) << "Mask_3 is an empty cell to place a block in";
    // The cell under Mask_3 must hold a solid block, so the free cell the guide points at lies
    // directly on the ground.
    EXPECT_TRUE(set.rules.solid.count(set.legend.Find(map.At(masks[3].x, masks[3].y - 1))->item));
    EXPECT_EQ(item(4), 1) << "Mask_4 is a dirt block";
    EXPECT_EQ(item(5), 1) << "Mask_5 is a dirt block";
    // Each target lies within tapping reach (2 units from the hero's position + (0, 1)) of where the hero
    // stands when the guide points at it: stopped at the step's entry threshold, or against the block it
    // walks into (the logs at x = 3 stop it at 2.2, the dirt at x = 16 at 15.2).
    struct Reach {
        int mask;
        float heroX;
    };
    for (auto [mask, heroX] :
         {Reach{0, 2.0f}, Reach{1, 2.2f}, Reach{2, 6.0f}, Reach{3, 8.0f}, Reach{4, 15.2f}, Reach{5, 15.2f}}) {
        // The hero's position has y = 0 and reach is measured from one unit above it. A marker at
        // (3, 0) with the hero at x = 2 gives dx 1 and dy -1, a distance of 1.41 and within the
        // limit.
        float dx = float(masks[mask].x) - heroX, dy = float(masks[mask].y) - 1.0f;
        EXPECT_LT(std::sqrt(dx * dx + dy * dy), 2.0f) << "Mask_" << mask;
    }
}

// A small map with a legend of its own for checker cases.
struct Fixture {
    Legend legend;
    BlockRules rules;
    Fixture() {
        std::vector<std::string> errors;
        legend = *ParseLegend(R"({"cells": {
            ".": {"kind": "empty"}, "@": {"kind": "start"}, "F": {"kind": "flag"},
            "G": {"kind": "block", "item": 0}, "?": {"kind": "block", "item": 5}, "^": {"kind": "block", "item": 8},
            "H": {"kind": "block", "item": 23}, "e": {"kind": "creature", "pool": "Enemey_0"},
            "x": {"kind": "creature", "pool": "Enemey_1"}, "i": {"kind": "sign", "item": 26},
            "h": {"kind": "creature", "pool": "Neutral_Sheep"}}})",
                              errors);
        // The ladder (23) and the sign (26) are known but not solid, so they do not count as walls
        // or ground.
        rules.known = {0, 5, 8, 23, 26};
        rules.solid = {0, 5, 8};
    }
    // Puts the header lines before the grid, so each must end with its own line break. A grid that
    // does not parse is recorded as a failure and gives an empty report instead of a crash.
    LevelReport Check(const std::string& grid, LevelExpect expect = {}, const std::string& header = "") {
        std::vector<std::string> errors;
        auto map = LevelMap::Parse("Test", "title: test\n" + header + "map:\n" + grid, legend, errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        return map ? CheckLevel(*map, legend, rules, expect) : LevelReport{};
    }
};

TEST(LevelChecker, KnowsWhatTheHeroCanReach) {
    struct Case {
        const char* what;
        const char* grid;
        bool reachable;
    };
    // The cases come in pairs around each limit: one block up is reachable and two are not without
    // a ladder, a gap of three cells is crossed and one of four is not.
    const Case cases[] = {
        {"flat walk", "@...F\nGGGGG\n", true},
        {"one-block step", "....F\n@..GG\nGGGGG\n", true},
        {"two-block wall", "...GF\n...GG\n@..GG\nGGGGG\n", false},
        {"two-block wall with a ladder", "..HGF\n..HGG\n@.HGG\nGGGGG\n", true},
        {"three-wide gap", "@.....F\nGG...GG\n", true},
        {"four-wide gap", "@......F\nGG....GG\n", false},
        {"spikes to jump over", "@......F\nGG^^^GGG\n", true},
        {"spikes too wide to jump", "@........F\nGG^^^^^GGG\n", false},
        {"a low ceiling stops the jump over a bump", "GGGGGGGG\n........\n@..G...F\nGGGGGGGG\n", false},
        {"a one-high tunnel", "...GGGG..\n@.......F\nGGGGGGGGG\n", false},
        {"a two-high tunnel", "...GGGG..\n.........\n@.......F\nGGGGGGGGG\n", true},
        {"creatures do not block", "@.e.h.F\nGGGGGGG\n", true},
    };
    for (const auto& c : cases) {
        Fixture f;
        LevelReport r = f.Check(c.grid);
        // The start has solid ground in every case, so an unreachable flag is down to the path
        // alone.
        EXPECT_TRUE(r.startOnGround) << c.what;
        EXPECT_EQ(r.flagReachable, c.reachable) << c.what;
    }
}

TEST(LevelChecker, ReportsEveryRuleABrokenMapBreaks) {
    Fixture f;
    EXPECT_FALSE(f.Check("@..F.F\nGGGGGG\n").Ok()) << "two flags";
    EXPECT_FALSE(f.Check("@....\nGGGGG\n").Ok()) << "no flag";
    LevelReport air = f.Check("....F\n@...G\n....G\n");
    EXPECT_FALSE(air.startOnGround);
    EXPECT_FALSE(air.Ok());
    // Ground at y = -1, sixteen empty rows from -2 to -17, then a floor at -18, which is below the
    // lowest row a map may use.
    std::string deep = "@..F\nGGGG\n";
    for (int i = 0; i < 16; ++i) deep += "....\n";
    deep += "GGGG\n";
    LevelReport low = f.Check(deep);
    EXPECT_LT(low.lowestY, kLowestRow);
    EXPECT_FALSE(low.Ok());

    LevelReport counted =
        f.Check("..?.?.......\n............\n@.....e.e..F\nGGGGGGGGGGGG\n", LevelExpect{2, 2});
    EXPECT_TRUE(counted.Ok());
    EXPECT_EQ(counted.mysteryBlocks, 2);
    EXPECT_EQ(counted.enemies, 2);
    EXPECT_FALSE(f.Check("..?.?.......\n............\n@.....e.e..F\nGGGGGGGGGGGG\n", LevelExpect{3, 2}).Ok());
    EXPECT_FALSE(f.Check("..?.?.......\n............\n@.....e.e..F\nGGGGGGGGGGGG\n", LevelExpect{2, 1}).Ok());
    // Looks for a phrase in any of the problems, so a map may break other rules too without
    // upsetting the check.
    auto mentions = [](const LevelReport& r, const std::string& what) {
        for (const auto& p : r.problems)
            if (p.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions(f.Check("...?.....\n.........\n.........\n.........\n@.......F\nGGGGGGGGG\n"),
                         "out of the hero's reach"));
    // The creature stands at (3, 1) with a block directly above it at (3, 2).
    EXPECT_TRUE(mentions(f.Check("...G.....\n...e.....\n@.......F\nGGGGGGGGG\n"), "stuck under a block"));
}

TEST(LevelChecker, EveryPitEndsTheGameOrCanBeClimbedOutOf) {
    struct Case {
        const char* what;
        const char* grid;
        bool ok;
    };
    // What matters is whether the hero can get on from wherever it can fall: a shallow floor, a
    // ladder, a way onward or a bottomless drop are all fine, a deep closed floor is not.
    const Case cases[] = {
        {"a shallow dip to hop out of", "@.....F\nGG.GGGG\nGGGGGGG\n", true},
        {"a shaft with a floor too deep to jump out of", "@......F\nGG..GGGG\nGG..GGGG\nGG..GGGG\nGGGGGGGG\n",
         false},
        {"the same shaft with a ladder", "@......F\nGGH.GGGG\nGGH.GGGG\nGGH.GGGG\nGGGGGGGG\n", true},
        {"a bottomless gap: falling in ends the game", "@......F\nGG..GGGG\nGG..GGGG\n", true},
        {"a drop to a lower path that leads on",
         "@.........\nGGG.......\n........F.\n.GGGGGGGGG\n...G......\n...G......\n", true},
    };
    for (const auto& c : cases) {
        Fixture f;
        LevelReport r = f.Check(c.grid);
        EXPECT_TRUE(r.flagReachable) << c.what;
        EXPECT_EQ(r.Ok(), c.ok) << c.what << (r.problems.empty() ? "" : ": " + r.problems[0]);
        // A trap is the only thing wrong in the failing case, so the list of traps is empty
        // exactly when the map passes.
        EXPECT_EQ(r.traps.empty(), c.ok) << c.what;
    }
    // A pit beside the path that the hero can walk into but not out of traps it even though the flag is
    // reachable.
    Fixture f;
    // The start is the seventh column, so the pit's two columns are x = -3 and -2. Its lowest free
    // row is three below the start, y = -3, and the floor lies at -4. A gap two wide can be
    // jumped, which is why the flag is still reached.
    LevelReport pit = f.Check("F.....@\nGGG..GG\nGGG..GG\nGGG..GG\nGGGGGGG\n");
    EXPECT_TRUE(pit.flagReachable);
    EXPECT_FALSE(pit.Ok());
    EXPECT_TRUE(pit.traps.count({-3, -3}) || pit.traps.count({-2, -3})) << "the pit's floor";
}

// What hurts a player on a map the reachability search passes: a block over a jump's arc, an enemy at the
// start, a boomer by a deadly drop, a sign behind the hero or in one language only.
TEST(LevelChecker, FlagsTrapsTheSearchCannotSee) {
    struct Case {
        const char* what;
        const char* grid;
        const char* header;
        const char* problem;  // a word of the expected problem, or nullptr for none
    };
    // Several cases sit on either side of a limit. A block at y = 2 is in the way of the jump
    // while one at y = 3 is clear of it; an enemy 4 cells from the start is reported, one 6 cells
    // away is not.
    const Case cases[] = {
        {"a block over the landing of a deadly gap", ".....G..\n........\n@......F\nGGG..GGG\n", "",
         "arc of a jump"},
        {"a block over the takeoff", "..G.....\n........\n@......F\nGGG..GGG\n", "", "arc of a jump"},
        {"the same block one row higher clears the head",
         "....G...\n........\n........\n@......F\nGGG..GGG\n", "", nullptr},
        {"a block beyond the landing", "......G.\n........\n@......F\nGGG..GGG\n", "", nullptr},
        {"a block over a gap with a floor is only a bump",
         "....G...\n........\n@......F\nGGG..GGG\nGGGGGGGG\n", "", nullptr},
        {"a zombie beside the start", "@...e.....F\nGGGGGGGGGGG\n", "", "within 6 cells"},
        {"a zombie six cells on", "@.....e...F\nGGGGGGGGGGG\n", "", nullptr},
        {"a boomer by a bottomless gap", "@.........x.F\nGGGGGGGGGG..GGG\n", "", "boomer"},
        {"a boomer by spikes", "@.......x..F\nGGGGGGGGGG^GG\n", "", "boomer"},
        {"a boomer on safe ground", "@.......x......F\nGGGGGGGGGGGGGGGG\n", "", nullptr},
        {"a sign behind the hero", ".i@..F\nGGGGGG\n", "sign -1 0 #625\n", "behind the hero"},
        {"a sign in plain English", "@i..F\nGGGGG\n", "sign 1 0 Hello\n", "plain text"},
        {"a sign ahead with a text id", "@i..F\nGGGGG\n", "sign 1 0 #625\n", nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        LevelReport r = f.Check(c.grid, {}, c.header);
        // A case that expects no problem must also be a map that can be finished.
        if (!c.problem) {
            EXPECT_TRUE(r.flagReachable) << c.what;
        }
        // All problems are joined into one text, so the expected word may be in any of them and a
        // failure prints the lot.
        std::string all;
        for (const auto& p : r.problems) all += p + "; ";
        if (c.problem)
            EXPECT_NE(all.find(c.problem), std::string::npos) << c.what << ": " << all;
        else
            EXPECT_TRUE(r.Ok()) << c.what << ": " << all;
    }
}

TEST(LevelChecker, JumpReachFollowsTheHerosJumpHeight) {
    HeroReach reach = HeroReach::FromHeroMotion();
    // A jump higher than one unit but lower than two, as the next checks require, climbs one whole
    // block.
    EXPECT_EQ(reach.riseCells, 1) << "a little over one block";
    EXPECT_GT(hero::kJumpHeight, 1.0f);
    EXPECT_LT(hero::kJumpHeight, 2.0f);
    EXPECT_GE(reach.apexCells, 1);

    Fixture f;
    std::vector<std::string> errors;
    auto map = LevelMap::Parse("T", "map:\n....F\n@..GG\nGGGGG\n", f.legend, errors);
    ASSERT_TRUE(map);
    // Only the climb is changed, so the different results on the same one-block step below come
    // from it alone.
    HeroReach grounded = reach;
    grounded.riseCells = 0;
    EXPECT_TRUE(CheckLevel(*map, f.legend, f.rules, {}, reach).flagReachable);
    EXPECT_FALSE(CheckLevel(*map, f.legend, f.rules, {}, grounded).flagReachable);
}

TEST(LevelMapFormat, ReadsHeaderLinesAndRejectsWhatItDoesNotKnow) {
    Fixture f;
    std::vector<std::string> errors;
    auto map = LevelMap::Parse(
        "M", "# a comment\ntitle: Two words\nmask 2 1 0\nsign 0 0 Hello there\nmap:\n.\n@\nG\n", f.legend,
        errors);
    ASSERT_TRUE(map);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(map->title, "Two words");
    ASSERT_EQ(map->masks.size(), 1u);
    EXPECT_EQ(map->masks[0].index, 2);
    ASSERT_EQ(map->signs.size(), 1u);
    EXPECT_EQ(map->signs[0].text, "Hello there");
    // The grid's rows are '.', '@' and 'G' from the top, so with the start at (0, 0) the ground is
    // at y = -1 and the empty cell at y = 1.
    EXPECT_EQ(map->At(0, -1), 'G');
    EXPECT_EQ(map->At(0, 1), '.');
    // Positions outside the drawn grid read as empty.
    EXPECT_EQ(map->At(50, 50), '.');

    // The list is cleared before each parse, so the counts below belong to one map alone.
    errors.clear();
    LevelMap::Parse("M", "map:\n@Z\nGG\n", f.legend, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Z'"), std::string::npos);
    errors.clear();
    // A grid without a start cell gives no map at all, as there is nothing to count positions
    // from.
    EXPECT_FALSE(LevelMap::Parse("M", "map:\n..\nGG\n", f.legend, errors));
    errors.clear();
    // An unknown header word is reported exactly once, though the rest of the map is in order.
    LevelMap::Parse("M", "wibble 3\nmap:\n@\nG\n", f.legend, errors);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace ferngrit::content::testing
