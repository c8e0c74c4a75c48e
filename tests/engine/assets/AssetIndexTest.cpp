// The asset folder the build stages, and its index, against the folders it was made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/RwFileSource.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// Yields paths relative to root with forward slashes on every platform, so they compare directly
// with index lines. Folders themselves are left out.
std::set<std::string> FilesUnder(const fs::path& root) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
    return out;
}

TEST(AssetIndex, ListsEveryStagedFileAndNothingElse) {
    const fs::path staged = FERNGRIT_BUILD_ASSET_DIR;
    RwFileSource source(staged.string());
    ASSERT_TRUE(source.HasIndex()) << "no index in " << staged;
    const std::vector<std::string> listed = source.List();
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    const std::set<std::string> indexed(listed.begin(), listed.end());
    EXPECT_EQ(indexed.size(), listed.size()) << "a file is listed twice";

    std::set<std::string> present = FilesUnder(staged);
    present.erase(kAssetIndexName);
    EXPECT_EQ(indexed, present);

    // Every committed asset, the bundled font with its licence, and the application icon the build draws.
    std::set<std::string> expected = FilesUnder(FERNGRIT_ASSET_DIR);
    expected.insert("fonts/wqy-microhei.ttc");
    expected.insert("fonts/wqy-microhei-LICENSE.txt");
    expected.insert("icon.png");
    EXPECT_EQ(indexed, expected);
}

TEST(AssetIndex, StagedFilesHoldTheSourceBytes) {
    RwFileSource staged(FERNGRIT_BUILD_ASSET_DIR);
    int compared = 0;
    for (const std::string& rel : staged.List()) {
        if (rel.starts_with("fonts/") || rel == "icon.png") continue;  // not from the asset sources
        auto copy = staged.Read(rel);
        auto original = RwFileSource::ReadFile(std::string(FERNGRIT_ASSET_DIR) + "/" + rel);
        ASSERT_TRUE(copy && original) << rel;
        EXPECT_TRUE(*copy == *original) << rel << " differs from its source";
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace fg
