#include "engine/render/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fg {
namespace {

// Latin glyphs 10 wide, wide (Chinese) ones 20.
float Width(const std::string& s) {
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        w += n >= 3 ? 20 : 10;
        i += n;
    }
    return w;
}

TEST(LineBreak, BreaksBetweenChineseCharactersButNotInsideLatinRunsOrBeforeClosingMarks) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"移动按A/D键", 80, {"移动按", "A/D键"}},  // "A/D" is never split
        {"按W/S爬梯子", 50, {"按W/S", "爬梯", "子"}},
        {"你好，世界。", 40, {"你", "好，", "世", "界。"}},  // no line starts with "，" or "。"
        {"是吗？对！", 60, {"是吗？", "对！"}},
        {"一、二：三；四", 40, {"一、", "二：", "三；", "四"}},
        {"看（提示）", 60, {"看（提", "示）"}},  // "（" never ends a line
        {"说“好”了", 40, {"说", "“好”", "了"}},
        {"Walk with A/D keys", 100, {"Walk with", "A/D keys"}},
        {"abcdefghij", 50, {"abcdefghij"}},  // too wide to break: a line of its own
        {"短句", 500, {"短句"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, Width), c.lines) << c.text;
}

TEST(LineBreak, KeepsTheTextsOwnLineEnds) {
    EXPECT_EQ(BreakText("一二三\n四", 40, Width), "一二\n三\n四");
    EXPECT_EQ(BreakText("a\n\nb", 100, Width), "a\n\nb");
}

}  // namespace
}  // namespace fg
