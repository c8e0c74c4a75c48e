/*
 * Checks Base64 in both directions: known pairs, round trips of binary data, whitespace around the
 * text, and text that must be refused. Decoding answers with a string and an ok flag, and both are
 * checked, because an empty string is also the right answer for empty text. Refused text must also
 * log exactly one error.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace fg {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The cases end in two, one and no '=' signs. The explicit length of 3 keeps the leading zero
    // byte, which would otherwise end the string, and the bytes are chosen to need both '/' and
    // '+'.
    const Case cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
        {"中文", "5Lit5paH"},
    };
    log::Capture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        bool ok = false;
        EXPECT_EQ(Base64Decode(c.text, &ok), c.bytes) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(Base64, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    // 37 leaves 1 when divided by 3, so lengths 0, 37, 74 and so on step through the three
    // possible endings of the text.
    for (size_t n = 0; n <= bytes.size(); n += 37) {
        bool ok = false;
        EXPECT_EQ(Base64Decode(Base64Encode(bytes.substr(0, n)), &ok), bytes.substr(0, n));
        EXPECT_TRUE(ok);
    }
}

TEST(Base64, SurroundingWhitespaceIsIgnored) {
    bool ok = false;
    EXPECT_EQ(Base64Decode("  YWJj\r\n", &ok), "abc");
    EXPECT_TRUE(ok);
    // Text of whitespace alone counts as empty, which is valid and not a failure.
    EXPECT_EQ(Base64Decode(" \t\n", &ok), "");
    EXPECT_TRUE(ok);
}

TEST(Base64, BadInputGivesNothingAndOneErrorLine) {
    // The last two have a line break between groups and a stray non-ASCII byte after complete
    // groups.
    const char* bad[] = {
        "YQ",        // padding missing
        "YWJjZA",    // padding missing after a full group
        "YQ=",       // padding short
        "Y===",      // three '='
        "====",      // padding only
        "YQ==YQ==",  // padding in the middle
        "YW=j",      // '=' inside a group
        "YW*j",      // outside the alphabet
        "YW-_",      // URL-safe alphabet
        "YW J",      // whitespace inside
        "YWJj\nZGVm", "5Lit5paH\xe4",
    };
    for (const char* text : bad) {
        log::SetConsole(false);
        log::Capture capture;
        // Starts true, so a decoder that left the flag alone would fail the check.
        bool ok = true;
        std::string out = Base64Decode(text, &ok);
        log::SetConsole(true);
        EXPECT_EQ(out, "") << text;
        EXPECT_FALSE(ok) << text;
        EXPECT_EQ(capture.Errors().size(), 1u) << text;
    }
}

}  // namespace
}  // namespace fg
