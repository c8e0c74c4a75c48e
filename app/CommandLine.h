#pragma once
// The game's command line.
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames
    float dt = 1.0f / 60.0f;    // headless frame length, seconds
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string lang;  // EN | CN
    std::string script;
    std::string start;  // level:N | sandbox | sandbox:continue
    std::string screenshot;
    std::string dumpState;
    std::string settingsFile;
    std::vector<std::string> sets;  // name=value
    bool demo = false;              // the platform demo scene in place of the game
    bool noDraw = false;            // headless without drawing: no picture, so no screenshots
};

// "ferngrit <version>", the version of the build.
std::string VersionLine();

// Parses argv. --help and --version print to `print` and give exit code 0; a usage error prints one line
// to `errors` and gives exit code 2; otherwise nothing is printed and the game runs (nullopt).
std::optional<int> Parse(int argc, char** argv, CommandLine& out, std::ostream& print = std::cout,
                         std::ostream& errors = std::cerr);

}  // namespace app
