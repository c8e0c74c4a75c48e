// Plays a sandbox headless for N simulated minutes and prints, every 10 minutes, the blocks, creatures and
// dropped items in the world and the process's resident memory, so growth shows up over hours of play.
//   bench_sandbox_soak [--minutes N] [--seed S] [--draw]   (--draw renders each frame at 320 x 180)
// The hero walks back and forth and jumps now and then, and is kept fed so it lives through the run.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "game/boot/Game.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/MapManager.h"
#include "game/world/WorldStart.h"

namespace {

// Reads the first two fields of statm, which are counted in pages, and converts the second, the
// resident set: 2,560 pages of 4,096 bytes give 10 MB. If the file cannot be read, both stay 0 and
// so does the result.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Counts direct children not waiting to be destroyed, adding each test's true as 1. A null root
// gives 0.
size_t Live(fg::GameObject* root) {
    size_t n = 0;
    for (size_t i = 0; root && i < root->ChildCount(); ++i) n += !root->Child(i)->IsDestroyPending();
    return n;
}

void Report(int minute, ferngrit::MapManager& map, double rss0) {
    size_t blocks = 0, items = 0;
    if (map.mapRoot) {
        for (ferngrit::BaseBlock* b : map.mapRoot->GetComponentsInChildren<ferngrit::BaseBlock>())
            blocks += b->active && !b->gameObject()->IsDestroyPending();
        // Looks just at the map root's direct children, unlike the block count above, which
        // searches the whole tree below it.
        for (size_t i = 0; i < map.mapRoot->ChildCount(); ++i) {
            fg::GameObject* c = map.mapRoot->Child(i);
            items += !c->IsDestroyPending() && c->GetComponent<ferngrit::BaseItem>();
        }
    }
    double rss = ResidentMegabytes();
    std::printf(
        "%4d min  blocks %5zu  monsters %3zu  animals %3zu  dropped items %3zu  RSS %7.1f MB (%+.1f)\n",
        minute, blocks, Live(map.monsterRoot), Live(map.neutralRoot), items, rss, rss - rss0);
    // Flushed at each report, so a long run piped to a file shows its progress and keeps its lines
    // if it is stopped early.
    std::fflush(stdout);
}

}  // namespace

// Returns 2 for bad arguments, 1 when loading or starting fails or the game leaves play before the
// end, and 0 after a full run.
int main(int argc, char** argv) {
    int minutes = 120;
    uint64_t seed = 7;
    bool draw = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A flag given last, without its value, fails this test and ends in the usage message.
        if (a == "--minutes" && i + 1 < argc)
            minutes = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--draw")
            draw = true;
        else {
            std::fprintf(stderr, "usage: %s [--minutes N] [--seed S] [--draw]\n", argv[0]);
            return 2;
        }
    }
    fg::log::SetConsole(false);
    fg::Settings settings;
    fg::EngineOptions options;
    options.headless = true;
    options.draw = draw;
    options.width = 320;
    options.height = 180;
    options.memoryStore = true;
    options.seed = seed;
    fg::Engine engine(options, settings);
    ferngrit::BootGame(engine);
    auto* launcher = engine.scene().Root()->GetComponentInChildren<ferngrit::GameLanuncher>(true);
    for (int i = 0; launcher && i < 600 && !launcher->allProgramLoadDone; ++i) engine.Frame(1.0f / 60);
    if (!launcher || !launcher->allProgramLoadDone) {
        std::fprintf(stderr, "soak: the game did not finish loading\n");
        return 1;
    }
    auto* map = launcher->GetManager<ferngrit::MapManager>();
    auto* heroes = launcher->GetManager<ferngrit::PlayerManager>();
    auto* game = launcher->GetService<ferngrit::GameService>();
    if (!map || !heroes || !game || !ferngrit::StartSandBox(*launcher, false)) {
        std::fprintf(stderr, "soak: the sandbox did not start\n");
        return 1;
    }
    // The baseline is taken after loading and building the world, so the bracketed figure in each
    // report shows growth during play and not the cost of starting up.
    const double rss0 = ResidentMegabytes();
    Report(0, *map, rss0);
    fg::Input& input = engine.input();
    const long framesPerMinute = 60 * 60;
    const char* walk = "d";
    // Counting from 1 keeps the periodic steps from firing at once: the first report inside the
    // loop comes at frame 36,000, after 10 full minutes.
    for (long frame = 1; frame <= minutes * framesPerMinute; ++frame) {
        ferngrit::Player* hero = heroes->GetPlayer();
        // HP is refilled twice a simulated second, so hunger or monsters would have to take all of
        // it within 30 frames to end the run.
        if (frame % 30 == 0 && hero) hero->currentHP = hero->maxHP;
        if (frame % (20 * 60) == 0) {  // turn round every 20 s
            // Releases the key walk still names before switching, so both directions are not held
            // at once. The new key then stays down until the next turn.
            input.InjectKey(walk, false);
            walk = walk[0] == 'd' ? "a" : "d";
            input.InjectKey(walk, true);
        }
        // A jump is a press held for 10 frames: down at frame 180, up at 190, then down again at
        // 360.
        if (frame % (3 * 60) == 0) input.InjectKey("space", true);
        if (frame % (3 * 60) == 10) input.InjectKey("space", false);
        engine.Frame(1.0f / 60);
        // Checked after each frame because the later counts would no longer describe a world in
        // play. The run stops with the time and the hero's last state, with zeros if there is no
        // hero.
        if (!game->IsProcessing()) {
            fg::Vec2 at = hero ? hero->gameObject()->Position() : fg::Vec2{};
            std::printf(
                "soak: the game left the playing state at minute %.1f (hero at %.1f, %.1f, HP %.1f)\n",
                static_cast<double>(frame) / static_cast<double>(framesPerMinute), at.x, at.y,
                hero ? hero->currentHP : 0.0f);
            return 1;
        }
        if (frame % (10 * framesPerMinute) == 0)
            Report(static_cast<int>(frame / framesPerMinute), *map, rss0);
    }
    return 0;
}
