#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/platform/FromChars.h"
#include "game/shell/Game.h"

#ifndef FERNGRIT_VERSION
#define FERNGRIT_VERSION "unknown"
#endif

namespace app {
namespace {

constexpr int kUsageError = 2;

// A whole number that fills the text, or nothing.
template <typename Number>
std::optional<Number> Whole(const std::string& text) {
    Number value{};
    auto [end, ec] = fg::FromChars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> Real(const std::string& text) {
    float value = 0;
    auto [end, ec] = fg::FromChars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The raw texts of options that are checked after parsing, so each mistake gets one plain line.
struct Raw {
    std::string frames, dt, seed;
};

// Each check reads the parsed options and returns the problem, or an empty text.
using Check = std::function<std::string(const Raw&, CommandLine&)>;

std::vector<Check> Checks() {
    return {
        [](const Raw& raw, CommandLine& out) -> std::string {
            if (raw.frames.empty()) return {};
            auto n = Whole<int>(raw.frames);
            if (!n || *n < 1)
                return "--frames expects a whole number of frames from 1, got '" + raw.frames + "'";
            out.frames = *n;
            return {};
        },
        [](const Raw& raw, CommandLine& out) -> std::string {
            if (raw.dt.empty()) return {};
            auto dt = Real(raw.dt);
            if (!dt || *dt < 0.0001f || *dt > 1.0f)
                return "--dt expects a frame length in seconds from 0.0001 to 1, got '" + raw.dt + "'";
            out.dt = *dt;
            return {};
        },
        [](const Raw& raw, CommandLine& out) -> std::string {
            if (raw.seed.empty()) return {};
            auto seed = Whole<uint64_t>(raw.seed);
            if (!seed) return "--seed expects a whole number from 0, got '" + raw.seed + "'";
            out.seed = *seed;
            return {};
        },
        [](const Raw&, CommandLine& out) -> std::string {
            if (out.lang.empty() || out.lang == "EN" || out.lang == "CN") return {};
            return "--lang expects EN or CN, got '" + out.lang + "'";
        },
        [](const Raw&, CommandLine& out) -> std::string {
            if (out.script.empty() || IsFile(out.script)) return {};
            return "--script: no such file '" + out.script + "'";
        },
        [](const Raw&, CommandLine& out) -> std::string {
            if (out.settingsFile.empty() || IsFile(out.settingsFile)) return {};
            return "--settings: no such file '" + out.settingsFile + "'";
        },
        [](const Raw&, CommandLine& out) -> std::string {
            if (out.start.empty() || ferngrit::IsStartText(out.start)) return {};
            return "--start expects level:N (N from 1 to " + std::to_string(ferngrit::kLevelCount) +
                   "), sandbox or sandbox:continue, got '" + out.start + "'";
        },
    };
}

}  // namespace

std::string VersionLine() {
    return std::string("ferngrit ") + FERNGRIT_VERSION;
}

std::optional<int> Parse(int argc, char** argv, CommandLine& out, std::ostream& print, std::ostream& errors) {
    CLI::App cli{"Ferngrit: a 2D block-world action game"};
    Raw raw;
    bool version = false;
    cli.add_flag("--version", version, "Print the version and stop");
    cli.add_flag("--headless", out.headless, "Run without a window, drawing offscreen");
    cli.add_option("--frames", raw.frames, "Stop after N frames (from 1)");
    cli.add_option("--dt", raw.dt, "Frame length in seconds for headless runs, 0.0001 to 1 (default 1/60)");
    cli.add_option("--seed", raw.seed, "Seed of the random generator");
    cli.add_option("--data-dir", out.dataDir, "Folder for saves, logs and analytics (default: XDG data dir)");
    cli.add_option("--lang", out.lang, "Language of the texts: EN or CN");
    cli.add_option("--script", out.script, "JSON file of input steps to play");
    cli.add_option("--start", out.start,
                   "Start a game after loading: level:N (1 to 20), sandbox or sandbox:continue");
    cli.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--dump-state", out.dumpState, "Write the game's state at exit to this JSON file");
    cli.add_option("--settings", out.settingsFile, "Settings file (default: settings.ini in the data dir)");
    cli.add_flag("--demo", out.demo, "Show the platform demo scene in place of the game");
    cli.add_option("--set", out.sets, "Override a setting: --set name=value (repeatable)");
    cli.add_flag("--no-draw", out.noDraw, "With --headless: run without drawing (tests, soaks, automation)");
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
    for (const Check& check : Checks()) {
        std::string problem = check(raw, out);
        if (!problem.empty()) {
            errors << "ferngrit: " << problem << "\n";
            return kUsageError;
        }
    }
    return std::nullopt;
}

}  // namespace app
