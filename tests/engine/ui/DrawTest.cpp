/*
 * Renders UI widgets into a 320 x 180 offscreen target and checks single pixels to show that
 * position, stacking, fill, clipping, text and sprites come out where the layout puts them. Each
 * test builds its own screen, adds widgets in canvas units, draws, then reads pixels back, so a
 * pixel read reflects the last draw and not later changes to the widgets. Widget positions count
 * upwards from the bottom while pixel rows count down from the top, which is why the expected rows
 * look flipped. The last test also runs the world renderer over the same scene to show that a
 * sprite under a widget is left to the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/BundledFont.h"

namespace {

using fg::Color;
using fg::GameObject;
using uitest::Ui;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};

::testing::AssertionResult Near(Color got, Color want) {
    // Three steps of an 8-bit channel leave room for rounding on the way through the target. Alpha
    // is not compared.
    const float tol = 3.0f / 255;
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ") want ("
           << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

// 320 x 180 pixels: one pixel is 6 canvas units.
struct Screen : Ui {
    // Declared before the sprite store, which takes this pointer in its initialiser; members are
    // built in declaration order and destroyed in reverse.
    std::unique_ptr<fg::Graphics> g = fg::Graphics::CreateOffscreen(320, 180);
    fg::TextRenderer text{rt::GameFonts()};
    fg::SpriteStore sprites{g.get()};

    Screen() : Ui(320, 180) {
        scene.SetService<fg::SpriteStore>(&sprites);
        std::vector<uint8_t> px(4 * 4 * 4, 0);
        // Bytes 1 and 3 of each RGBA pixel are green and alpha; red and blue stay 0, so the
        // texture is opaque pure green.
        for (size_t i = 0; i < px.size(); i += 4) px[i + 1] = px[i + 3] = 255;
        fg::Sprite green;
        green.name = "green";
        green.texture = g->CreateTextureFromRgba(4, 4, px.data(), "green");
        green.w = green.h = 4;
        sprites.AddSheet("ui", {green});
    }
    void Draw() {
        g->Clear(kBlack);
        Frame();
        ui->Draw(*g, text);
    }
    // A widget by its bottom-left corner and size, in canvas units.
    GameObject* At(GameObject* parent, const std::string& name, fg::Vec2 corner, fg::Vec2 size, Color c) {
        // With anchors and pivot at zero, the corner counts from the parent's bottom-left corner,
        // so a child may take negative values.
        GameObject* o = Widget(parent, name, {0, 0}, {0, 0}, {0, 0}, corner, size);
        o->GetComponent<fg::Image>()->SetColor(c);
        return o;
    }
    Color Px(int x, int yFromTop) const { return g->PixelAt(x, yFromTop); }
};

TEST(UiDraw, AnImageColoursItsRectangle) {
    Screen s;
    // Canvas (60, 60) size 600 x 300: pixels x 10..109, y 10..59 from the bottom = rows 120..169.
    s.At(nullptr, "red", {60, 60}, {600, 300}, kRed);
    s.Draw();
    // Two opposite corner pixels and the centre are red, and the pixel just past each of the four
    // edges is black, so a shift or a size wrong by one pixel fails.
    EXPECT_TRUE(Near(s.Px(10, 169), kRed));
    EXPECT_TRUE(Near(s.Px(109, 120), kRed));
    EXPECT_TRUE(Near(s.Px(60, 145), kRed));
    EXPECT_TRUE(Near(s.Px(9, 145), kBlack));
    EXPECT_TRUE(Near(s.Px(110, 145), kBlack));
    EXPECT_TRUE(Near(s.Px(60, 119), kBlack));
    EXPECT_TRUE(Near(s.Px(60, 170), kBlack));
}

TEST(UiDraw, LaterSiblingsDrawOverEarlierOnes) {
    Screen s;
    GameObject* red = s.At(nullptr, "red", {60, 60}, {600, 300}, kRed);
    s.At(nullptr, "blue", {360, 60}, {600, 300}, kBlue);
    s.Draw();
    // Red covers x 10..109 and blue x 60..159. They overlap at x 80, where the later sibling
    // shows; x 30 and x 130 belong to one widget each.
    EXPECT_TRUE(Near(s.Px(30, 145), kRed));
    EXPECT_TRUE(Near(s.Px(80, 145), kBlue));
    red->SetAsLastSibling();
    s.Draw();
    EXPECT_TRUE(Near(s.Px(80, 145), kRed));
    EXPECT_TRUE(Near(s.Px(130, 145), kBlue));
}

TEST(UiDraw, SpritesFillsAndClips) {
    Screen s;
    GameObject* sprite = s.At(nullptr, "sprite", {0, 600}, {300, 300}, fg::Color::White());
    sprite->GetComponent<fg::Image>()->SetSprite("green");

    GameObject* bar = s.At(nullptr, "bar", {600, 600}, {600, 120}, kRed);
    auto* fill = bar->GetComponent<fg::Image>();
    fill->SetType(fg::Image::Type::Filled);
    fill->SetFillAmount(0.5f);  // pixels 100..149 of 100..199

    // A mask of 120 x 120 at (1200, 60) holding a 600 x 600 image: only the mask's square is drawn.
    GameObject* mask = s.At(nullptr, "mask", {1200, 60}, {120, 120}, kBlue);
    mask->AddComponent<fg::RectMask>();
    // Relative to the mask this starts at canvas (960, -180), so unclipped it would cover x
    // 160..259 from row 110 down. The black checks at (195, 160) and (210, 145) lie inside that
    // area and fail if clipping stops.
    s.At(mask, "big", {-240, -240}, {600, 600}, kGreen);
    s.Draw();

    EXPECT_TRUE(Near(s.Px(25, 55), kGreen));  // x 0..49, rows 30..79
    EXPECT_TRUE(Near(s.Px(110, 70), kRed));
    EXPECT_TRUE(Near(s.Px(155, 70), kBlack));
    EXPECT_TRUE(Near(s.Px(210, 160), kGreen));  // inside the mask (x 200..219, rows 150..169)
    EXPECT_TRUE(Near(s.Px(195, 160), kBlack));  // the big image beyond the mask
    EXPECT_TRUE(Near(s.Px(210, 145), kBlack));
    // Hits are clipped the same way.
    GameObject* hit = s.ui->HitTest({205, 25});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "big");
    EXPECT_EQ(s.ui->HitTest({190, 25}), nullptr);
}

TEST(UiDraw, TextDrawsInsideItsBox) {
    Screen s;
    ASSERT_TRUE(s.text.HasCjk()) << "no font with Chinese glyphs (install fonts-wqy-microhei)";
    GameObject* label = s.Widget(nullptr, "label", {0, 0}, {0, 0}, {0, 0}, {600, 300}, {900, 300}, false);
    auto* t = label->AddComponent<fg::Text>();
    t->SetText("你好");
    // 180 canvas units are 30 pixels, so two full-width glyphs take about 60 x 30 pixels and fit
    // the 150 x 50 box.
    t->SetFontSize(180);
    t->SetColor(fg::Color::White());
    t->SetAlignment(fg::TextAnchor::MiddleCenter);
    s.Draw();
    // The box is pixels x 100..249, rows 80..129.
    int inside = 0, outside = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            Color c = s.Px(x, y);
            // White text on black makes one channel enough; the threshold ignores faint edge
            // pixels.
            bool lit = c.r > 0.25f;
            bool in = x >= 100 && x < 250 && y >= 80 && y < 130;
            (in ? inside : outside) += lit ? 1 : 0;
        }
    }
    // A loose lower bound, because the exact count depends on the font.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace

namespace {

TEST(UiDraw, AFigureOfWorldSpritesOnTheCanvasIsDrawnThereAndNotInTheWorld) {
    Screen s;
    fg::Renderer2D world(s.scene, s.g.get());
    // A stage widget with its pivot at its bottom-left corner, canvas (540, 240); a figure (no rectangles) at
    // that pivot, one unit = 120 canvas units.
    GameObject* stage = s.At(nullptr, "stage", {540, 240}, {120, 120}, kBlack);
    // The stage is black like the cleared background, so only the sprite can light a pixel.
    GameObject* figure = s.scene.CreateObject("figure", stage);
    figure->SetLocalScale({120, 120});
    GameObject* part = s.scene.CreateObject("body", figure);
    auto* sprite = part->AddComponent<fg::SpriteRenderer>();
    sprite->SetSprite("green");
    sprite->SetSize({1, 1});
    s.Draw();
    // The sprite is centred on pixel (90, 140) and covers 20 x 20 pixels: x 80..99, rows 130..149.
    EXPECT_TRUE(Near(s.Px(90, 140), kGreen));
    // Opposite corners of the square: 1 unit x 120 / 6 = 20 pixels, 10 to each side of the centre.
    EXPECT_TRUE(Near(s.Px(80, 130), kGreen));
    EXPECT_TRUE(Near(s.Px(99, 149), kGreen));
    EXPECT_TRUE(Near(s.Px(101, 140), kBlack));
    EXPECT_TRUE(Near(s.Px(90, 128), kBlack));
    EXPECT_TRUE(sprite->DrawnByScreen());
    world.Draw();
    EXPECT_EQ(world.LastFrame().active, 0);  // the world renderer leaves it to the screen
}

}  // namespace
