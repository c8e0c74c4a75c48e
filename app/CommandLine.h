#pragma once
// The game's command line.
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

// Parses argv; on --help or an error prints and returns the exit code to use.
std::optional<int> Parse(int argc, char** argv, CommandLine& out);

}  // namespace app
