// levelcheck: checks the 20 level maps and, with --render, draws each to <dir>/<Map_k>.png.
//   levelcheck --assets assets [--render build/content-review]
#include <CLI/CLI.hpp>

#include <cstdio>

#include "tools/content/LevelRender.h"
#include "tools/content/LevelSet.h"

// The table gives one line per level, while the reasons behind a failure come from the set's error
// list at the end. That list alone decides the exit code, so a calling script can rely on 0
// meaning that no error was recorded.
int main(int argc, char** argv) {
    CLI::App app{"Checks the level maps and draws them"};
    std::string assets = "assets";
    std::string render;
    std::string show;
    app.add_option("--assets", assets, "the asset folder");
    app.add_option("--render", render, "folder for one PNG per level");
    app.add_option("--show", show, "print this map with '*' on every cell the hero can reach");
    // Returns from main here for --help or a bad option, before any map is read.
    CLI11_PARSE(app, argc, argv);

    using namespace ferngrit::content;
    LevelSet set = CheckAllLevels(assets);
    for (const auto& level : set.levels) {
        const LevelReport& r = level.report;
        std::printf("%-7s %-28s flags %d  mystery %2d  enemies %2d  animals %d  lowest %3d  %s\n",
                    level.map.name.c_str(), level.map.title.c_str(), r.flags, r.mysteryBlocks, r.enemies,
                    r.animals, r.lowestY, r.Ok() ? "ok" : "PROBLEMS");
        if (level.map.name == show) {
            // World y grows upwards, so the rows are printed from the highest down.
            for (int y = level.map.MaxY(); y >= level.map.MinY(); --y) {
                std::string row;
                // The star replaces just '.', which keeps blocks, signs and the flag readable
                // where the hero passes through them.
                for (int x = level.map.MinX(); x <= level.map.MaxX(); ++x)
                    row += r.visited.count({x, y}) && level.map.At(x, y) == '.' ? '*' : level.map.At(x, y);
                std::printf("%4d %s\n", y, row.c_str());
            }
        }
        if (!render.empty())
            RenderLevel(level.map, set.legend, r.visited).WritePng(render + "/" + level.map.name + ".png");
    }
    for (const auto& e : set.errors) std::printf("error: %s\n", e.c_str());
    return set.errors.empty() ? 0 : 1;
}
