/*
 * Checks how one asset folder is picked from several candidates and how files are then read from a
 * folder. The AssetRoot tests build small installed trees on disk, hand the list from
 * AssetRootCandidates to FindAssetRoot, and compare both the folder found and the errors logged on
 * the way. The RwFileSource tests check that listing follows the index file, while reading goes by
 * path and stays inside the root. Tests that touch the disk get their folder from TestDir, which
 * empties it, so it has to be called before anything is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetRoot.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/RwFileSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test (tests may run at the same time).
fs::path TestDir() {
    // There is a current test only while one runs, so this cannot be called from a static
    // initialiser. The folder is named after the test without its suite; two tests of the same
    // name in this file would share it.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(FERNGRIT_TEST_TMP) / "asset-root" / info->name();
    // Clears what an earlier run left. A second call within one test would wipe that test's own
    // files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Makes missing parent folders first. Binary mode keeps "\r\n" and zero bytes exactly as given,
// which the index and byte tests depend on.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An installed tree: <prefix>/games/ (the program) and <prefix>/share/games/ferngrit/assets.
struct Tree {
    // The paths are only computed here; a test creates the folders it wants to exist.
    fs::path prefix;
    // Ends in a slash, the form in which these tests pass the program folder to
    // AssetRootCandidates.
    std::string program() const { return (prefix / "games").string() + "/"; }
    fs::path nextToProgram() const { return prefix / "games" / "assets"; }
    fs::path share() const { return prefix / "share" / "games" / "ferngrit" / "assets"; }
    fs::path setting() const { return prefix / "mods" / "assets"; }
};

TEST(AssetRoot, FirstFolderWithAnIndexWins) {
    struct Case {
        const char* name;
        bool setting, next, share;
        bool settingGiven;
        const char* expected;  // "setting", "next", "share" or "" for none
    };
    // The setting flag says whether that folder has an index, settingGiven whether its path is
    // passed at all. Keeping them apart allows the case of an asset_dir that is set but unusable.
    const Case cases[] = {
        {"only next to the program", false, true, false, false, "next"},
        {"only the share folder", false, false, true, false, "share"},
        {"next to the program before the share folder", false, true, true, false, "next"},
        {"a set asset_dir before both", true, true, true, true, "setting"},
        {"a set asset_dir without an index is passed over", false, false, true, true, "share"},
        {"nothing anywhere", false, false, false, true, ""},
        {"nothing and no setting", false, false, false, false, ""},
    };
    const fs::path root = TestDir();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a numbered prefix, so an index written for one case cannot be found by
        // the next.
        Tree t{root / std::to_string(n++)};
        fs::create_directories(t.prefix / "games");
        if (c.next) Write(t.nextToProgram() / kAssetIndexName, "a.txt\n");
        if (c.share) Write(t.share() / kAssetIndexName, "a.txt\n");
        // The setting folder exists in every case, so a missing index is the one reason for
        // passing it over.
        fs::create_directories(t.setting());
        if (c.setting) Write(t.setting() / kAssetIndexName, "a.txt\n");

        log::Capture capture;
        std::string problem;
        // The empty list requires no files, so the index alone decides; the a.txt it names is
        // never created.
        auto found = FindAssetRoot(
            AssetRootCandidates(t.program(), c.settingGiven ? t.setting().string() : ""), {}, &problem);
        const std::string want = std::string(c.expected) == "setting" ? t.setting().string()
                                 : std::string(c.expected) == "next"  ? t.nextToProgram().string()
                                 : std::string(c.expected) == "share" ? t.share().string()
                                                                      : "";
        if (want.empty()) {
            // The message is built only when the check fails, which is when found holds a value,
            // so the dereference is valid.
            EXPECT_FALSE(found) << *found;
            // One line that names every place tried.
            ASSERT_EQ(capture.Errors().size(), c.settingGiven ? 2u : 1u);
            // A passed-over asset_dir logs its own error first, so the summary is the last one.
            const std::string& line = capture.Errors().back();
            EXPECT_NE(line.find("no asset folder found"), std::string::npos) << line;
            EXPECT_NE(line.find(t.nextToProgram().string()), std::string::npos) << line;
            EXPECT_NE(line.find(t.share().string()), std::string::npos) << line;
            EXPECT_EQ(problem, line) << "the caller gets the line to show";
        } else {
            EXPECT_TRUE(problem.empty()) << problem;
            ASSERT_TRUE(found);
            // Compares the folders on disk rather than their spelling, so a trailing slash makes
            // no difference.
            EXPECT_TRUE(fs::equivalent(*found, want)) << *found << " instead of " << want;
            // Only a given asset_dir without an index is worth an error. Finding just the share
            // folder with no setting logs nothing.
            EXPECT_EQ(capture.Errors().size(), c.settingGiven && !c.setting ? 1u : 0u);
        }
    }
}

// An asset_dir whose index exists but lacks a file the program needs (listed or present) is passed over.
TEST(AssetRoot, AFolderLackingTheRequiredFilesIsPassedOver) {
    const fs::path root = TestDir();
    Tree t{root};
    fs::create_directories(t.prefix / "games");
    Write(t.share() / kAssetIndexName, "templates/Core.json\n");
    Write(t.share() / "templates" / "Core.json", "{}");
    const std::vector<std::string> required{"templates/Core.json"};
    struct Case {
        const char* name;
        const char* index;
        bool present;
    };
    for (Case c : {Case{"not listed", "templates/Other.json\n", true},
                   Case{"listed, not there", "templates/Core.json\n", false}}) {
        SCOPED_TRACE(c.name);
        // Removes the Core.json that the first case wrote; otherwise the "listed, not there" case
        // would find it.
        fs::remove_all(t.setting());
        Write(t.setting() / kAssetIndexName, c.index);
        if (c.present) Write(t.setting() / "templates" / "Core.json", "{}");
        log::Capture capture;
        auto found = FindAssetRoot(AssetRootCandidates(t.program(), t.setting().string()), required);
        ASSERT_TRUE(found);
        EXPECT_TRUE(fs::equivalent(*found, t.share()));
        EXPECT_TRUE(capture.HasError("lacks what the game needs (templates/Core.json)"));
    }
    // With the file listed and there, the setting wins again.
    Write(t.setting() / kAssetIndexName, "templates/Core.json\r\n");
    Write(t.setting() / "templates" / "Core.json", "{}");
    auto found = FindAssetRoot(AssetRootCandidates(t.program(), t.setting().string()), required);
    // The index line ends in "\r\n". Were the "\r" kept as part of the name, the required file
    // would count as unlisted and the share folder would win.
    ASSERT_TRUE(found);
    EXPECT_TRUE(fs::equivalent(*found, t.setting()));
}

TEST(AssetRoot, WithoutAProgramFolderTheAppPackageIsTheRoot) {
    auto candidates = AssetRootCandidates("", "");
    // Neither folder derived from the program's place is offered, which leaves a single candidate.
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].root, "");
}

TEST(RwFileSource, ListsTheIndexAndReadsOnlyInsideTheRoot) {
    const fs::path dir = TestDir();
    Write(dir / "assets" / kAssetIndexName, "tables/a.json\r\n\ntext/b.txt\n");
    Write(dir / "assets" / "tables" / "a.json", "{\"a\": 1}");
    // The length is needed because construction from a plain literal would stop at the zero byte:
    // 5 bytes, the zero and 11 more make 17.
    Write(dir / "assets" / "text" / "b.txt", std::string("bytes\0with a zero", 17));
    Write(dir / "secret.txt", "outside");
    // A file that is present but not indexed is not listed: nothing lists folders.
    Write(dir / "assets" / "tables" / "unlisted.json", "{}");

    RwFileSource source((dir / "assets").string() + "/");
    ASSERT_TRUE(source.HasIndex());
    // The "\r" and the blank line of the index must leave no trace in the names.
    EXPECT_EQ(source.List(), (std::vector<std::string>{"tables/a.json", "text/b.txt"}));
    EXPECT_EQ(source.Read("tables/a.json"), "{\"a\": 1}");
    EXPECT_EQ(source.Read("text/b.txt"), std::string("bytes\0with a zero", 17));
    EXPECT_EQ(source.Read("tables/missing.json"), std::nullopt);
    // secret.txt does exist, so an empty result means the path was refused, not that the file was
    // missing. The second path starts inside the root and climbs out of it.
    for (const std::string& bad : std::vector<std::string>{"../secret.txt", "tables/../../secret.txt",
                                                           (dir / "secret.txt").string(), ""})
        EXPECT_EQ(source.Read(bad), std::nullopt) << bad;

    // The store sees the indexed names.
    ComponentRegistry registry;
    // The root comes without its trailing slash this time; both forms have to work.
    AssetStore store(std::make_unique<RwFileSource>((dir / "assets").string()), registry);
    EXPECT_TRUE(store.Has(AssetStore::Kind::Text, "a"));
    EXPECT_FALSE(store.Has(AssetStore::Kind::Text, "unlisted"));
}

TEST(RwFileSource, AFolderWithoutAnIndexListsNothingAndSaysSo) {
    const fs::path dir = TestDir();
    Write(dir / "tables" / "a.json", "{}");
    // Set up before the source, so that an error logged by its constructor is caught too.
    log::Capture capture;
    RwFileSource source(dir.string());
    EXPECT_FALSE(source.HasIndex());
    EXPECT_TRUE(source.List().empty());
    EXPECT_TRUE(capture.HasError(kAssetIndexName));
}

}  // namespace
}  // namespace fg
