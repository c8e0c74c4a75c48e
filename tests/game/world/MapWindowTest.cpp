/*
 * Checks which maps a level plays and keeps loaded: its own and the next two, in a ring of twenty.
 * SlideTo names what to release and load, and the caller reports each finished load through
 * Arrived.
 */
#include <gtest/gtest.h>

#include "game/world/MapWindow.h"

namespace ferngrit {
namespace {

using Names = std::vector<std::string>;

// Stands in for the loader: a name asked for counts as loaded once it has arrived.
void LoadAll(MapWindow& w, const Names& names) {
    for (const auto& n : names) w.Arrived(n);
}

TEST(MapWindow, LevelsPlayTheirMaps) {
    struct Case {
        int level, map, next;
    } cases[] = {{1, 0, 3}, {2, 1, 4}, {20, 19, 2}, {21, 0, 3}, {41, 0, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapWindow::MapIndex(c.level), c.map) << c.level;
        EXPECT_EQ(MapWindow::NextLoadMapIndex(c.level), c.next) << c.level;
    }
    EXPECT_EQ(MapWindow::WindowNames(1), (Names{"Map_0", "Map_1", "Map_2"}));
    EXPECT_EQ(MapWindow::WindowNames(19), (Names{"Map_18", "Map_19", "Map_0"}));
    EXPECT_EQ(MapWindow::MapNumber("Map_17"), 17);
    EXPECT_FALSE(MapWindow::MapNumber("Map"));
}

TEST(MapWindow, SlidesOneMapPerLevel) {
    MapWindow w;
    LoadAll(w, MapWindow::WindowNames(1));
    // Replaying level 1 releases and loads nothing.
    auto replay = w.SlideTo(1);
    EXPECT_TRUE(replay.release.empty());
    EXPECT_TRUE(replay.load.empty());
    // Level 2 releases map 0 and loads map 3.
    auto two = w.SlideTo(2);
    EXPECT_EQ(two.release, "Map_0");
    EXPECT_EQ(two.load, (Names{"Map_3"}));
    LoadAll(w, two.load);
    EXPECT_EQ(w.Loaded(), (Names{"Map_1", "Map_2", "Map_3"}));
}

TEST(MapWindow, WrapsAroundAfterTheTwentiethLevel) {
    MapWindow w;
    LoadAll(w, MapWindow::WindowNames(19));  // 18, 19, 0
    auto twenty = w.SlideTo(20);
    EXPECT_EQ(twenty.release, "Map_18");
    // Level 20 wants 19, 0 and 1; two are there already.
    EXPECT_EQ(twenty.load, (Names{"Map_1"}));
    LoadAll(w, twenty.load);
    // Level 21 plays map 0, which is loaded; no map lies below 0, so nothing moves.
    auto twentyOne = w.SlideTo(21);
    EXPECT_TRUE(twentyOne.release.empty());
    EXPECT_TRUE(w.IsLoaded("Map_0"));
    EXPECT_EQ(w.Loaded(), (Names{"Map_19", "Map_0", "Map_1"}));
}

}  // namespace
}  // namespace ferngrit
