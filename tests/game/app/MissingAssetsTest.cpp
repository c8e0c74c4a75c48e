// The game program without its assets: it stops at once with exit code 3 and one line naming every
// place it looked in, instead of running a black window.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MissingAssets, TheRunEndsWithCodeThreeAndOneLineNamingEveryPlace) {
    // A link to the program in a folder with no assets beside it and no share folder above it.
    const fs::path dir = fs::path(FERNGRIT_TEST_TMP) / "missing-assets" / "games";
    fs::remove_all(dir.parent_path());
    fs::create_directories(dir);
    const fs::path program = dir / "ferngrit";
    std::error_code ec;
    fs::create_hard_link(FERNGRIT_APP_BINARY, program, ec);
    if (ec) fs::copy_file(FERNGRIT_APP_BINARY, program);

    const std::string command = "cd '" + dir.string() +
                                "' && ./ferngrit --headless --frames 5 --data-dir . " +
                                "--set asset_dir=nowhere 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 3) << output;

    std::istringstream lines(output);
    std::string line, found;
    int count = 0;
    while (std::getline(lines, line))
        if (line.find("no asset folder found") != std::string::npos) {
            found = line;
            ++count;
        }
    ASSERT_EQ(count, 1) << output;
    for (const std::string& place :
         {std::string("nowhere (the asset_dir setting)"),
          (dir / "assets").string() + " (next to the program)",
          (dir.parent_path() / "share/games/ferngrit/assets").string() + " (the installed share folder)"})
        EXPECT_NE(found.find(place), std::string::npos) << place << " in: " << found;
}

}  // namespace
