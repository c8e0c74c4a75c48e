/*
 * Draws on small targets, reads the pixels back and compares them with the expected colours.
 * PixelAt takes them straight from the target; the PNG tests go through SavePng and IMG_Load
 * instead, so they prove the written file too. Textures come from generated pixels, so each
 * expected colour can be worked out from the code. Each test creates its own Graphics and can run
 * alone; saved frames share one folder but have different file names.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/platform/Log.h"

namespace {

using rt::Near;

// Creating a folder that already exists is no error, so callers need not agree on who goes first.
// SavePng does not create missing folders itself.
std::string TmpDir() {
    std::string dir = std::string(FERNGRIT_TEST_TMP) + "/render";
    std::filesystem::create_directories(dir);
    return dir;
}

// Only the texture and size are set, so w and h must be the texture's own size for the sprite to
// cover it.
fg::Sprite Whole(int texture, int w, int h) {
    fg::Sprite s;
    s.texture = texture;
    s.w = w;
    s.h = h;
    return s;
}

TEST(Graphics, SavePngWritesTheFrameAsAReadablePng) {
    auto g = fg::Graphics::CreateOffscreen(64, 32);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->IsOffscreen());
    EXPECT_EQ(g->Width(), 64);
    EXPECT_EQ(g->Height(), 32);
    g->Clear(rt::kBlue);
    g->FillRect({0, 0, 16, 32}, rt::kRed);
    g->FillRect({48, 16, 16, 16}, {0, 1, 0, 0.5f});  // half green over blue
    g->Present();
    std::string path = TmpDir() + "/save.png";
    // A picture left by an earlier run could otherwise satisfy the load below.
    std::filesystem::remove(path);
    ASSERT_TRUE(g->SavePng(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load picks the surface format from the file. RGBA32 fixes the byte order in memory as r,
    // g, b, a, which px relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 32);
    auto px = [&](int x, int y) {
        // Rows may be padded, so the step down is pitch and not width * 4.
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return fg::Color::Bytes(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(px(2, 2), rt::kRed));
    EXPECT_TRUE(Near(px(30, 10), rt::kBlue));
    // (60, 30) lies in the half-green square: green is 0.5 * 1 + 0.5 * 0 and blue 0.5 * 0 + 0.5 *
    // 1.
    EXPECT_TRUE(Near(px(60, 30), {0, 0.5f, 0.5f, 1}));
    // Near ignores alpha, so the saved frame's opacity is checked on its own.
    EXPECT_EQ(px(30, 10).a, 1.0f);
    SDL_FreeSurface(rgba);

    fg::log::Capture capture;
    EXPECT_FALSE(g->SavePng(TmpDir() + "/no/such/dir/x.png"));
    EXPECT_TRUE(capture.HasError("screenshot: cannot write"));
}

TEST(Graphics, AWindowSavesTheFrameItLastPresented) {
    // SDL's dummy video driver: a real window code path with no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto g = fg::Graphics::CreateWindowed("test", 48, 24, false);
    // The hint is process-wide, and the override has done its work once the window exists.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->IsOffscreen());
    EXPECT_EQ(g->Width(), 48);
    EXPECT_EQ(g->Height(), 24);
    g->Clear(rt::kRed);
    g->FillRect({0, 0, 8, 8}, rt::kGreen);
    g->Present();
    g->Clear(rt::kBlue);  // the next frame, not yet shown
    std::string path = TmpDir() + "/window.png";
    ASSERT_TRUE(g->SavePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    EXPECT_TRUE(Near(fg::Color::Bytes(p[0], p[1], p[2]), rt::kGreen));
    // Steps to pixel (30, 12), outside the 8 x 8 green square. Blue here would mean that the frame
    // still being drawn was saved.
    p += 12 * rgba->pitch + 30 * 4;
    EXPECT_TRUE(Near(fg::Color::Bytes(p[0], p[1], p[2]), rt::kRed));
    SDL_FreeSurface(rgba);
}

TEST(Graphics, LoadsPngBytesAndRejectsOthers) {
    auto g = fg::Graphics::CreateOffscreen(16, 16);
    auto px = rt::Pixels(4, 2, [](int x, int) { return x < 2 ? rt::kRed : rt::kGreen; });
    std::string png = fg::Graphics::EncodePng(4, 2, px.data());
    ASSERT_FALSE(png.empty());
    int tex = g->LoadTexture(png, "two");
    ASSERT_GE(tex, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(g->TextureSize(tex, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    g->Clear(rt::kBlack);
    // Four texels over 16 px make 4 px each: column 2 shows texel 0 (red) and column 13 texel 3
    // (green). The sprite ends at y = 8, so (8, 12) stays black.
    g->DrawSprite(Whole(tex, 4, 2), {0, 0, 16, 8}, 0, false, false, rt::kWhite);
    EXPECT_TRUE(Near(g->PixelAt(2, 4), rt::kRed));
    EXPECT_TRUE(Near(g->PixelAt(13, 4), rt::kGreen));
    EXPECT_TRUE(Near(g->PixelAt(8, 12), rt::kBlack));
    // The first flag mirrors left to right, which brings green to column 2.
    g->DrawSprite(Whole(tex, 4, 2), {0, 8, 16, 8}, 0, true, false, rt::kWhite);
    EXPECT_TRUE(Near(g->PixelAt(2, 12), rt::kGreen));

    fg::log::Capture capture;
    EXPECT_EQ(g->LoadTexture("not a png", "junk"), -1);
    EXPECT_TRUE(capture.HasError("texture 'junk'"));
    // A freed slot is reused and drawing a freed texture does nothing.
    size_t live = g->LiveTextureCount();
    g->DestroyTexture(tex);
    EXPECT_EQ(g->LiveTextureCount(), live - 1);
    g->DrawSprite(Whole(tex, 4, 2), {0, 0, 16, 16}, 0, false, false, rt::kWhite);
    // A sprite holds just the texture's number, so one kept past DestroyTexture would show
    // whatever is loaded into the slot next.
    EXPECT_EQ(g->LoadTexture(png, "again"), tex);
}

// One partial draw and the quarters it must light. Method 0 fills from the left, method 1 sweeps
// clockwise from the top; amount is the share drawn, from 0 to 1.
struct FillCase {
    int method;
    float amount;
    // Which quarter of the square is drawn: top-left, top-right, bottom-left, bottom-right.
    bool tl, tr, bl, br;
};

TEST(Graphics, PartialFillsHorizontalAndRadial) {
    const FillCase cases[] = {
        {0, 0.5f, true, false, true, false},
        {0, 1.0f, true, true, true, true},
        {0, 0.0f, false, false, false, false},
        {1, 0.25f, false, true, false, false},  // clockwise from the top: the top-right quarter first
        {1, 0.5f, false, true, false, true},
        {1, 0.75f, false, true, true, true},
    };
    auto g = fg::Graphics::CreateOffscreen(40, 40);
    auto px = rt::Pixels(8, 8, [](int, int) { return rt::kWhite; });
    int tex = g->CreateTextureFromRgba(8, 8, px.data(), "white");
    for (const auto& c : cases) {
        g->Clear(rt::kBlack);
        g->DrawSpritePartial(Whole(tex, 8, 8), {0, 0, 40, 40}, c.amount, c.method, rt::kWhite);
        SCOPED_TRACE(testing::Message() << "method " << c.method << " amount " << c.amount);
        // The samples are the centres of the quarters, 10 px from the cuts at x = 20 and y = 20,
        // so rounding along an edge cannot change the result.
        EXPECT_TRUE(Near(g->PixelAt(10, 10), c.tl ? rt::kWhite : rt::kBlack));
        EXPECT_TRUE(Near(g->PixelAt(30, 10), c.tr ? rt::kWhite : rt::kBlack));
        EXPECT_TRUE(Near(g->PixelAt(10, 30), c.bl ? rt::kWhite : rt::kBlack));
        EXPECT_TRUE(Near(g->PixelAt(30, 30), c.br ? rt::kWhite : rt::kBlack));
    }
}

TEST(Graphics, ClipLimitsDrawingUntilCleared) {
    auto g = fg::Graphics::CreateOffscreen(20, 20);
    g->Clear(rt::kBlack);
    // The clip keeps x 0 to 9, so the same full-size fill reaches x = 5 but not x = 15 until
    // ClearClip.
    g->SetClip({0, 0, 10, 20});
    g->FillRect({0, 0, 20, 20}, rt::kRed);
    EXPECT_TRUE(Near(g->PixelAt(5, 5), rt::kRed));
    EXPECT_TRUE(Near(g->PixelAt(15, 5), rt::kBlack));
    g->ClearClip();
    g->FillRect({0, 0, 20, 20}, rt::kBlue);
    EXPECT_TRUE(Near(g->PixelAt(15, 5), rt::kBlue));
}

}  // namespace
