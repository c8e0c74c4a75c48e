/*
 * Tests how Settings picks and reads a value for each entry of its table. A value can come from
 * the table's default, shipped defaults, a file's text, the environment or a direct Set, and the
 * tests check that this ranking holds whatever order the sources are read in. Bad values are
 * judged when a getter reads them, not when they are stored, so most tests fill a Settings object,
 * read it and then look at the errors that log::Capture gathered. The fixture keeps the process
 * environment apart from the tests, which share it through setenv. The last tests compare the
 * settings.ini at the repository root with the table.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "engine/platform/Log.h"

namespace fg {
namespace {

// Clears every FERNGRIT_* variable of the table for the test and puts the caller's back afterwards.
class SettingsTest : public ::testing::Test {
  protected:
    // A variable that is not set gets no entry in saved_, so TearDown leaves it unset. One that is
    // set but empty gets an entry with an empty value and comes back as such.
    void SetUp() override {
        for (const SettingInfo& s : Settings::Table()) {
            const std::string env = Settings::EnvName(s.name);
            // The value has to be copied into the map before unsetenv, because the pointer from
            // getenv may not outlive a change to the environment.
            if (const char* v = std::getenv(env.c_str())) saved_[env] = v;
            unsetenv(env.c_str());
        }
        log::SetConsole(false);
    }
    // Clears the whole table first and restores second. Restoring alone would leave behind
    // variables that a test set and the caller never had, and they would leak into the next test.
    void TearDown() override {
        log::SetConsole(true);
        for (const SettingInfo& s : Settings::Table()) unsetenv(Settings::EnvName(s.name).c_str());
        for (const auto& [env, value] : saved_) setenv(env.c_str(), value.c_str(), 1);
    }

  private:
    // Variable name to the value it had before the test, holding only those that were set.
    std::map<std::string, std::string> saved_;
};

// parent_path drops the last path component, so this relies on FERNGRIT_ASSET_DIR having no
// trailing slash: "x/assets" gives "x", while "x/assets/" would give "x/assets".
std::filesystem::path RepoRoot() {
    // The asset folder sits at the root (__FILE__ is relative when ccache rewrites paths).
    return std::filesystem::path(FERNGRIT_ASSET_DIR).parent_path();
}

// The numeric and boolean getters are called for their side effect: a default that does not parse
// as its type is logged on reading, and the empty capture afterwards is the real check. Their
// results are dropped in the loop.
TEST_F(SettingsTest, DefaultsParseAsTheirTypes) {
    log::Capture capture;
    Settings settings;
    std::set<std::string_view> names;
    for (const SettingInfo& s : Settings::Table()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate entry in the table shows up.
        EXPECT_TRUE(names.insert(s.name).second) << "twice: " << s.name;
        // The same name shape is built into the pattern that DocumentedFileMatchesTheTable uses to
        // find settings in settings.ini, so a name outside it would not be recognised there
        // either.
        EXPECT_TRUE(std::regex_match(std::string(s.name), std::regex("[a-z][a-z0-9_]*"))) << s.name;
        EXPECT_FALSE(s.description.empty()) << s.name;
        switch (s.type) {
            case SettingType::String:
                EXPECT_EQ(settings.GetString(s.name), s.defaultValue);
                break;
            case SettingType::Int:
                settings.GetInt(s.name);
                break;
            case SettingType::Float:
                settings.GetFloat(s.name);
                break;
            case SettingType::Bool:
                settings.GetBool(s.name);
                break;
        }
    }
    // The streamed part runs only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    EXPECT_EQ(settings.GetString("language"), "EN");
    EXPECT_EQ(settings.GetInt("window_width"), 1280);
    EXPECT_FLOAT_EQ(settings.GetFloat("gravity_3d"), -9.81f);
    EXPECT_FLOAT_EQ(settings.GetFloat("physics_step"), 0.02f);
    EXPECT_FALSE(settings.GetBool("developer_keys"));  // a player's build has no cheat keys
    EXPECT_FALSE(settings.GetBool("fullscreen"));
    EXPECT_EQ(settings.GetString("policy_url"), "");
}

// Walks window_width up the layers, 1280 to 800 to 1024 to 640, and then feeds a second object
// from the top layer down.
TEST_F(SettingsTest, CommandLineOverEnvironmentOverFileOverDefault) {
    Settings settings;
    EXPECT_EQ(settings.GetInt("window_width"), 1280);

    settings.ReadText("window_width = 800\npolicy_url = https://file.example\n", "test.ini");
    EXPECT_EQ(settings.GetInt("window_width"), 800);

    // The variable has to exist before ReadEnvironment is called. It stays set for the rest of the
    // test, so the second object below meets 1024 as well.
    setenv("FERNGRIT_WINDOW_WIDTH", "1024", 1);
    setenv("FERNGRIT_POLICY_URL", "", 1);  // set but empty is a value: no request
    settings.ReadEnvironment();
    EXPECT_EQ(settings.GetInt("window_width"), 1024);
    EXPECT_EQ(settings.GetString("policy_url"), "");

    EXPECT_TRUE(settings.Set("window_width", "640"));
    EXPECT_EQ(settings.GetInt("window_width"), 640);

    // The order of reading does not change who wins.
    Settings reversed;
    EXPECT_TRUE(reversed.Set("window_width", "640"));
    reversed.ReadEnvironment();
    // window_height appears in no higher layer here, so reading 600 proves that the text was taken
    // in, even though its window_width of 800 lost to 640.
    reversed.ReadText("window_width = 800\nwindow_height = 600\n", "test.ini");
    EXPECT_EQ(reversed.GetInt("window_width"), 640);
    EXPECT_EQ(reversed.GetInt("window_height"), 600);
}

TEST_F(SettingsTest, ShippedDefaultsLieUnderEveryOtherLayer) {
    Settings settings;
    settings.ReadShippedDefaults("cipher_key = 111\nwindow_width = 900\npolicy_url = https://shipped\n",
                                 "settings-defaults.ini");
    // A shipped value stands in for the table's default, so window_width reads 900 and not 1280,
    // yet Overridden stays false for it.
    EXPECT_EQ(settings.GetString("cipher_key"), "111");
    EXPECT_EQ(settings.GetInt("window_width"), 900);
    EXPECT_FALSE(settings.Overridden("window_width")) << "a shipped value is no player's choice";
    settings.ReadText("window_width = 800\n", "test.ini");
    setenv("FERNGRIT_POLICY_URL", "https://env", 1);
    settings.ReadEnvironment();
    EXPECT_TRUE(settings.Set("cipher_key", "222"));
    // Read last, the shipped file still loses to all three.
    settings.ReadShippedDefaults("window_width = 700\npolicy_url = https://late\ncipher_key = 333\n", "late");
    // Each of the three settings is held by a different layer: window_width by the file text,
    // policy_url by the environment and cipher_key by Set.
    EXPECT_EQ(settings.GetInt("window_width"), 800);
    EXPECT_EQ(settings.GetString("policy_url"), "https://env");
    EXPECT_EQ(settings.GetString("cipher_key"), "222");
    unsetenv("FERNGRIT_POLICY_URL");
}

TEST_F(SettingsTest, EveryNameHasItsEnvironmentVariable) {
    EXPECT_EQ(Settings::EnvName("policy_url"), "FERNGRIT_POLICY_URL");
    EXPECT_EQ(Settings::EnvName("data_dir"), "FERNGRIT_DATA_DIR");
    EXPECT_EQ(Settings::EnvName("ad_interstitial_close_seconds"), "FERNGRIT_AD_INTERSTITIAL_CLOSE_SECONDS");

    // A value of the right type for every setting, set through its variable: 7, or the nearest bound of
    // a range that excludes 7.
    auto number = [](const SettingInfo& s) {
        // Range is empty for a setting without bounds, which then gets plain 7. With bounds of 10
        // to 20, say, the result would be 10, so the value is accepted and no error is logged.
        auto range = Settings::Range(s.name);
        return range ? std::clamp(7.0, range->first, range->second) : 7.0;
    };
    for (const SettingInfo& s : Settings::Table()) {
        // The stream writes 7.0 as "7", a form that whole-number settings can parse as well as
        // fractional ones. The text value has to be one that language accepts too, since that
        // setting refuses unknown codes such as "FR".
        std::string value = s.type == SettingType::Bool     ? "no"
                            : s.type == SettingType::String ? "CN"
                                                            : (std::ostringstream() << number(s)).str();
        setenv(Settings::EnvName(s.name).c_str(), value.c_str(), 1);
    }
    log::Capture capture;
    // Load reads the environment itself, so all the variables must be in place before this call.
    Settings settings = Settings::Load("");
    for (const SettingInfo& s : Settings::Table()) {
        switch (s.type) {
            case SettingType::String:
                EXPECT_EQ(settings.GetString(s.name), "CN") << s.name;
                break;
            case SettingType::Int:
                // number is worked out again from the same entry, so a clamped setting is compared
                // with its bound and not with 7.
                EXPECT_EQ(settings.GetInt(s.name), static_cast<int>(number(s))) << s.name;
                break;
            case SettingType::Float:
                EXPECT_FLOAT_EQ(settings.GetFloat(s.name), static_cast<float>(number(s))) << s.name;
                break;
            case SettingType::Bool:
                EXPECT_FALSE(settings.GetBool(s.name)) << s.name;
                break;
        }
    }
    EXPECT_TRUE(capture.Errors().empty());
}

// Every number has bounds; values no player means (a volume of 1e30, a window of 16384 pixels, a
// negative item limit) are reported and the default used.
TEST_F(SettingsTest, EveryNumberHasARangeAndHostileValuesGiveTheDefault) {
    for (const SettingInfo& s : Settings::Table()) {
        const bool number = s.type == SettingType::Int || s.type == SettingType::Float;
        // Holds in both directions: an Int or Float without a range fails, and so does a String or
        // Bool that has one.
        EXPECT_EQ(Settings::Range(s.name).has_value(), number) << s.name;
    }
    struct Case {
        const char* name;
        const char* value;
        double expected;
    };
    // expected is the table's default for a refused value and the value itself for an accepted
    // one. Changing a default or a range in the table means changing the matching rows here.
    const Case cases[] = {
        {"master_volume", "1e30", 1},
        {"master_volume", "-5", 1},
        {"music_volume", "2", 0.5},
        {"max_dropped_items", "-1", 0},
        {"max_dropped_items", "2147483647", 0},
        {"window_width", "16384", 1280},
        {"window_height", "16384", 720},
        {"policy_total_timeout", "600", 4},
        {"master_volume", "0.25", 0.25},
        {"max_dropped_items", "40", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        log::Capture capture;
        Settings settings;
        settings.Set(c.name, c.value);
        // GetFloat serves the whole-number settings as well, so one getter covers every row.
        EXPECT_FLOAT_EQ(settings.GetFloat(c.name), static_cast<float>(c.expected));
        // A second read of the same bad value must stay silent; if it logged again, the count
        // below would be 2.
        settings.GetFloat(c.name);
        // Whether an error is due follows from the row: "0.25" reads back as 0.25, so none, while
        // "1e30" reads back as 1, so exactly one. A refused value that equals the default could
        // not be told apart this way.
        EXPECT_EQ(capture.Errors().size(), c.expected == std::stod(c.value) ? 0u : 1u);
    }
}

// Covers surrounding spaces, a leading plus sign, exponents, any letter case for booleans, and
// language codes raised to upper case. A path keeps its spaces, '#' and letter case as given.
TEST_F(SettingsTest, ValuesParseLeniently) {
    struct Case {
        const char* name;
        const char* value;
        std::string expected;  // through the getter of the setting's type, as text
    };
    const Case cases[] = {
        {"window_width", " 800 ", "800"},
        {"window_width", "+800", "800"},
        {"max_steps_per_frame", "+12", "12"},
        {"gravity_3d", "-9.8", "-9.8"},
        {"physics_step", "1e-2", "0.01"},
        {"ad_fill_rate", "1", "1"},
        {"fullscreen", "TRUE", "1"},
        {"fullscreen", "yes", "1"},
        {"fullscreen", "On", "1"},
        {"developer_keys", "0", "0"},
        {"developer_keys", "off", "0"},
        {"language", "cn", "CN"},
        {"language", "EN", "EN"},
        {"font_path", "/a b/#c.ttc", "/a b/#c.ttc"},
    };
    log::Capture capture;
    for (const Case& c : cases) {
        Settings settings;
        settings.Set(c.name, c.value);
        std::ostringstream got;
        // The type from the table picks the getter, since reading through the wrong one would log
        // an error. Find is dereferenced directly, so each row must name a setting that exists.
        switch (Settings::Find(c.name)->type) {
            case SettingType::String:
                got << settings.GetString(c.name);
                break;
            case SettingType::Int:
                got << settings.GetInt(c.name);
                break;
            case SettingType::Float:
                got << settings.GetFloat(c.name);
                break;
            case SettingType::Bool:
                // Without boolalpha the stream writes a bool as 1 or 0, which is why the rows
                // expect "1" for "yes" and "0" for "off".
                got << settings.GetBool(c.name);
                break;
        }
        EXPECT_EQ(got.str(), c.expected) << c.name << " = '" << c.value << "'";
    }
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(SettingsTest, BadValueLogsOnceAndUsesTheDefault) {
    struct Case {
        const char* name;
        const char* value;
    };
    // Some rows fail to parse, such as "12abc" or "1,0"; 99999999999 does not fit a 32-bit int;
    // the rest parse but fall outside the range. For gravity_3d only the sign is wrong: 9.81 is
    // refused where -9.81 is the default.
    const Case cases[] = {
        {"window_width", "12abc"},
        {"window_width", ""},
        {"window_width", "1.5"},
        {"window_width", "99999999999"},
        {"target_fps", "sixty"},
        {"physics_step", "fast"},
        {"physics_step", "nan"},
        {"gravity_3d", "-inf"},
        {"ad_fill_rate", "1,0"},
        {"fullscreen", "maybe"},
        {"fullscreen", "2"},
        {"language", "FR"},
        // Numbers outside a sensible range: physics would stop, a timeout overflow, a step count go negative.
        {"physics_step", "1e30"},
        {"physics_step", "0"},
        {"policy_total_timeout", "1e30"},
        {"max_steps_per_frame", "-1"},
        {"window_width", "0"},
        {"ad_fill_rate", "1.5"},
        {"gravity_3d", "9.81"},
    };
    for (const Case& c : cases) {
        Settings settings;
        Settings defaults;
        settings.Set(c.name, c.value);
        // Created after Set, so it sees only what the reads log. This pins the report to the
        // getter and not to the moment the value is stored.
        log::Capture capture;
        for (int read = 0; read < 3; ++read) {
            switch (Settings::Find(c.name)->type) {
                case SettingType::String:
                    EXPECT_EQ(settings.GetString(c.name), defaults.GetString(c.name));
                    break;
                case SettingType::Int:
                    EXPECT_EQ(settings.GetInt(c.name), defaults.GetInt(c.name));
                    break;
                case SettingType::Float:
                    EXPECT_EQ(settings.GetFloat(c.name), defaults.GetFloat(c.name));
                    break;
                case SettingType::Bool:
                    EXPECT_EQ(settings.GetBool(c.name), defaults.GetBool(c.name));
                    break;
            }
        }
        // One error for three reads means that the first one reports and the other two keep quiet.
        // The defaults object is read inside the same capture and must add nothing.
        EXPECT_EQ(capture.Errors().size(), 1u) << c.name << " = '" << c.value << "'";
        EXPECT_TRUE(capture.HasError(c.name)) << c.name;
    }
}

// An unknown name or a getter of the wrong type logs an error and yields an empty or zero value,
// so a caller's mistake does not stop the program.
TEST_F(SettingsTest, MisuseIsLoggedNotFatal) {
    Settings settings;
    log::Capture capture;
    EXPECT_FALSE(settings.Set("window_widht", "1"));
    EXPECT_TRUE(capture.HasError("window_widht"));
    EXPECT_EQ(settings.GetString("no_such_setting"), "");
    EXPECT_EQ(settings.GetInt("language"), 0);  // a text setting read as a number
    EXPECT_FALSE(settings.GetBool("window_width"));
    // One error each from the misspelt Set, the unknown name, the text read as a number and the
    // number read as a boolean.
    EXPECT_EQ(capture.Errors().size(), 4u);
    // Whole numbers may be read as numbers.
    EXPECT_FLOAT_EQ(settings.GetFloat("window_width"), 1280.0f);
    EXPECT_EQ(capture.Errors().size(), 4u);
}

TEST_F(SettingsTest, FileFormat) {
    // The text opens with a UTF-8 byte order mark, and the first line must still count as a
    // comment; otherwise its '=' would make it an unknown setting and raise the error count. Some
    // lines end in "\r\n", and the carriage return must not end up in the value.
    const std::string text =
        "\xEF\xBB\xBF# comment = not a setting\r\n"
        "\n"
        "   # indented comment\n"
        "window_width=800\r\n"
        "  window_height   =   600  \n"
        "policy_url = https://host.example/path#frag\n"
        "asset_dir =\n"
        "this line has no equals sign\n"
        "windowwidth = 3\n"
        "language = CN\n"
        "language = EN\n";
    log::Capture capture;
    Settings settings;
    settings.ReadText(text, "my.ini");
    EXPECT_EQ(settings.GetInt("window_width"), 800);
    EXPECT_EQ(settings.GetInt("window_height"), 600);
    // A '#' starts a comment only at the beginning of a line; inside a value it is kept.
    EXPECT_EQ(settings.GetString("policy_url"), "https://host.example/path#frag");
    EXPECT_EQ(settings.GetString("asset_dir"), "");
    EXPECT_EQ(settings.GetString("language"), "EN");  // the later line wins
    // Only the line without '=' and the unknown name are errors. An empty value and a repeated
    // setting are both accepted quietly.
    ASSERT_EQ(capture.Errors().size(), 2u);
    // The number after the file name counts from 1 and includes blank and comment lines.
    EXPECT_TRUE(capture.HasError("my.ini:8"));
    EXPECT_TRUE(capture.HasError("my.ini:9: unknown setting 'windowwidth'"));
}

TEST_F(SettingsTest, ReadsFilesAndReportsUnreadableOnes) {
    const auto dir = std::filesystem::path(FERNGRIT_TEST_TMP) / "settings";
    std::filesystem::create_directories(dir);
    const auto file = dir / "game.ini";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadFile opens it.
    std::ofstream(file) << "target_fps = 30\n";

    log::Capture capture;
    Settings read;
    EXPECT_TRUE(read.ReadFile(file.string()));
    EXPECT_EQ(read.GetInt("target_fps"), 30);
    EXPECT_EQ(Settings::Load(file.string()).GetInt("target_fps"), 30);
    EXPECT_TRUE(capture.Errors().empty());

    // Load skips a missing file quietly; asking for it by name is an error.
    EXPECT_EQ(Settings::Load((dir / "missing.ini").string()).GetInt("target_fps"), 60);
    EXPECT_TRUE(capture.Errors().empty());
    Settings missing;
    EXPECT_FALSE(missing.ReadFile((dir / "missing.ini").string()));
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// settings.ini is the table's documented file, word for word: each setting under its heading, with its
// range in its own entry.
TEST_F(SettingsTest, SettingsFileIsGeneratedFromTheTable) {
    // Opened in binary so that the comparison is byte for byte, with no newline translation on any
    // platform.
    std::ifstream in(RepoRoot() / "settings.ini", std::ios::binary);
    ASSERT_TRUE(in) << (RepoRoot() / "settings.ini");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string expected = Settings::DocumentedFile();
    // On a mismatch the expected text goes to the test's temporary folder and the file in the
    // repository is left alone. The failure is not fatal, so the checks on the generated text
    // below still run.
    if (text.str() != expected) {
        std::filesystem::create_directories(FERNGRIT_TEST_TMP);
        std::ofstream(std::filesystem::path(FERNGRIT_TEST_TMP) / "settings.ini", std::ios::binary)
            << expected;
        ADD_FAILURE() << "settings.ini differs from the table; the generated file is in " << FERNGRIT_TEST_TMP
                      << "/settings.ini";
    }
    for (const SettingInfo& s : Settings::Table()) {
        if (!s.ranged) continue;
        // The range sits in the setting's own entry, right above its line.
        std::string line = "# " + std::string(s.name) + " =";
        // The leading newline ties the match to the start of a line, so the same words in the
        // middle of a description do not count.
        size_t at = expected.find("\n" + line);
        ASSERT_NE(at, std::string::npos) << s.name;
        // Entries are separated by blank lines, so the nearest "\n\n" before the setting's line
        // marks where its entry begins. Searching only from there to the line keeps a neighbour's
        // range from passing as this one's.
        size_t entry = expected.rfind("\n\n", at);
        EXPECT_NE(expected.substr(entry, at - entry).find("Range: "), std::string::npos) << s.name;
    }
    // The last heading is given without a newline, so it also matches when more text follows on
    // that line.
    for (const char* heading : {"# Player\n", "# Display and sound\n", "# Developer"})
        EXPECT_NE(expected.find(heading), std::string::npos) << heading;
}

// settings.ini documents exactly the table, in its order, with its defaults, everything commented out.
TEST_F(SettingsTest, DocumentedFileMatchesTheTable) {
    std::ifstream in(RepoRoot() / "settings.ini");
    ASSERT_TRUE(in) << (RepoRoot() / "settings.ini");
    // Matches a whole line such as "# window_width = 1280", giving the name and the value, which
    // may be empty. A sentence with several words before its '=' does not match, but a description
    // line of the form "# word = text" would be counted as a setting.
    const std::regex assignment(R"(#\s*([a-z][a-z0-9_]*)\s*=\s*(.*))");
    std::vector<std::pair<std::string, std::string>> documented;
    std::string uncommented;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::smatch m;
        if (std::regex_match(line, m, assignment)) {
            documented.emplace_back(m[1], m[2]);
            // Rebuilds the assignment without its '#', so that the documented defaults can be read
            // as a real file further down.
            uncommented += std::string(m[1]) + " = " + std::string(m[2]) + "\n";
        } else {
            EXPECT_TRUE(line.empty() || line[0] == '#')
                << "settings.ini:" << lineNumber << " is not commented out";
        }
    }
    const auto table = Settings::Table();
    // Fatal on purpose: the loop below indexes documented by the table's size and would run past
    // its end if entries were lacking.
    ASSERT_EQ(documented.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(documented[i].first, table[i].name) << "entry " << i;
        EXPECT_EQ(documented[i].second, table[i].defaultValue) << table[i].name;
    }

    // Taken in, the documented lines change nothing.
    log::Capture capture;
    Settings settings;
    // If a documented default differed from the table or could not be read, it would show below as
    // a changed value or a logged error. GetString is used for every type there, comparing the
    // settings as text.
    settings.ReadText(uncommented, "settings.ini");
    Settings defaults;
    for (const SettingInfo& s : table)
        EXPECT_EQ(settings.GetString(s.name), defaults.GetString(s.name)) << s.name;
    EXPECT_TRUE(capture.Errors().empty());
}

}  // namespace
}  // namespace fg
