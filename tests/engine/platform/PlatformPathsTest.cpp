/*
 * Tests which folders the program uses for its files and how an older settings file is carried
 * over to the config folder. The folder test changes environment variables through Env, which
 * restores them when it goes out of scope. The migration tests give LocateSettingsFile two folders
 * under a directory of their own, then check the path it returns, the files on disk and the
 * captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SettingsFile.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class Env {
  public:
    // Runs even when a test ends early. An empty optional means the variable did not exist before,
    // so it is removed rather than set to an empty text.
    ~Env() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A null value removes the variable.
    void Put(const std::string& name, const char* value) {
        // Only the first change of a name saves its value; a later one would save what the test
        // itself had set.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(PlatformPaths, EachFolderFollowsItsXdgVariableThenHome) {
    struct Case {
        const char* variable;
        std::string (*dir)();
        const char* homeRelative;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", platform::DataDir, "/home/p/.local/share/ferngrit"},
        {"XDG_CONFIG_HOME", platform::ConfigDir, "/home/p/.config/ferngrit"},
        {"XDG_STATE_HOME", platform::StateDir, "/home/p/.local/state/ferngrit"},
    };
    Env env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // Set in each round, because the previous round ended by removing it.
        env.Put("HOME", "/home/p");
        env.Put(c.variable, "/xdg/here");
        // The variable changes between calls, so the folder functions must read the environment
        // each time; a remembered result would fail the next check.
        EXPECT_EQ(c.dir(), "/xdg/here/ferngrit");
        // The XDG specification tells programs to ignore relative paths, so this counts as unset.
        env.Put(c.variable, "not/absolute");
        EXPECT_EQ(c.dir(), c.homeRelative);
        env.Put(c.variable, nullptr);
        EXPECT_EQ(c.dir(), c.homeRelative);
        env.Put("HOME", nullptr);
        // With neither variable to go by, all three kinds share one folder under the working
        // directory.
        EXPECT_EQ(c.dir(), "./ferngrit-data");
    }
}

class SettingsMigration : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(FERNGRIT_TEST_TMP) / "settings-migration" / info->name();
        // Files from an earlier run would look like migrated ones. The config folder is
        // deliberately not created, so tests can see whether the call makes it.
        fs::remove_all(root);
        fs::create_directories(oldDir());
    }
    fs::path oldDir() const { return root / "data"; }
    fs::path configDir() const { return root / "config"; }
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is written out
        // before anything reads it.
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file reads as an empty text.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path root;
};

TEST_F(SettingsMigration, AnOldFileIsCopiedOnceAndThenTheNewOneIsRead) {
    Write(oldDir() / "settings.ini", "language = CN\n");
    {
        // Lives in its own block, so that the capture further down holds only what the second call
        // logs.
        log::Capture capture;
        const std::string path = LocateSettingsFile(configDir().string(), oldDir().string());
        EXPECT_EQ(fs::path(path), configDir() / "settings.ini");
        EXPECT_EQ(Settings::Load(path).GetString("language"), "CN");
        ASSERT_EQ(capture.Infos().size(), 1u);
        EXPECT_NE(capture.Infos()[0].find((configDir() / "settings.ini").string()), std::string::npos)
            << "the line says where settings now belong: " << capture.Infos()[0];
        // Nothing is lost: the old file stays as it was.
        EXPECT_EQ(Read(oldDir() / "settings.ini"), "language = CN\n");
        // No half-written copy may remain beside the finished file.
        EXPECT_FALSE(fs::exists(configDir() / "settings.ini.partial"));
    }
    // A change to the new file counts; the old one is not read again, and no line is repeated.
    Write(configDir() / "settings.ini", "language = EN\n");
    log::Capture capture;
    const std::string path = LocateSettingsFile(configDir().string(), oldDir().string());
    EXPECT_EQ(Settings::Load(path).GetString("language"), "EN");
    EXPECT_TRUE(capture.Infos().empty());
}

TEST_F(SettingsMigration, NoOldFileNothingHappens) {
    log::Capture capture;
    EXPECT_EQ(fs::path(LocateSettingsFile(configDir().string(), oldDir().string())),
              configDir() / "settings.ini");
    // Merely asking for the path must not create the folder.
    EXPECT_FALSE(fs::exists(configDir()));
    EXPECT_TRUE(capture.Infos().empty());
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(SettingsMigration, WhenTheNewPlaceCannotBeWrittenTheOldFileIsStillRead) {
    Write(oldDir() / "settings.ini", "language = CN\n");
    // The config folder's place is taken by a file, so nothing can be created there.
    Write(root / "blocked", "");
    // A path below a regular file cannot be created even by root, whereas permission bits would
    // not stop root.
    const fs::path config = root / "blocked" / "ferngrit";
    log::Capture capture;
    const std::string path = LocateSettingsFile(config.string(), oldDir().string());
    EXPECT_EQ(fs::path(path), oldDir() / "settings.ini");
    EXPECT_EQ(Settings::Load(path).GetString("language"), "CN");
    // The log still names the place that was wanted, although the old path is returned.
    EXPECT_TRUE(capture.HasInfo((config / "settings.ini").string()));
}

}  // namespace
}  // namespace fg
