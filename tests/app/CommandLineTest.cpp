// The app's command line: the version, and usage errors that end the run with exit code 2 and one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {
namespace {

// Gathers all that one Parse call yields: the exit code, the text of both streams and the filled
// command line. No code means that the program should go on and run.
struct Parsed {
    std::optional<int> code;
    std::string printed, errors;
    CommandLine cmd;
};

// The arguments are taken by value because argv needs writable characters that stay alive during
// Parse.
Parsed ParseArgs(std::vector<std::string> args) {
    // The program name has to go in before the pointers are taken, since an insertion moves the
    // strings.
    args.insert(args.begin(), "ferngrit");
    std::vector<char*> argv;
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
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.printed, VersionLine() + "\n");
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(r.printed.rfind("ferngrit ", 0), 0u);
    EXPECT_NE(r.printed.find('.'), std::string::npos) << "a version number: " << r.printed;
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(ParseArgs({"--help"}).code, 0);
}

TEST(CommandLine, GoodArgumentsRunTheGame) {
    std::string script = std::string(FERNGRIT_TEST_TMP) + "/cli_script.json";
    std::filesystem::create_directories(FERNGRIT_TEST_TMP);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Parse is given its path.
    std::ofstream(script) << "[]";
    Parsed r = ParseArgs({"--headless", "--frames", "120", "--dt", "0.02", "--seed", "9", "--lang", "CN",
                          "--start", "level:20", "--script", script, "--set", "window_width=800"});
    // An empty code is the success case here; the error text is shown if one turns up.
    EXPECT_EQ(r.code, std::nullopt) << r.errors;
    EXPECT_TRUE(r.errors.empty());
    EXPECT_EQ(r.cmd.frames, 120);
    EXPECT_FLOAT_EQ(r.cmd.dt, 0.02f);
    EXPECT_EQ(r.cmd.seed, 9u);
    EXPECT_EQ(r.cmd.start, "level:20");
    // Together with level:20 above, level:1 marks the ends of the accepted range; 0 and 21 are
    // refused in the next test.
    for (const char* start : {"level:1", "sandbox", "sandbox:continue"})
        EXPECT_EQ(ParseArgs({"--start", start}).code, std::nullopt) << start;
}

TEST(CommandLine, UsageErrorsExitTwoWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* names;  // the line names what was wrong
    };
    // Covers values out of range, text that is no number, non-finite numbers, unknown names,
    // absent files, an unknown option, an option lacking its value and a stray word.
    const Case cases[] = {
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--dt", "nan"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "5"}, "--dt"},
        {{"--seed", "-1"}, "--seed"},
        {{"--lang", "FR"}, "--lang"},
        {{"--start", "level:99"}, "--start"},
        {{"--start", "level:0"}, "--start"},
        {{"--start", "level:21"}, "--start"},
        {{"--start", "sandbox:old"}, "--start"},
        {{"--settings", "/no/such/settings.ini"}, "--settings"},
        {{"--script", "/no/such/script.json"}, "--script"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames"}, "--frames"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        // Adds the arguments of the current case to any failure message, as all cases share the
        // checks below.
        SCOPED_TRACE(shown);
        Parsed r = ParseArgs(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.printed.empty());
        // Stops here on empty output. Otherwise find would give npos and size() - 1 would wrap to
        // the same value, so the one-line check would pass with no message at all.
        ASSERT_FALSE(r.errors.empty());
        // The first line break must be the last character, which proves both a single line and its
        // ending.
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << "one line: " << r.errors;
        EXPECT_LT(r.errors.size(), 160u) << r.errors;
        EXPECT_NE(r.errors.find(c.names), std::string::npos) << r.errors;
    }
}

}  // namespace
}  // namespace app
