// The log file: appended across starts, rotated into a few bounded files instead of growing for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

TEST(LogFile, RotatesIntoAFewBoundedFiles) {
    const fs::path dir = fs::path(FERNGRIT_TEST_TMP) / "log_rotation";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "ferngrit.log";
    std::ofstream(path) << "a line from an earlier start\n";

    constexpr size_t kBound = 4096;
    log::SetConsole(false);
    log::OpenFile(path.string(), kBound);
    log::OpenFile(path.string(), kBound);  // the same file again: kept open, not truncated
    const std::string line(100, 'x');
    for (int i = 0; i < 400; ++i) log::Info("line {} {}", i, line);  // about ten times the bound
    log::OpenFile((dir / "elsewhere.log").string());                 // lets go of the file
    log::SetConsole(true);

    EXPECT_TRUE(fs::exists(path));
    for (int i = 1; i <= static_cast<int>(log::kKeptFiles); ++i) {
        const fs::path old = dir / ("ferngrit." + std::to_string(i) + ".log");
        ASSERT_TRUE(fs::exists(old)) << old;
        EXPECT_LE(fs::file_size(old), kBound) << old;
    }
    EXPECT_FALSE(fs::exists(dir / ("ferngrit." + std::to_string(log::kKeptFiles + 1) + ".log")));
    EXPECT_LE(fs::file_size(path), kBound);
    std::ifstream newest(path);
    std::string first;
    std::getline(newest, first);
    EXPECT_NE(first.find("line "), std::string::npos) << "the newest file holds the latest lines: " << first;
}

}  // namespace
}  // namespace fg
