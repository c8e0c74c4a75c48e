/*
 * Feeds the JSON parser text nested to chosen depths, checking where it stops accepting and what
 * it logs, and that loading an input script meets the same bound.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonParse.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"

namespace {

// Even levels are arrays and odd ones objects, so Nested(3) gives [{"a":[1]}]. The closers run
// from the deepest level outwards to match the openers.
std::string Nested(int depth, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"a\":" : "[";
    text += inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
    return text;
}

TEST(ParseJson, KeepsValuesUpToTheBoundAndRefusesDeeperOnesWithOneLine) {
    struct Case {
        int depth;
        bool kept;
    };
    for (Case c : {Case{1, true}, Case{fg::kMaxJsonDepth, true}, Case{fg::kMaxJsonDepth + 1, false},
                   Case{100000, false}}) {
        SCOPED_TRACE(c.depth);
        // Made anew for each case, so the error count below belongs to this depth alone.
        fg::log::Capture capture;
        auto j = fg::ParseJson(Nested(c.depth), "test input");
        EXPECT_EQ(!j.is_discarded(), c.kept);
        EXPECT_EQ(capture.Errors().size(), c.kept ? 0u : 1u);
        if (!c.kept) {
            EXPECT_TRUE(capture.HasError("test input: JSON nested deeper than"));
        }
    }
    // Deep text after a shallow start, and in an ordered value.
    auto mixed = fg::ParseJson<nlohmann::ordered_json>("{\"ok\": 1, \"deep\": " + Nested(5000) + "}", "x");
    EXPECT_TRUE(mixed.is_discarded());
    // Text that is no JSON stays as the library reports it, without the depth line.
    fg::log::Capture capture;
    EXPECT_TRUE(fg::ParseJson("[1, 2", "x").is_discarded());
    EXPECT_FALSE(capture.HasError("nested deeper"));
}

TEST(ParseJson, AScriptNestedTooDeepIsRefused) {
    fg::log::Capture capture;
    fg::InputScript script;
    EXPECT_FALSE(script.Load("[{\"wait\": 1}, " + Nested(100000) + "]", "deep.json"));
    EXPECT_TRUE(capture.HasError("deep.json: JSON nested deeper than"));
}

}  // namespace
