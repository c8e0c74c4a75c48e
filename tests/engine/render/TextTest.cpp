/*
 * Checks drawn text by reading pixels back from a 400 by 100 offscreen picture. The first tests
 * share a fixture: they measure a string, draw it, then look for lit pixels in places worked out
 * from the measured size, or use the render and cache counters to tell whether a draw reused
 * earlier work. The later tests build their own renderers from chosen font sources, to see which
 * font wins and what is logged when one cannot be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/BundledFont.h"

namespace {

// Lit pixels (any channel above 64) inside [x0, x1) x [y0, y1).
int Lit(const fg::Graphics& g, int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!g.ReadPixels(px, w, h)) return 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
            // Rows are packed at four bytes a pixel: in a picture 400 wide, x 10 and y 2 start at
            // byte (2 * 400 + 10) * 4 = 3240.
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (p[0] > 64 || p[1] > 64 || p[2] > 64) ++n;
        }
    return n;
}

// The leftmost column with a lit pixel, or -1.
int LeftmostLit(const fg::Graphics& g) {
    for (int x = 0; x < g.Width(); ++x)
        if (Lit(g, x, 0, x + 1, g.Height()) > 0) return x;
    return -1;
}

// GoogleTest builds a new fixture for each test, so render counts and the cache start afresh. A
// fatal failure in SetUp keeps the test body from running, so missing glyphs show up as the
// message below and not as puzzling pixel counts.
class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(text.HasCjk())
            << "no font with Chinese glyphs: neither the bundled one nor fontconfig's (:lang=zh-cn); "
               "install fonts-wqy-microhei (scripts/install-deps.sh) and rebuild";
    }
    fg::TextRenderer text{rt::GameFonts()};
    std::unique_ptr<fg::Graphics> g = fg::Graphics::CreateOffscreen(400, 100);
};

TEST_F(Text, EnglishAndChineseInOneStringBothHaveGlyphs) {
    fg::TextStyle style;
    style.size = 40;
    const std::string line = "Hello 你好";
    fg::Vec2 whole = text.Measure(line, style);
    fg::Vec2 latin = text.Measure("Hello ", style);
    ASSERT_GT(whole.x, latin.x + 40) << "the two Chinese glyphs take no room";
    g->Clear(rt::kBlack);
    text.Draw(*g, line, {10, 10, 380, 80}, style, 0);
    // The measured widths are shifted by the box's left edge: a Latin part 100 wide in a line of
    // 180 gives split 110 and x1 190. This holds only while the text starts at that edge.
    int x0 = 10, split = 10 + static_cast<int>(latin.x), x1 = 10 + static_cast<int>(whole.x);
    int y1 = 10 + static_cast<int>(whole.y);
    EXPECT_GT(Lit(*g, x0, 10, split, y1), 100) << "no Latin glyphs drawn";
    EXPECT_GT(Lit(*g, split, 10, x1, y1), 100) << "no Chinese glyphs drawn (a font without CJK coverage?)";
    EXPECT_EQ(Lit(*g, x1 + 2, 0, 400, 100), 0);
    // The colour is the style's.
    g->Clear(rt::kBlack);
    style.color = rt::kRed;
    text.Draw(*g, line, {10, 10, 380, 80}, style, 0);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(g->ReadPixels(px, w, h));
    int red = 0, other = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        if (px[i] > 200) ++red;
        if (px[i + 1] > 10 || px[i + 2] > 10) ++other;
    }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(Text, UnchangedTextIsNotRenderedAgainAndTheCacheIsBounded) {
    fg::TextStyle style;
    for (int i = 0; i < 10; ++i) text.Draw(*g, "得分 Score", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 1);
    style.color = rt::kGreen;  // tinted, not rendered again
    text.Draw(*g, "得分 Score", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 1);
    // Size, wrap width and the string itself each tell cache entries apart, so each change from
    // here costs one more render and leaves the earlier entries in place.
    style.size = 20;
    text.Draw(*g, "得分 Score", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 2);
    style.wrapWidth = 50;
    text.Draw(*g, "得分 Score", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 3);
    text.Draw(*g, "得分 Score 2", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 4);
    EXPECT_EQ(text.CacheSize(), 4u);

    // With room for two, the least recently drawn goes, and its texture with it.
    size_t texturesBefore = g->LiveTextureCount();
    // Lowering the capacity evicts at once, without waiting for a draw. The two latest entries
    // stay: "Score" at wrap width 50 and "Score 2".
    text.SetCacheCapacity(2);
    EXPECT_EQ(text.CacheSize(), 2u);
    EXPECT_EQ(g->LiveTextureCount(), texturesBefore - 2);
    text.Draw(*g, "得分 Score 2", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 4);
    // The default style leads back to the very first entry, which was evicted, so this is a fifth
    // render, and it pushes out another entry to stay within two.
    style = {};
    text.Draw(*g, "得分 Score", {0, 0, 400, 100}, style, 1);
    EXPECT_EQ(text.RenderCount(), 5);
    EXPECT_EQ(text.CacheSize(), 2u);
}

TEST_F(Text, AlignsInTheBoxAndWrapsToTheWidth) {
    fg::TextStyle style;
    style.size = 24;
    const std::string s = "OK 好";
    float width = text.Measure(s, style).x;
    struct Case {
        int align;
        float left;
    };
    const Case cases[] = {{0, 20}, {1, 20 + (360 - width) / 2}, {2, 380 - width}};
    for (const auto& c : cases) {
        style.align = c.align;
        g->Clear(rt::kBlack);
        text.Draw(*g, s, {20, 0, 360, 100}, style, 1);
        EXPECT_NEAR(LeftmostLit(*g), c.left, 4) << "align " << c.align;
    }
    // Middle alignment puts the line in the middle rows.
    EXPECT_EQ(Lit(*g, 0, 0, 400, 30), 0);
    EXPECT_GT(Lit(*g, 0, 35, 400, 65), 0);

    fg::TextStyle wrapped;
    wrapped.size = 24;
    wrapped.wrapWidth = 80;
    fg::TextStyle single;
    single.size = 24;
    fg::Vec2 one = text.Measure("一二三四五六七八九十", single);
    // The string has no spaces, so wrapping has to break between characters. Ten full-width glyphs
    // at size 24 are about 240 wide, which takes at least three lines of 80; the check asks for
    // two.
    fg::Vec2 many = text.Measure("一二三四五六七八九十", wrapped);
    EXPECT_LE(many.x, 80);
    EXPECT_GE(many.y, 2 * one.y);
    EXPECT_EQ(text.Measure("", wrapped), fg::Vec2());
}

// The font that ships with the assets, with the system's lookup switched off (as on a phone): it is the one
// used, and it draws both scripts.
TEST(BundledFont, UsedFirstAndDrawsBothScriptsWithoutTheSystemLookup) {
    fg::TextRenderer::Fonts fonts = rt::GameFonts(false);
    ASSERT_TRUE(fonts.bundled) << "the build did not bundle the font";
    // With this path unusable and the lookup off, the bundled bytes are the one source left, so
    // the glyphs below must come from them.
    fonts.fallbackPath = "/no/such/font.ttf";
    fg::TextRenderer text(std::move(fonts));
    ASSERT_TRUE(text.HasCjk());
    EXPECT_EQ(text.FontPath(), "fonts/wqy-microhei.ttc");

    auto g = fg::Graphics::CreateOffscreen(400, 100);
    fg::TextStyle style;
    style.size = 40;
    const std::string line = "Hello 你好";
    const fg::Vec2 whole = text.Measure(line, style), latin = text.Measure("Hello ", style);
    g->Clear(rt::kBlack);
    text.Draw(*g, line, {10, 10, 380, 80}, style, 0);
    const int split = 10 + static_cast<int>(latin.x), end = 10 + static_cast<int>(whole.x);
    const int bottom = 10 + static_cast<int>(whole.y);
    EXPECT_GT(Lit(*g, 10, 10, split, bottom), 100) << "no Latin glyphs drawn";
    EXPECT_GT(Lit(*g, split, 10, end, bottom), 100) << "no Chinese glyphs drawn";
    // Sizes are opened from the same bytes in memory.
    style.size = 12;
    text.Draw(*g, line, {10, 10, 380, 80}, style, 0);
    EXPECT_EQ(text.RenderCount(), 2);
}

TEST(BundledFont, AnUnreadableBundledFontFallsBackToTheSetting) {
    auto bytes = std::make_shared<const std::string>("not a font");
    const std::string system = fg::TextRenderer::FindCjkFont().path;
    // The fallback needs a real second font, which depends on the machine, so the test is skipped
    // there and not failed.
    if (system.empty()) GTEST_SKIP() << "no system font to fall back to";
    fg::log::Capture capture;
    fg::TextRenderer text(fg::TextRenderer::Fonts{bytes, "fonts/broken.ttc", system, false});
    EXPECT_TRUE(capture.HasError("fonts/broken.ttc"));
    EXPECT_EQ(text.FontPath(), system);
}

}  // namespace

namespace {

// A font_path that cannot be used is told in exactly one warning, also when another font is used, and the
// text still renders with that font.
TEST(TextFontPath, MissingOrUnreadableFontPathGivesOneLine) {
    const std::string dir = std::string(FERNGRIT_TEST_TMP) + "/text";
    std::filesystem::create_directories(dir);
    const std::string garbage = dir + "/not-a-font.ttf";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the renderer opens the file.
    std::ofstream(garbage) << "this is no font";
    for (const std::string& path : {dir + "/missing.ttf", garbage, dir}) {
        SCOPED_TRACE(path);
        fg::log::SetConsole(false);
        fg::log::Capture capture;
        {
            // The bundled font draws, so nothing depends on the machine's fonts; the setting is still
            // checked.
            auto bundled = fg::RwFileSource(FERNGRIT_BUILD_ASSET_DIR).Read("fonts/wqy-microhei.ttc");
            ASSERT_TRUE(bundled);
            fg::TextRenderer text(
                fg::TextRenderer::Fonts{std::make_shared<const std::string>(std::move(*bundled)),
                                        "fonts/wqy-microhei.ttc", path, false});
            EXPECT_TRUE(text.HasCjk());
        }
        fg::log::SetConsole(true);
        EXPECT_TRUE(capture.Errors().empty());
        // Fatal, because the next lines index the first warning.
        ASSERT_EQ(capture.Warnings().size(), 1u);
        EXPECT_NE(capture.Warnings()[0].find("font_path"), std::string::npos);
        EXPECT_NE(capture.Warnings()[0].find(path), std::string::npos);
    }
}

}  // namespace
