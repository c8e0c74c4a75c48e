// A whole frame as the game draws it: terrain, a figure of parts, a burst, and a line of English and
// Chinese over the world, saved as a PNG for a look (test-tmp/render/demo.png).
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/BundledFont.h"

namespace {

TEST(Demo, TerrainFigureBurstAndTextSaveAsPng) {
    rt::World w(640, 360);  // 32 x 18 units at 20 px per unit
    w.camera->background = fg::Color::Bytes(110, 170, 230);
    w.camera->gameObject()->SetPosition({0, 2});

    // Terrain: grass over soil, with a step.
    for (int x = -17; x <= 17; ++x) {
        int top = x > 3 ? 0 : -1;
        for (int y = -8; y <= top; ++y) {
            auto* block =
                w.Sprite(y == top ? "green" : "white", {static_cast<float>(x), static_cast<float>(y)});
            block->SetSortingLayer("Block");
            if (y != top)
                block->SetColor((x + y) % 2 ? fg::Color::Bytes(150, 100, 60) : fg::Color::Bytes(130, 85, 50));
        }
    }
    // A stick figure facing left: body, head and a raised arm under a mirrored root.
    auto* hero = w.scene.CreateObject("Player");
    hero->SetPosition({-2, 0.5f});
    auto* root = w.scene.CreateObject("Root", hero);
    root->SetLocalScale({-1, 1});
    auto part = [&](const char* name, const char* sprite, fg::Vec2 at, fg::Vec2 size, float rot) {
        auto* r = w.Sprite(sprite, at, root);
        r->gameObject()->SetName(name);
        r->gameObject()->SetLocalScale(size);
        r->gameObject()->SetLocalRotation(rot);
        r->SetSortingLayer("Player");
        return r;
    };
    part("body", "white", {0, 1}, {0.2f, 1.2f}, 0)->SetColor(rt::kBlack);
    part("head", "white", {0, 1.9f}, {0.6f, 0.6f}, 0);
    part("arm", "red", {0.35f, 1.35f}, {0.8f, 0.15f}, 40);
    auto* pig = w.Sprite("hole", {3, 1});
    pig->SetSortingLayer("Creature");
    pig->gameObject()->SetLocalScale({1.5f, 1});

    auto* fx = w.scene.CreateObject("burst");
    fx->SetPosition({5, 2});
    auto* burst = fx->AddComponent<fg::ParticleBurst>();
    fg::Random rng(11);
    burst->SetRandom(&rng);
    burst->startColor = fg::Color::Bytes(255, 200, 40);
    burst->endColor = fg::Color::Bytes(255, 60, 0, 0);
    burst->startSize = 0.4f;
    burst->Play();
    burst->Advance(0.15f);

    w.renderer.Draw();
    fg::TextRenderer text{rt::GameFonts()};
    ASSERT_TRUE(text.HasCjk()) << "install fonts-wqy-microhei";
    fg::TextStyle style;
    style.size = 28;
    style.align = 1;
    text.Draw(*w.g, "Ferngrit 方块世界 Level 1", {0, 10, 640, 40}, style, 0);
    w.g->Present();

    std::string dir = std::string(FERNGRIT_TEST_TMP) + "/render";
    std::filesystem::create_directories(dir);
    std::string path = dir + "/demo.png";
    ASSERT_TRUE(w.g->SavePng(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 640);
    EXPECT_EQ(back->h, 360);
    SDL_FreeSurface(back);
    EXPECT_TRUE(rt::Near(w.At({8, 5}), fg::Color::Bytes(110, 170, 230)));  // sky
    EXPECT_TRUE(rt::Near(w.At({8, -3}), fg::Color::Bytes(150, 100, 60)));  // soil
}

}  // namespace
