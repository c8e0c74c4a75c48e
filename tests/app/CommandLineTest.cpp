// The app's command line: the version, and usage errors that end the run with exit code 2 and one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

// Keeps the outcome of one Parse call. An empty code means the game should run, a set one is the
// exit code to end with; the two streams are kept apart so that a test can require one of them to
// stay empty.
struct Parsed {
    std::optional<int> code;
    std::string printed, errors;
    CommandLine cmd;
};

// Runs Parse on an argument list as main would get it. The list is taken by value because the
// program name is put in front of it.
Parsed ParseArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "ferngrit");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so the insert above has to come first: it moves
    // the strings. No closing null pointer is added, so argc alone marks the end.
    for (auto& a : args) argv.push_back(a.data());
    Parsed r;
    std::ostringstream print, errors;
    r.code = Parse(static_cast<int>(argv.size()), argv.data(), r.cmd, print, errors);
    r.printed = print.str();
    r.errors = errors.str();
    return r;
}

TEST(CommandLine, VersionPrintsOneLineWithTheBuildVersion) {
    Parsed r = ParseArgs({"--version"});
    // An empty optional never equals 0, so this also proves that a code was given at all.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.printed, VersionLine() + "\n");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(r.printed.rfind("ferngrit ", 0), 0u);
    EXPECT_NE(r.printed.find('.'), std::string::npos) << "a version number: " << r.printed;
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(ParseArgs({"--help"}).code, 0);
}

TEST(CommandLine, GoodArgumentsRunTheGame) {
    std::string script = std::string(FERNGRIT_TEST_TMP) + "/cli_script.json";
    std::filesystem::create_directories(FERNGRIT_TEST_TMP);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Parse looks for it.
    std::ofstream(script) << "[]";
    Parsed r = ParseArgs({"--headless", "--frames", "120", "--dt", "0.02", "--seed", "9", "--lang", "CN",
                          "--start", "level:20", "--script", script, "--set", "window_width=800"});
    EXPECT_EQ(r.code, std::nullopt) << r.errors;
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.cmd.frames, 120);
    EXPECT_FLOAT_EQ(r.cmd.dt, 0.02f);
    EXPECT_EQ(r.cmd.seed, 9u);
    EXPECT_EQ(r.cmd.start, "level:20");
    for (const char* start : {"level:1", "sandbox", "sandbox:continue"})
        EXPECT_EQ(ParseArgs({"--start", start}).code, std::nullopt) << start;
    // Leading zeros are decimal, not octal.
    Parsed zeros = ParseArgs({"--frames", "010", "--seed", "007"});
    // Read as octal, "010" would give 8 frames. "007" is 7 either way, so only the frame count
    // tells the two readings apart.
    EXPECT_EQ(zeros.code, std::nullopt) << zeros.errors;
    EXPECT_EQ(zeros.cmd.frames, 10);
    EXPECT_EQ(zeros.cmd.seed, 7u);
}

TEST(CommandLine, UsageErrorsExitTwoWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* names;  // the line names what was wrong
    };
    // Several cases sit right at a limit: level:0 and level:21 lie just outside the levels 1 and
    // 20 accepted above, and 99999999999 does not fit a 32-bit int. The test folder given as a
    // script exists, so existence alone must not be enough.
    const Case cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "5"}, "--dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--frames", "99999999999"}, "--frames"},
        {{"--lang", "FR"}, "--lang"},
        {{"--start", "level:99"}, "--start"},
        {{"--start", "level:0"}, "--start"},
        {{"--start", "level:21"}, "--start"},
        {{"--start", "sandbox:old"}, "--start"},
        {{"--settings", "/no/such/settings.ini"}, "--settings"},
        {{"--script", "/no/such/script.json"}, "--script"},
        {{"--script", FERNGRIT_TEST_TMP}, "--script"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames"}, "--frames"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        Parsed r = ParseArgs(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.printed.empty());
        // This has to stop the case: on an empty string both find and size() - 1 give npos, and
        // the one-line check below would pass.
        ASSERT_FALSE(r.errors.empty());
        // The first newline must also be the last character, as in "bad\n", where both sides are
        // 3.
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
        EXPECT_LT(r.errors.size(), 160u) << r.errors;
        EXPECT_NE(r.errors.find(c.names), std::string::npos) << r.errors;
    }
}

// Option name -> the word for its value ("" for a flag), from --help's option lines.
std::map<std::string, std::string> HelpOptions() {
    Parsed r = ParseArgs({"--help"});
    std::map<std::string, std::string> out;
    std::istringstream lines(r.printed);
    std::string line;
    // Group 1 is the long name, group 2 the value word. A ":..." suffix and a trailing "..." are
    // matched outside the groups and so dropped: "  --frames N  " gives "--frames" and "N".
    const std::regex option(R"(^  (?:-h,)?(--[a-z-]+)(?: ([A-Z=]+)(?::\S*)?)?(?: \.\.\.)?\s)");
    while (std::getline(lines, line)) {
        std::smatch m;
        // For a flag, group 2 takes no part in the match and converts to an empty string.
        if (std::regex_search(line, m, option)) out[m[1]] = m[2];
    }
    return out;
}

// The same from the manual page's OPTIONS section: ".B \-\-headless", ".BI \-\-frames " N"".
std::map<std::string, std::string> ManPageOptions() {
    std::ifstream in(FERNGRIT_MAN_PAGE);
    EXPECT_TRUE(in) << FERNGRIT_MAN_PAGE;
    std::map<std::string, std::string> out;
    std::string line, previous;
    bool inOptions = false;
    // Hyphens are written "\-" in the page source, so group 1 still carries the backslashes. The
    // pattern must reach the end of the line, with the value in quotes or bare.
    const std::regex option(R"(^\.BI? (?:\\-h, )?((?:\\-\\-)[a-z\\-]+)(?: \"? ?([A-Z=]+)\"?)?$)");
    while (std::getline(in, line)) {
        // Each heading sets the flag anew, so the next section's heading ends the options.
        if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
        std::smatch m;
        // Only a line straight after ".TP" opens an entry; an option set in bold inside a
        // description is passed over.
        if (inOptions && previous == ".TP" && std::regex_search(line, m, option)) {
            // Turns "\-\-frames" into "--frames", so that the keys compare equal to those from
            // --help.
            std::string name = std::regex_replace(m[1].str(), std::regex(R"(\\-)"), "-");
            out[name] = m[2];
        }
        previous = line;
    }
    return out;
}

TEST(CommandLine, TheManualPageListsExactlyTheOptionsOfHelp) {
    const auto help = HelpOptions();
    const auto man = ManPageOptions();
    // Without this, two patterns that match nothing would give two equal empty maps and the
    // comparison would pass.
    ASSERT_GT(help.size(), 10u) << "the option lines of --help were not found";
    EXPECT_TRUE(help.contains("--help") && help.contains("--frames") && help.at("--frames") == "N");
    EXPECT_EQ(man, help) << "packaging/ferngrit.6 and --help disagree on the options or their values";
}

TEST(CommandLine, HelpNamesTheEnvironmentTheFilesAndTheExitCodes) {
    const std::string help = ParseArgs({"--help"}).printed;
    for (const char* part : {"Environment:", "FERNGRIT_", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_STATE_HOME", "Files:", "settings.ini", "ferngrit.db", "ferngrit.log",
                             "Exit status:", "  2  ", "  3  ", "$XDG_CONFIG_HOME/ferngrit/settings.ini"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    EXPECT_EQ(help.find("TEXT"), std::string::npos) << "every value has a proper name:\n" << help;
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 100u) << line;
}

}  // namespace
}  // namespace app
