// Saved worlds a broken disk or a person can hand the game: it restores what is sound, drops the rest
// with a log line, and never crashes, hangs or replaces the save without keeping it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/world/MapData.h"
#include "game/world/MapManager.h"
#include "game/world/WorldClock.h"
#include "support/WorldFixture.h"

namespace ferngrit {
namespace {

using test::WorldFixture;

size_t Live(fg::GameObject* root) {
    size_t n = 0;
    for (size_t i = 0; root && i < root->ChildCount(); ++i) n += !root->Child(i)->IsDestroyPending();
    return n;
}

struct Restored {
    size_t blocks = 0, creatures = 0;
    bool logged = false;
};

// Stores `text` under "MapData", restores it into a fresh world and steps it a few frames.
Restored RestoreSave(const std::string& text) {
    WorldFixture w;
    w.store.Set("MapData", text);
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    w.mapService.Init();
    w.loop.Frame(0.02f);
    if (w.mapService.HasMapData()) w.map->LoadSandBoxMap(true);
    w.Run(0.2f);
    fg::log::SetConsole(true);
    Restored r;
    if (w.map->mapRoot) r.blocks = Live(w.map->mapRoot);
    r.creatures = Live(w.map->monsterRoot) + Live(w.map->neutralRoot);
    r.logged = capture.HasError("MapData");
    return r;
}

std::string Blocks(const std::string& positions, const std::string& ids) {
    return R"({"blockPositions":[)" + positions + R"(],"blockIDs":[)" + ids + "]}";
}

std::string Repeat(const std::string& item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out;
}

TEST(HostileSave, BlocksOutsideTheWorldOrInOneCellAreDropped) {
    struct Case {
        const char* name;
        std::string text;
        size_t blocks;
    };
    const Case cases[] = {
        // Two far-out blocks on one chunk with no usable shape: freed twice before.
        {"far out, twice", Blocks(R"({"x":1e9,"y":0},{"x":1e9,"y":0})", "1,1"), 0},
        {"beyond float", Blocks(R"({"x":1e40,"y":0},{"x":-1e300,"y":5})", "1,1"), 0},
        {"beyond int chunks", Blocks(R"({"x":4e10,"y":-4e10})", "1"), 0},
        {"sound next to bad", Blocks(R"({"x":2,"y":0},{"x":1e9,"y":1e9},{"x":3,"y":0})", "1,1,4"), 2},
        {"one cell, many times", Blocks(Repeat(R"({"x":1,"y":-1})", 5000), Repeat("4", 5000)), 1},
        {"near one cell", Blocks(R"({"x":1.2,"y":-1},{"x":0.9,"y":-1.1})", "4,1"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restored r = RestoreSave(c.text);
        EXPECT_EQ(r.blocks, c.blocks);
        EXPECT_TRUE(r.logged);
    }
}

TEST(HostileSave, CreaturesAreCappedAndKeptInsideTheWorld) {
    const std::string sheep = R"({"x":2,"y":1})";
    std::string many = R"({"monsterPositions":[)" + Repeat(sheep, 5000) + R"(],"monsterTypes":[)" +
                       Repeat("\"Neutral_Sheep\"", 5000) + R"(],"monsterHP":[)" + Repeat("10", 5000) + "]}";
    Restored r = RestoreSave(many);
    EXPECT_LE(r.creatures, MapService::kMaxRestoredCreatures);
    EXPECT_TRUE(r.logged);

    Restored outside = RestoreSave(
        R"({"monsterPositions":[{"x":1e30,"y":0},{"x":2,"y":1}],"monsterTypes":["Neutral_Sheep","Neutral_Sheep"],)"
        R"("monsterHP":[10,1e40]})");
    EXPECT_EQ(outside.creatures, 1u);
}

TEST(HostileSave, NumbersBeyondTheirTypeAreNoValue) {
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    // An id beyond int would wrap to a real block (4294967297 reads as 1).
    EXPECT_FALSE(MapDataFromJson(R"({"blockIDs":[4294967297]})"));
    EXPECT_FALSE(MapDataFromJson(R"({"sandBoxDay":4294967301})"));
    auto d = MapDataFromJson(R"({"sandBoxTime":1e40,"playerPosition":{"x":1e39,"y":0,"z":0}})");
    fg::log::SetConsole(true);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sandBoxTime, 0.0f);
    EXPECT_EQ(d->playerPosition, MapPosition{});
}

// Numbers that once overflowed further on (a time of day of 3e38, the last int as the day, a hero far
// out in the sky) are brought back as the save is read, and the clock never runs past int.
TEST(HostileSave, NumbersThatWouldOverflowAreBroughtBackIntoTheWorld) {
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    auto d = MapDataFromJson(
        R"({"sandBoxTime":3e38,"sandBoxDay":2147483647,"playerPosition":{"x":1e30,"y":5,"z":0}})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sandBoxTime, 0.0f);
    EXPECT_EQ(d->sandBoxDay, kMaxSandBoxDay);
    EXPECT_TRUE(capture.HasError("'sandBoxDay'"));
    EXPECT_EQ(MapDataFromJson(R"({"sandBoxDay":-4})")->sandBoxDay, 0);

    WorldClock clock;
    clock.Set(std::numeric_limits<int>::max(), 3e38f);
    EXPECT_GE(clock.Hour(), 0.0f);
    EXPECT_LT(clock.Hour(), 24.0f);
    clock.Advance(clock.oneDayTotalTime);
    clock.SetTime(3);
    EXPECT_EQ(clock.worldDay, std::numeric_limits<int>::max());
    clock.Set(2, 1000.0f);  // two and a bit days: the time of day it gives
    EXPECT_NEAR(clock.worldTime, 1000.0f - 2 * clock.oneDayTotalTime, 0.01f);

    // A hero saved outside the walls, or in the sky beyond reach, starts at the start.
    WorldFixture w;
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    const fg::Vec2 start = w.map->TopOfColumnZero();
    for (fg::Vec2 far : {fg::Vec2{1e30f, 5}, fg::Vec2{3, 1e9f}, fg::Vec2{-500, 0}, fg::Vec2{0, -1e6f}}) {
        EXPECT_EQ(w.map->ResolveHeroPosition(far).x, start.x);
        EXPECT_EQ(w.map->ResolveHeroPosition(far).y, start.y);
    }
    EXPECT_EQ(w.map->ResolveHeroPosition({3, 4}).x, 3.0f);
    fg::log::SetConsole(true);
}

// A value nested deeper than any save is refused whole with one line (and kept aside as unreadable).
TEST(HostileSave, DeeplyNestedSaveIsRefused) {
    fg::log::SetConsole(false);
    fg::log::Capture capture;
    EXPECT_FALSE(MapDataFromJson(R"({"blockIDs": [1], "x": )" + std::string(100000, '[') +
                                 std::string(100000, ']') + "}"));
    fg::log::SetConsole(true);
    EXPECT_TRUE(capture.HasError("MapData: JSON nested deeper than"));
}

// An unreadable save is kept under its own timestamped key and removed, so Continue is off; a second one
// does not replace the first.
TEST(HostileSave, UnreadableSaveIsKeptAsideAndContinueIsOff) {
    WorldFixture w;
    fg::log::SetConsole(false);
    for (const char* text : {"{\"blockIDs\": [1,", "[\"not an object\"]"}) {
        w.store.Set("MapData", text);
        w.mapService.Init();
        EXPECT_FALSE(w.mapService.HasMapData());
        EXPECT_FALSE(w.store.Has("MapData"));
    }
    fg::log::SetConsole(true);
    size_t found = 0;
    for (const std::string& key : w.store.Keys()) {
        if (key.rfind(MapService::kUnreadableKeyPrefix, 0) != 0) continue;
        auto value = w.store.Peek(key);
        found += value == "{\"blockIDs\": [1," || value == "[\"not an object\"]";
    }
    EXPECT_EQ(found, 2u);
}

// On a read-only store an unreadable save cannot be moved aside; it stays, and Continue is still off.
TEST(HostileSave, UnreadableSaveOnAReadOnlyStoreStaysAndContinueIsOff) {
    WorldFixture w;
    w.store.Set("MapData", "{\"blockIDs\": [1,");
    w.store.MakeReadOnly();
    fg::log::SetConsole(false);
    w.mapService.Init();
    fg::log::SetConsole(true);
    EXPECT_FALSE(w.mapService.HasMapData());
    EXPECT_EQ(w.store.Peek("MapData"), "{\"blockIDs\": [1,");
}

// A save the disk could not read is neither replaced, deleted nor offered to Continue.
TEST(HostileSave, SaveThatCannotBeReadIsLeftAlone) {
    WorldFixture w;
    w.store.Set("MapData", Blocks(R"({"x":2,"y":0})", "1"));
    w.store.FailReadsOf("MapData");
    fg::log::SetConsole(false);
    w.mapService.Init();
    EXPECT_FALSE(w.mapService.HasMapData());
    w.map->mapRoot = w.scene.CreateObject("SandBoxMap", w.managerObject);
    w.map->SaveCurrentMap();
    w.mapService.DeleteMapData();
    fg::log::SetConsole(true);
    EXPECT_EQ(w.store.Peek("MapData"), Blocks(R"({"x":2,"y":0})", "1"));
}

}  // namespace
}  // namespace ferngrit
