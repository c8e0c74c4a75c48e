#pragma once
// A fresh, empty folder under the build's test folder for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fg::test {

inline std::filesystem::path FreshDir(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir = std::filesystem::path(FERNGRIT_TEST_TMP) / area / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace fg::test
