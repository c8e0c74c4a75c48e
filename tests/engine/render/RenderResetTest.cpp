// A renderer that lost its textures (SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET: a phone's GPU
// context lost on resume) gets them back from the kept pixels; text is drawn anew. A real window on SDL's
// dummy video driver, the events raised through SDL's queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"

namespace fg {
namespace {

// Runs the test body once per reset event. SDL reads SDL_VIDEODRIVER when its video starts, so the
// variable is set before the body builds its Engine; that Engine is a local, gone before TearDown
// puts the variable back.
class RenderReset : public ::testing::TestWithParam<SDL_EventType> {
  protected:
    void SetUp() override {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // Copied, because setenv may invalidate the pointer getenv returned. Left empty when the
        // variable was unset, which tells TearDown to unset it again.
        if (old) saved_ = old;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    // The middle pixel after drawing the texture over the whole output.
    static Color Drawn(Graphics& g, int texture) {
        // Black first, so an earlier drawing can't pass for this one; the white tint leaves the
        // texels' colours as they are.
        g.Clear(Color{0, 0, 0, 1});
        g.DrawTexture(texture, ScreenRect{0, 0, float(g.Width()), float(g.Height())}, Color{1, 1, 1, 1});
        return g.PixelAt(g.Width() / 2, g.Height() / 2);
    }

  private:
    std::optional<std::string> saved_;
};

TEST_P(RenderReset, TexturesAreMadeAgainAndTextIsDrawnAnew) {
    Settings settings;
    EngineOptions options;
    options.headless = false;
    options.width = 64;
    options.height = 48;
    options.memoryStore = true;
    Engine engine(options, settings);
    Graphics* g = engine.graphics();
    ASSERT_TRUE(g && !g->IsOffscreen()) << "no window on the dummy video driver";
    std::vector<uint8_t> green(8 * 8 * 4);
    // Four bytes per RGBA pixel: red and blue stay 0, and green 200 / 255 is about 0.78, above the
    // 0.7 expected below.
    for (size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 200;
        green[i + 3] = 255;
    }
    int texture = g->CreateTextureFromRgba(8, 8, green.data(), "green");
    ASSERT_GE(texture, 0);
    const Color before = Drawn(*g, texture);
    EXPECT_GT(before.g, 0.7f);
    EXPECT_LT(before.r, 0.1f);
    if (TextRenderer* text = engine.text()) {
        text->Draw(*g, "Ferngrit", ScreenRect{0, 0, 64, 48}, TextStyle{}, 1);
        // Something must be cached here, or the zero expected after the event would prove nothing.
        EXPECT_GT(text->CacheSize(), 0u);
    }

    // The loss has to show: red goes from under 0.1 to over 0.9. Otherwise the comparison after
    // the event would pass with nothing restored.
    g->SimulateContextLoss();
    EXPECT_GT(Drawn(*g, texture).r, 0.9f) << "the lost texture draws garbage";

    SDL_Event event{};
    event.type = GetParam();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // The pushed event waits in SDL's queue until this frame handles it.
    engine.Frame(1.0f / 60);

    // Drawn through the same texture id as before the loss, so ids held elsewhere must stay valid.
    // The tolerance of 0.02 is about 5 levels of 255.
    const Color after = Drawn(*g, texture);
    EXPECT_NEAR(after.r, before.r, 0.02f);
    EXPECT_NEAR(after.g, before.g, 0.02f);
    EXPECT_NEAR(after.b, before.b, 0.02f);
    if (TextRenderer* text = engine.text()) {
        EXPECT_EQ(text->CacheSize(), 0u) << "text is drawn anew";
    }
    int w = 0, h = 0;
    EXPECT_TRUE(g->TextureSize(texture, w, h));
    EXPECT_EQ(w, 8);
}

INSTANTIATE_TEST_SUITE_P(Events, RenderReset,
                         ::testing::Values(SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET),
                         [](const ::testing::TestParamInfo<SDL_EventType>& i) {
                             return i.param == SDL_RENDER_DEVICE_RESET ? "DeviceReset" : "TargetsReset";
                         });

}  // namespace
}  // namespace fg
