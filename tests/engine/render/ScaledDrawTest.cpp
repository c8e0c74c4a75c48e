// Scaled copies cut to the target, and sprites of one colour or of one colour per row drawn as fills: the
// pixels must be those of the plain copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"

namespace {

enum class Texels { Translucent, Opaque, Holes };

// A texture of varied texels, 13 x 7, so that every stretch shows its sampling: some translucent, all
// opaque, or with clear and opaque runs between translucent texels (as glyphs and icons have).
std::vector<uint8_t> Noise(int w, int h, Texels kind) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    for (auto& b : px) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    for (size_t i = 3; i < px.size(); i += 4) {
        const size_t x = (i / 4) % static_cast<size_t>(w);
        if (kind == Texels::Opaque || i % 7 == 0) px[i] = 255;
        if (kind == Texels::Holes) px[i] = x < 3 || x == 8 ? 0 : (x > 9 ? 255 : px[i]);
    }
    return px;
}

std::vector<uint8_t> Noise(int w, int h, bool opaque) {
    return Noise(w, h, opaque ? Texels::Opaque : Texels::Translucent);
}

fg::Sprite SpriteOf(int texture, int w, int h) {
    fg::Sprite s;
    s.texture = texture;
    s.w = w;
    s.h = h;
    return s;
}

// The target's pixels, or those of a window of it.
std::vector<uint8_t> Window(const fg::Graphics& g, int x0, int y0, int w, int h) {
    std::vector<uint8_t> all;
    int tw = 0, th = 0;
    EXPECT_TRUE(g.ReadPixels(all, tw, th));
    std::vector<uint8_t> out;
    for (int y = y0; y < y0 + h; ++y)
        out.insert(out.end(), all.begin() + (static_cast<ptrdiff_t>(y) * tw + x0) * 4,
                   all.begin() + (static_cast<ptrdiff_t>(y) * tw + x0 + w) * 4);
    return out;
}

int Mismatches(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

struct CopyCase {
    const char* what;
    fg::ScreenRect dst;  // on the 64 x 48 target
    fg::Color tint;
    bool clip;  // a clip rectangle inside the target as well
};

// The cut copy on a small target gives the pixels that the same copy, whole on a large target and drawn by
// SDL alone, shows there.
TEST(ScaledDraw, CopiesReachingPastTheTargetShowTheTexelsOfTheWholeCopy) {
    const CopyCase cases[] = {
        {"past the left", {-37, 5, 90, 30}, {1, 1, 1, 1}, false},
        {"past the top", {3, -29, 41, 60}, {1, 1, 1, 1}, false},
        {"past the right and bottom", {30, 20, 77, 51}, {1, 1, 1, 1}, false},
        {"past every side", {-50, -40, 170, 131}, {1, 1, 1, 1}, false},
        {"shrunk, past the left", {-5, 10, 19, 5}, {1, 1, 1, 1}, false},
        {"one texel wider than the target", {-80, -60, 210, 170}, {1, 1, 1, 1}, false},
        {"tinted and translucent", {-21, -13, 100, 70}, {0.5f, 0.8f, 1, 0.6f}, false},
        {"inside a clip", {-10, -10, 90, 70}, {1, 1, 1, 1}, true},
        {"unscaled, tinted, past the left", {-6, 3, 13, 7}, {0.3f, 1, 0.5f, 0.7f}, false},
        {"unscaled, untinted", {20, 30, 13, 7}, {1, 1, 1, 1}, false},
        {"tinted dark, opaque tint (night)", {-9, 4, 55, 33}, {0.35f, 0.4f, 0.6f, 1}, false},
        {"tinted dark, unscaled, inside a clip", {9, 8, 13, 7}, {0.35f, 0.4f, 0.6f, 1}, true},
        {"shrunk, tinted, inside", {10, 10, 9, 5}, {0.9f, 0.5f, 0.2f, 0.8f}, false},
        {"wide stretch, inside", {1, 2, 61, 44}, {1, 1, 1, 1}, false},
    };
    const int margin = 120;
    auto small = fg::Graphics::CreateOffscreen(64, 48);
    auto large = fg::Graphics::CreateOffscreen(64 + 2 * margin, 48 + 2 * margin);
    large->SetOffscreenShortcuts(false);
    for (Texels kind : {Texels::Translucent, Texels::Opaque, Texels::Holes}) {
        const bool opaque = kind == Texels::Opaque;
        auto px = Noise(13, 7, kind);
        fg::Sprite a = SpriteOf(small->CreateTextureFromRgba(13, 7, px.data(), "noise"), 13, 7);
        fg::Sprite b = SpriteOf(large->CreateTextureFromRgba(13, 7, px.data(), "noise"), 13, 7);
        a.opaque = b.opaque = opaque;
        fg::Sprite as = a, bs = b;  // the same texture 9-sliced
        for (fg::Sprite* s : {&as, &bs}) {
            s->borderLeft = 3;
            s->borderRight = 4;
            s->borderTop = s->borderBottom = 2;
        }
        for (const CopyCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", texels " << static_cast<int>(kind));
            small->Clear({0.1f, 0.2f, 0.3f, 1});
            large->Clear({0.1f, 0.2f, 0.3f, 1});
            if (c.clip) {
                small->SetClip({7, 5, 40, 30});
                large->SetClip({7 + margin, 5 + margin, 40, 30});
            }
            fg::ScreenRect moved{c.dst.x + margin, c.dst.y + margin, c.dst.w, c.dst.h};
            small->DrawSprite(a, c.dst, 0, false, false, c.tint);
            large->DrawSprite(b, moved, 0, false, false, c.tint);
            small->DrawSpriteSliced(as, {c.dst.x + 3, c.dst.y + 2, c.dst.w - 10, c.dst.h}, c.tint, 2.0f);
            large->DrawSpriteSliced(bs, {moved.x + 3, moved.y + 2, moved.w - 10, moved.h}, c.tint, 2.0f);
            small->ClearClip();
            large->ClearClip();
            EXPECT_EQ(Mismatches(Window(*small, 0, 0, 64, 48), Window(*large, margin, margin, 64, 48)), 0);
        }
    }
}

// Pixels of w x h, each row one colour from `rows` (0xAARRGGBB), or all one colour.
std::vector<uint8_t> Rows(int w, const std::vector<uint32_t>& rows) {
    std::vector<uint8_t> px;
    for (uint32_t c : rows)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                                 static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 24)});
    return px;
}

struct FillCase {
    const char* what;
    std::vector<uint32_t> rows;
    bool solid, banded;
    fg::Color tint;
};

// Inspect tells one-colour and one-colour-per-row sprites apart from the rest, and drawing them as fills
// gives the pixels of the texture copy: the dim over a dialog, a sky past the screen's edges.
TEST(ScaledDraw, OneColourAndBandedSpritesAreFilledWithThePixelsOfTheCopy) {
    const FillCase cases[] = {
        {"white, dimmed", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, true, false, {0, 0, 0, 0.55f}},
        {"white, tinted opaque", {0xFFFFFFFF, 0xFFFFFFFF}, true, false, {0.2f, 0.6f, 0.9f, 1}},
        {"one translucent colour", {0x80FF8040, 0x80FF8040}, true, false, {1, 1, 1, 1}},
        {"an opaque gradient",
         {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0},
         false,
         true,
         {1, 1, 1, 1}},
        {"a tinted gradient", {0xFF102030, 0xFF405060, 0xFF708090}, false, true, {0.5f, 1, 0.7f, 0.8f}},
        {"a translucent gradient", {0x80102030, 0x80405060}, false, false, {1, 1, 1, 1}},
    };
    auto g = fg::Graphics::CreateOffscreen(64, 48);
    auto ref = fg::Graphics::CreateOffscreen(64, 48);
    ref->SetOffscreenShortcuts(false);
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = 4, h = static_cast<int>(c.rows.size());
        auto px = Rows(w, c.rows);
        fg::Sprite s = SpriteOf(g->CreateTextureFromRgba(w, h, px.data(), "rows"), w, h);
        g->Inspect(s);
        EXPECT_EQ(s.solid, c.solid);
        EXPECT_EQ(!s.rowArgb.empty(), c.banded);
        fg::Sprite plain = SpriteOf(ref->CreateTextureFromRgba(w, h, px.data(), "rows"), w, h);
        plain.opaque = s.opaque;
        for (fg::ScreenRect dst : {fg::ScreenRect{5, 4, 50, 37}, fg::ScreenRect{-40, -33, 150, 120}}) {
            g->Clear({0.3f, 0.5f, 0.1f, 1});
            ref->Clear({0.3f, 0.5f, 0.1f, 1});
            g->DrawSprite(s, dst, 0, false, false, c.tint);
            ref->DrawSprite(plain, dst, 0, false, false, c.tint);
            EXPECT_EQ(Mismatches(Window(*g, 0, 0, 64, 48), Window(*ref, 0, 0, 64, 48)), 0);
        }
    }
    // A sprite whose rows vary along them is neither.
    auto px = Noise(5, 3, true);
    fg::Sprite mixed = SpriteOf(g->CreateTextureFromRgba(5, 3, px.data(), "mixed"), 5, 3);
    g->Inspect(mixed);
    EXPECT_FALSE(mixed.solid);
    EXPECT_TRUE(mixed.rowArgb.empty());
    EXPECT_TRUE(mixed.opaque);
}

// The clear waits for the first drawing and is dropped under an opaque cover: each frame, drawn over a
// busy previous one, must show what clearing first and drawing with SDL alone shows.
TEST(ScaledDraw, AFrameShowsItsClearUnlessAnOpaqueDrawingCoversIt) {
    struct FrameCase {
        const char* what;
        std::function<void(fg::Graphics&, const fg::Sprite& sky, const fg::Sprite& noise)> draw;
    };
    const FrameCase cases[] = {
        {"nothing drawn", [](fg::Graphics&, const fg::Sprite&, const fg::Sprite&) {}},
        {"a sky over all, then a sprite",
         [](fg::Graphics& g, const fg::Sprite& sky, const fg::Sprite& noise) {
             g.DrawSprite(sky, {-5, -5, 80, 60}, 0, false, false, {1, 1, 1, 1});
             g.DrawSprite(noise, {3, 4, 30, 20}, 0, false, false, {1, 1, 1, 0.7f});
         }},
        {"a sky over part",
         [](fg::Graphics& g, const fg::Sprite& sky, const fg::Sprite&) {
             g.DrawSprite(sky, {0, 10, 64, 30}, 0, false, false, {1, 1, 1, 1});
         }},
        {"a translucent sky over all",
         [](fg::Graphics& g, const fg::Sprite& sky, const fg::Sprite&) {
             g.DrawSprite(sky, {0, 0, 64, 48}, 0, false, false, {1, 1, 1, 0.5f});
         }},
        {"an opaque fill over all, inside a clip",
         [](fg::Graphics& g, const fg::Sprite&, const fg::Sprite&) {
             g.SetClip({10, 10, 20, 20});
             g.FillRect({0, 0, 64, 48}, {0.2f, 0.9f, 0.4f, 1});
             g.ClearClip();
         }},
        {"an opaque fill over all",
         [](fg::Graphics& g, const fg::Sprite&, const fg::Sprite&) {
             g.FillRect({-1, -1, 66, 50}, {0.2f, 0.9f, 0.4f, 1});
         }},
        {"a turned sprite first",
         [](fg::Graphics& g, const fg::Sprite&, const fg::Sprite& noise) {
             g.DrawSprite(noise, {10, 10, 26, 14}, 30, false, false, {1, 1, 1, 1});
         }},
    };
    auto g = fg::Graphics::CreateOffscreen(64, 48);
    auto ref = fg::Graphics::CreateOffscreen(64, 48);
    ref->SetOffscreenShortcuts(false);
    auto skyPx = Rows(4, {0xFF102030, 0xFF405060, 0xFF708090});
    auto noisePx = Noise(13, 7, Texels::Holes);
    fg::Sprite sky[2], noise[2];
    fg::Graphics* both[2] = {g.get(), ref.get()};
    for (int k = 0; k < 2; ++k) {
        sky[k] = SpriteOf(both[k]->CreateTextureFromRgba(4, 3, skyPx.data(), "sky"), 4, 3);
        both[k]->Inspect(sky[k]);
        noise[k] = SpriteOf(both[k]->CreateTextureFromRgba(13, 7, noisePx.data(), "noise"), 13, 7);
    }
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 2; ++k) {
            both[k]->Clear({0.9f, 0.1f, 0.1f, 1});  // a busy previous frame
            both[k]->DrawSprite(noise[k], {-3, -2, 70, 52}, 0, false, false, {1, 1, 1, 1});
            both[k]->Present();
            both[k]->Clear({0.1f, 0.2f, 0.3f, 1});
            c.draw(*both[k], sky[k], noise[k]);
            both[k]->Present();
        }
        EXPECT_EQ(Mismatches(Window(*g, 0, 0, 64, 48), Window(*ref, 0, 0, 64, 48)), 0);
    }
}

}  // namespace
