#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> Parse(int argc, char** argv, CommandLine& out) {
    CLI::App cli{"Ferngrit: a 2D block-world action game"};
    cli.add_flag("--headless", out.headless, "Run without a window, drawing offscreen");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--dt", out.dt, "Frame length in seconds for headless runs (default 1/60)")
        ->check(CLI::Range(0.0001f, 1.0f));
    cli.add_option("--seed", out.seed, "Seed of the random generator");
    cli.add_option("--data-dir", out.dataDir, "Folder for saves, logs and analytics (default: XDG data dir)");
    cli.add_option("--lang", out.lang, "Language of the texts")->check(CLI::IsMember({"EN", "CN"}));
    cli.add_option("--script", out.script, "JSON file of input steps to play")->check(CLI::ExistingFile);
    cli.add_option("--start", out.start, "Start a game after loading: level:N, sandbox or sandbox:continue");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--dump-state", out.dumpState, "Write the game's state at exit to this JSON file");
    cli.add_option("--settings", out.settingsFile, "Settings file (default: settings.ini in the data dir)");
    cli.add_flag("--demo", out.demo, "Show the platform demo scene in place of the game");
    cli.add_option("--set", out.sets, "Override a setting: --set name=value (repeatable)");
    cli.add_flag("--no-draw", out.noDraw, "With --headless: run without drawing (tests, soaks, automation)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}

}  // namespace app
