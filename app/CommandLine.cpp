/*
 * Turns argv into a CommandLine with CLI11 and tells the caller whether to run on or stop with an
 * exit code. Parse ties the options to fields of the struct, so CLI11 writes accepted values
 * straight into it, and a field whose option is not given keeps its default. Small validators look
 * at the raw texts first; their messages reach the user through the one-line error that Parse
 * prints.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/FromChars.h"
#include "game/boot/Game.h"

#ifndef FERNGRIT_VERSION
// Used when the build passes no version: --version then prints "ferngrit unknown".
#define FERNGRIT_VERSION "unknown"
#endif

namespace app {
namespace {

// main returns this number unchanged, and Footer() lists it as exit status 2, so the two must
// agree.
constexpr int kUsageError = 2;

// Digits only: CLI11 would also take a sign, hex and octal ("010" as 8), and wrap "-1" into a huge seed.
CLI::Validator Decimal() {
    // CLI11 takes an empty result as accepted and other text as the error message. The option must
    // attach this with transform(), since check() would drop the rewritten text: "010" goes on as
    // "10".
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            auto [end, ec] = fg::FromChars(text.data(), text.data() + text.size(), value);
            // The end must be the end of the text, or "12x" would pass as 12.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return "expects a whole number from 0, got '" + text + "'";
            text = std::to_string(value);  // no leading zeros left for CLI11 to read as octal
            return {};
        },
        "", "decimal");
}

// A number of seconds in [min, max]; "nan" would pass CLI::Range, whose comparisons it fails.
CLI::Validator Seconds(float min, float max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            float value = 0;
            auto [end, ec] = fg::FromChars(text.data(), text.data() + text.size(), value);
            // Both ends of the range are allowed: with 0.0001 to 1, "1" passes, while "1.5" and
            // "1s" are refused.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(value) || value < min || value > max)
                return "expects a frame length in seconds from " + CLI::detail::to_string(min) + " to " +
                       CLI::detail::to_string(max) + ", got '" + text + "'";
            return {};
        },
        "", "seconds");
}

// CLI11's own check, without a second FILE in the option's line of --help.
CLI::Validator ExistingFile() {
    // Works on a copy, so the validator object that CLI11 shares keeps its description.
    return CLI::Validator(CLI::ExistingFile).description("");
}

CLI::Validator StartText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The game decides what is a valid start; this only words the refusal.
            if (ferngrit::IsStartText(text)) return {};
            return "expects level:N (N from 1 to " + std::to_string(ferngrit::kLevelCount) +
                   "), sandbox or sandbox:continue, got '" + text + "'";
        },
        "", "start");
}

// Below the options in --help: what the run reads from outside, where it keeps things, how it ends.
std::string Footer() {
    // A raw string: line breaks and columns print as typed. The exit statuses repeat what main
    // returns and change together with it.
    return R"(Environment:
  FERNGRIT_<SETTING>  any setting by its name in upper case (FERNGRIT_DATA_DIR,
                      FERNGRIT_POLICY_URL); --set wins over it, it wins over the file
  XDG_CONFIG_HOME     settings.ini in $XDG_CONFIG_HOME/ferngrit (~/.config/ferngrit)
  XDG_DATA_HOME       saves and analytics in $XDG_DATA_HOME/ferngrit (~/.local/share/ferngrit)
  XDG_STATE_HOME      log and window state in $XDG_STATE_HOME/ferngrit (~/.local/state/ferngrit)

Files:
  settings.ini        the settings; every one with its default, when installed, in
                      /usr/share/doc/ferngrit/settings.ini
  ferngrit.db         the player record and the sandbox world (SQLite)
  ferngrit.log        the log, kept to a few rotated files (ferngrit.1.log, ...)
  window.ini          the window's size, place and full-screen state
  assets/             next to the program, else ../share/games/ferngrit/assets;
                      the asset_dir setting first when set

Exit status:
  0  the run ended normally (closed, quit, or its frames played)
  1  a scripted step failed, or the screenshot or state dump was not written
  2  a usage error: an unknown option, a bad value, a missing --settings or
     --script file, an unknown setting given to --set
  3  the game's assets were not found (the line names every place looked in)
)";
}

}  // namespace

std::string VersionLine() {
    return std::string("ferngrit ") + FERNGRIT_VERSION;
}

// The options hold references into `out`. On a usage error some fields may already be written, so
// rely on them only after nullopt.
std::optional<int> Parse(int argc, char** argv, CommandLine& out, std::ostream& print, std::ostream& errors) {
    CLI::App cli{"Ferngrit: a 2D block-world action game", "ferngrit"};
    cli.footer(Footer());
    // An ordinary flag, looked at only after a successful parse: "--version --frames 0" is still a
    // usage error.
    bool version = false;
    cli.add_flag("--version", version, "Print the version and stop");
    cli.add_flag("--headless", out.headless, "Run without a window, drawing offscreen");
    // Decimal runs before Range, which then sees plain digits. Range refuses 0, which main uses
    // for "no limit", and numbers too large for an int.
    cli.add_option("--frames", out.frames, "Stop after N frames (from 1)")
        ->type_name("N")
        ->transform(Decimal())
        ->check(CLI::Range(1, std::numeric_limits<int>::max()).description(""));
    cli.add_option("--dt", out.dt, "Headless frame length, 0.0001 to 1 (default 1/60)")
        ->type_name("SECONDS")
        ->check(Seconds(0.0001f, 1.0f));
    cli.add_option("--seed", out.seed, "Seed of the random generator (repeatable runs)")
        ->type_name("N")
        ->transform(Decimal());
    cli.add_option("--data-dir", out.dataDir, "One folder for saves, log, window state and settings.ini")
        ->type_name("DIR");
    // The match is exact: "en" is refused.
    cli.add_option("--lang", out.lang, "Language of the texts")
        ->type_name("LANG")
        ->check(CLI::IsMember({"EN", "CN"}));
    // A missing file stops the run here, before the engine starts; the contents are checked only
    // when main loads the script.
    cli.add_option("--script", out.script, "Play this JSON list of input steps")
        ->type_name("FILE")
        ->check(ExistingFile());
    // The 20 in this help text is typed in, while StartText takes its number from kLevelCount.
    cli.add_option("--start", out.start, "Start a game: level:N (1 to 20), sandbox, sandbox:continue")
        ->type_name("GAME")
        ->check(StartText());
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file")
        ->type_name("FILE");
    cli.add_option("--dump-state", out.dumpState, "Write the game's state at exit to this JSON file")
        ->type_name("FILE");
    cli.add_option("--settings", out.settingsFile,
                   "Settings file (default: $XDG_CONFIG_HOME/ferngrit/settings.ini)")
        ->type_name("FILE")
        ->check(ExistingFile());
    cli.add_flag("--demo", out.demo, "Show the platform demo scene instead of the game");
    // Kept as raw text, because the settings are not loaded yet; main splits each entry at its
    // first "=" and refuses unknown names.
    cli.add_option("--set", out.sets, "Override one setting (repeatable)")->type_name("NAME=VALUE");
    cli.add_flag("--no-draw", out.noDraw, "Headless without drawing; refuses --screenshot");
    // CLI11 reports help by throwing as well. Both help types derive from ParseError, so their
    // handlers must stand before the general one, or --help would end as a usage error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        print << cli.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        print << cli.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        errors << "ferngrit: " << e.what() << " (see --help)\n";
        return kUsageError;
    }
    if (version) {
        print << VersionLine() << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
