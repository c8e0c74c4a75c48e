#pragma once
// A small offscreen world for render tests: graphics, a scene with a world renderer, a sprite store with a
// generated sheet of solid sprites, and a camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace rt {

inline constexpr fg::Color kRed{1, 0, 0, 1};
inline constexpr fg::Color kBlue{0, 0, 1, 1};
inline constexpr fg::Color kGreen{0, 1, 0, 1};
inline constexpr fg::Color kWhite{1, 1, 1, 1};
inline constexpr fg::Color kBlack{0, 0, 0, 1};

inline ::testing::AssertionResult Near(fg::Color got, fg::Color want, float tol = 3.0f / 255.0f) {
    if (std::fabs(got.r - want.r) <= tol && std::fabs(got.g - want.g) <= tol &&
        std::fabs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ") want ("
           << want.r * 255 << ", " << want.g * 255 << ", " << want.b * 255 << ")";
}

// RGBA pixels of w x h filled by `pick(x, y)`.
template <typename F>
std::vector<uint8_t> Pixels(int w, int h, F pick) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            fg::Color c = pick(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * 255);
        }
    return px;
}

// Sprites of the generated sheet "test" (8 px = 1 unit): "red", "blue", "green", "white"; "split" (left
// half red, right half blue, top row green); "bar" (12 x 4, 4 px red borders left and right, blue middle);
// "hole" (red with a clear 4 x 4 centre).
inline void AddTestSheet(fg::Graphics& g, fg::SpriteStore& store) {
    const int w = 64, h = 8;
    auto px = Pixels(w, h, [](int x, int y) {
        int cell = x / 8, cx = x % 8;
        switch (cell) {
            case 0:
                return kRed;
            case 1:
                return kBlue;
            case 2:
                return kGreen;
            case 3:
                return kWhite;
            case 4:
                return y == 0 ? kGreen : (cx < 4 ? kRed : kBlue);
            case 7:
                return (cx >= 2 && cx < 6 && y >= 2 && y < 6) ? fg::Color::Clear() : kRed;
            default:  // the bar: x 40..51, y 0..3
                if (y >= 4 || x >= 52) return fg::Color::Clear();
                return (x - 40 < 4 || x - 40 >= 8) ? kRed : kBlue;
        }
    });
    int tex = g.CreateTextureFromRgba(w, h, px.data(), "test");
    ASSERT_GE(tex, 0);
    auto make = [&](const char* name, int x, int sw, int sh) {
        fg::Sprite s;
        s.name = name;
        s.texture = tex;
        s.x = x;
        s.w = sw;
        s.h = sh;
        s.pixelsPerUnit = 8;
        return s;
    };
    fg::Sprite bar = make("bar", 40, 12, 4);
    bar.borderLeft = bar.borderRight = 4;
    store.AddSheet("test", {make("red", 0, 8, 8), make("blue", 8, 8, 8), make("green", 16, 8, 8),
                            make("white", 24, 8, 8), make("split", 32, 8, 8), bar, make("hole", 56, 8, 8)});
}

// 320 x 180 pixels; the camera at the origin shows x -8..8 and y -4.5..4.5 at 20 px per unit.
struct World {
    std::unique_ptr<fg::Graphics> g;
    fg::Scene scene;
    fg::SpriteStore sprites;
    fg::Renderer2D renderer;
    fg::Camera* camera = nullptr;

    explicit World(int w = 320, int h = 180)
        : g(fg::Graphics::CreateOffscreen(w, h)), sprites(g.get()), renderer(scene, g.get()) {
        scene.SetService<fg::SpriteStore>(&sprites);
        AddTestSheet(*g, sprites);
        auto* cam = scene.CreateObject("Main Camera");
        camera = cam->AddComponent<fg::Camera>();
        camera->orthographicSize = h / 40.0f;
        camera->background = kBlack;
    }

    fg::SpriteRenderer* Sprite(const std::string& sprite, fg::Vec2 at, fg::GameObject* parent = nullptr) {
        auto* o = scene.CreateObject(sprite, parent);
        o->SetLocalPosition(at);
        auto* r = o->AddComponent<fg::SpriteRenderer>();
        r->SetSprite(sprites.FindSprite(sprite));
        return r;
    }

    fg::Color At(fg::Vec2 world) const {
        fg::Vec2 p = camera->WorldToPixel(world);
        return g->PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
};

}  // namespace rt
