// The overlay on a real canvas: it covers every screen, takes the taps and draws the card.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextRenderer.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdOverlay.h"
#include "tests/engine/render/BundledFont.h"

namespace ferngrit {
namespace {

constexpr int kW = 1280, kH = 720;

// A game screen with the ad overlay above it. The scene updates from the frame loop, while Frame()
// feeds input to the UI by hand, and gameClicks counts the taps that get through to the game.
struct OverlayFixture : ::testing::Test {
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::Input input;
    std::unique_ptr<fg::UiSystem> ui;
    std::shared_ptr<HouseAdNetwork> network;
    HouseAdOverlay* overlay = nullptr;
    int gameClicks = 0;

    void SetUp() override {
        fg::log::SetConsole(false);
        loop.Add(fg::Phase::Frame, [this](const fg::FrameTime& t) { scene.RunUpdate(t); });
        input.SetScreenSize(kW, kH);
        scene.SetService<fg::Input>(&input);
        ui = std::make_unique<fg::UiSystem>(scene, &input);
        ui->SetScreenSize(kW, kH);

        // A game screen with one full-screen button under the overlay.
        fg::GameObject* screen = scene.CreateObject("GameCanvas");
        auto* rt = screen->AddComponent<fg::RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        screen->AddComponent<fg::Canvas>();
        fg::GameObject* button = scene.CreateObject("playButton", screen);
        auto* brt = button->AddComponent<fg::RectTransform>();
        // The button fills the whole screen, so a tap anywhere that the overlay lets through is
        // counted.
        brt->SetAnchors({0, 0}, {1, 1});
        brt->SetSizeDelta({0, 0});
        button->AddComponent<fg::Image>()->SetColor(fg::Color::Bytes(0, 0, 255));
        button->AddComponent<fg::Button>()->onClick.AddListener([this] { ++gameClicks; });

        HouseAdOptions options;
        // Two frames of 0.05 s; the tests run four after a load request to be clearly past it.
        options.loadDelay = 0.1f;
        HouseAdCatalogue catalogue;
        HouseAd ad;
        ad.id = "red";
        ad.background = fg::Color::Bytes(200, 30, 30);
        ad.titleEN = "House ad";
        // With a single ad in the catalogue, the colours checked in the drawing test are known in
        // advance.
        catalogue.ads.push_back(ad);
        network = std::make_shared<HouseAdNetwork>(loop, options, catalogue);
        overlay = HouseAdOverlay::Create(scene, network);
    }
    void TearDown() override {
        // The UI system was built on the scene and input, so it goes while both still exist.
        ui.reset();
        fg::log::SetConsole(true);
    }
    // Input reaches the UI before the loop runs, so a click is handled ahead of that frame's scene
    // update. Each call advances ad time by 0.05 s.
    void Frame() {
        input.BeginFrame();
        ui->ProcessInput(input);
        loop.Frame(0.05f);
        input.EndFrame();
    }
    // Press and release are both injected before the first frame. The two frames also count
    // towards an ad's countdown, 0.1 s per tap.
    void Tap(fg::Vec2 at) {
        input.InjectMouse(true, at);
        input.InjectMouse(false, at);
        Frame();
        Frame();
    }
    // Gives screen pixels, ready for Tap(). The path is searched below the overlay's canvas and
    // must name an object with a RectTransform.
    fg::Vec2 CenterOf(const char* path) {
        fg::GameObject* o = overlay->CanvasObject()->Find(path);
        return o->GetComponent<fg::RectTransform>()->ScreenCenter();
    }
};

TEST_F(OverlayFixture, CoversTheGameAndTakesItsTaps) {
    Frame();
    Tap({kW / 2.0f, kH / 2.0f});
    EXPECT_EQ(gameClicks, 1);  // nothing on screen yet
    EXPECT_FALSE(overlay->CanvasObject()->activeSelf());

    network->LoadRewardedAd("r");
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_TRUE(network->IsRewardedAdReady("r"));
    int clicked = 0;
    network->Rewarded.OnAdClickedEvent.Subscribe([&] { ++clicked; });
    network->ShowRewardedAd("r");
    Frame();
    ASSERT_TRUE(overlay->CanvasObject()->activeSelf());
    EXPECT_EQ(overlay->StatusText(), "Reward in 5 s");

    // Both taps are kept from the game, but only the one on the card counts as an ad click.
    Tap({kW / 2.0f, kH / 2.0f});  // on the card
    Tap({5, 5});                  // on the backdrop
    Frame();
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(clicked, 1);

    bool hidden = false;
    network->Rewarded.OnAdHiddenEvent.Subscribe([&] { hidden = true; });
    // Only about 0.3 s of the five have passed, so a rewarded ad can be closed before its
    // countdown ends.
    Tap(CenterOf("closeButton"));
    Frame();
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(overlay->CanvasObject()->activeSelf());
    // With the overlay hidden again, the same spot reaches the game button.
    Tap({kW / 2.0f, kH / 2.0f});
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(OverlayFixture, InterstitialOffersCloseOnlyAfterItsTime) {
    network->LoadInterstitial("i");
    for (int i = 0; i < 4; ++i) Frame();
    network->ShowInterstitial("i");
    Frame();
    fg::GameObject* close = overlay->CanvasObject()->Find("closeButton");
    EXPECT_FALSE(close->activeSelf());
    EXPECT_EQ(overlay->StatusText(), "Close in 2 s");
    // 41 frames of 0.05 s make 2.05 s, just past the two seconds announced.
    for (int i = 0; i < 41; ++i) Frame();
    EXPECT_TRUE(close->activeSelf());
    // Back closes what may be closed.
    EXPECT_TRUE(network->Back());
    // The result of Back() is checked after one more frame.
    Frame();
    EXPECT_FALSE(network->IsShowingOverlay());
}

TEST_F(OverlayFixture, DrawsTheCardOverTheGame) {
    auto graphics = fg::Graphics::CreateOffscreen(kW, kH);
    ASSERT_TRUE(graphics);
    fg::TextRenderer text{rt::GameFonts()};
    network->LoadRewardedAd("r");
    for (int i = 0; i < 4; ++i) Frame();
    network->ShowRewardedAd("r");
    Frame();
    graphics->Clear(fg::Color::Black());
    ui->Draw(*graphics, text);

    fg::GameObject* card = overlay->CanvasObject()->Find("ad/card");
    fg::UiRect r = card->GetComponent<fg::RectTransform>()->ScreenRect();
    // UI coordinates grow upwards and image rows downwards, so y is flipped: yUp 4 reads row 715.
    auto pixel = [&](float x, float yUp) {
        return graphics->PixelAt(static_cast<int>(x), kH - 1 - static_cast<int>(yUp));
    };
    // Twelve pixels in from the corner, the card should show its plain background, red 200 / 255,
    // about 0.78.
    fg::Color inside = pixel(r.x + 12, r.y + 12);
    EXPECT_NEAR(inside.r, 200 / 255.0f, 0.05f);
    EXPECT_NEAR(inside.b, 30 / 255.0f, 0.05f);
    fg::Color backdrop = pixel(4, 4);  // the blue game button, dimmed
    // The button is full blue without red. Blue under 0.3 shows the dimming, and low red shows
    // that the card's colour does not reach this corner.
    EXPECT_LT(backdrop.b, 0.3f);
    EXPECT_LT(backdrop.r, 0.1f);
}

}  // namespace
}  // namespace ferngrit
