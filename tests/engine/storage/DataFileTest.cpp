/*
 * Checks that AppendDataLine creates a missing directory, adds one newline-ended line per call
 * with its UTF-8 text unchanged, and refuses file names that are empty, are ".." or contain a
 * slash.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/storage/DataFile.h"

namespace {

TEST(DataFile, AppendsLinesAndRefusesPaths) {
    std::string dir = std::string(FERNGRIT_TEST_TMP) + "/datafile";
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(fg::AppendDataLine(dir, "events.jsonl", R"({"name":"a"})"));
    ASSERT_TRUE(fg::AppendDataLine(dir, "events.jsonl", R"({"name":"关卡"})"));
    std::ifstream in(dir + "/events.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "{\"name\":\"a\"}\n{\"name\":\"关卡\"}\n");

    fg::log::Capture capture;
    for (const char* bad : {"", "..", "../escape.jsonl", "sub/events.jsonl", "/etc/passwd"})
        EXPECT_FALSE(fg::AppendDataLine(dir, bad, "x")) << bad;
    // Five bad names, five errors: a refusal is logged as well as returned.
    EXPECT_EQ(capture.Errors().size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir).parent_path() / "escape.jsonl"));
}

}  // namespace
