// One frame of world drawing offscreen at 1280 x 720 on the software renderer: the camera's view (40 x 22.5
// units, 32 px per unit) of a 100 x 50 block terrain (5,000 sprite renderers) and 50 creature-like sprites,
// half of them facing left. Goal: under 4 ms per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"

namespace {

constexpr int kW = 1280, kH = 720;

// A 256 x 64 atlas: 8 opaque 32 x 32 block tiles with a darker rim, and 8 creature tiles (32 x 48) with
// transparent corners.
int MakeAtlas(fg::Graphics& g, fg::SpriteStore& store) {
    // 80 rows: 32 for the block tiles and 48 for the creature tiles below them. Eight tiles of 32
    // fill the width.
    const int w = 256, h = 80;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            int tile = x / 32;
            if (y < 32) {
                bool rim = x % 32 < 2 || x % 32 > 29 || y < 2 || y > 29;
                // The factors keep each channel within a byte, so the casts do not wrap: red runs
                // from 20 (tile 0, rim) to 200 (tile 7), and green does not fall below 120 - 56 -
                // 40 = 24.
                p[0] = static_cast<uint8_t>(60 + tile * 20 - (rim ? 40 : 0));
                p[1] = static_cast<uint8_t>(120 - tile * 8 - (rim ? 40 : 0));
                p[2] = static_cast<uint8_t>(40 + tile * 10);
                p[3] = 255;
            } else {
                int cx = x % 32, cy = y - 32;
                // An upright ellipse about the tile's centre, roughly 14 pixels to each side and
                // 20 up and down. The corner gives 256 + 288 = 544, over 200, so it is
                // transparent.
                bool body = (cx - 16) * (cx - 16) + (cy - 24) * (cy - 24) / 2 < 200;
                p[0] = 230;
                p[1] = static_cast<uint8_t>(180 - tile * 15);
                p[2] = 160;
                p[3] = body ? 255 : 0;
            }
        }
    int tex = g.CreateTextureFromRgba(w, h, px.data(), "bench");
    std::vector<fg::Sprite> sprites;
    for (int i = 0; i < 8; ++i) {
        fg::Sprite block;
        block.name = "block_" + std::to_string(i);
        block.texture = tex;
        block.x = i * 32;
        block.w = block.h = 32;
        sprites.push_back(block);
        // Copied from the block, so it keeps the texture, column and width; what differs is set
        // below.
        fg::Sprite creature = block;
        creature.name = "creature_" + std::to_string(i);
        creature.y = 32;
        creature.h = 48;
        creature.pivot = {0.5f, 0};
        sprites.push_back(creature);
    }
    store.AddSheet("bench", sprites);
    return tex;
}

// A complete scene with its renderer. Members are built in order: the store and the renderer both
// need g, and the renderer needs scene. The scene is also given the address of sprites, so a
// Sandbox should not be copied or moved.
struct Sandbox {
    std::unique_ptr<fg::Graphics> g = fg::Graphics::CreateOffscreen(kW, kH);
    fg::Scene scene;
    fg::SpriteStore sprites{g.get()};
    fg::Renderer2D renderer{scene, g.get()};
    fg::Camera* camera = nullptr;
    std::vector<fg::GameObject*> creatures;

    Sandbox() {
        scene.SetService<fg::SpriteStore>(&sprites);
        // Must run before the loops below, which look up sprites by the names it adds.
        MakeAtlas(*g, sprites);
        auto* cam = scene.CreateObject("Main Camera");
        camera = cam->AddComponent<fg::Camera>();
        // Half the view height: 2 x 11.25 = 22.5 units over 720 pixels gives 32 pixels per unit,
        // the size of a block tile, so blocks are drawn unscaled.
        camera->orthographicSize = 11.25f;
        // The middle of the terrain, so the view spans x 30 to 70 and y -36.25 to -13.75 with
        // blocks all round it.
        cam->SetPosition({50, -25});
        auto* terrain = scene.CreateObject("Terrain");
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 100; ++x) {
                auto* block = scene.CreateObject("Block", terrain);
                block->SetLocalPosition({static_cast<float>(x), static_cast<float>(-50 + y)});
                auto* sprite = scene.CreateObject("Sprite", block);
                auto* r = sprite->AddComponent<fg::SpriteRenderer>();
                // Neighbours get different tiles: one column on adds 7 and one row up adds 3,
                // modulo 8. (0, 0) is tile 0, (1, 0) tile 7, (0, 1) tile 3.
                r->SetSprite(sprites.FindSprite("block_" + std::to_string((x * 7 + y * 3) % 8)));
                r->SetSortingLayer("Block");
            }
        for (int i = 0; i < 50; ++i) {
            auto* c = scene.CreateObject("Animal");
            // Two rows of 25, x from 32 to 68 at y = -30 and y = -22, so they all start in view.
            c->SetPosition({32.0f + (i % 25) * 1.5f, -30.0f + (i / 25) * 8});
            auto* root = scene.CreateObject("Root", c);
            // Mirrored on the parent, not on the sprite, so the renderer has to work out the
            // facing from the hierarchy.
            root->SetLocalScale({i % 2 ? -1.0f : 1.0f, 1});
            auto* r = scene.CreateObject("body", root)->AddComponent<fg::SpriteRenderer>();
            r->SetSprite(sprites.FindSprite("creature_" + std::to_string(i % 8)));
            r->SetSortingLayer("Creature");
            creatures.push_back(c);
        }
    }
};

void BM_DrawView(benchmark::State& state) {
    // Built before the loop, so creating some 10,000 objects is not part of the frame time.
    Sandbox s;
    for (auto _ : state) {
        s.renderer.Draw();
        s.g->Present();
    }
    state.counters["drawn"] = s.renderer.LastFrame().drawn;
    state.counters["registered"] = s.renderer.LastFrame().registered;
}
BENCHMARK(BM_DrawView)->Unit(benchmark::kMillisecond);

// Creatures walk and the camera pans every frame, as in play.
void BM_DrawViewMoving(benchmark::State& state) {
    Sandbox s;
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (size_t i = 0; i < s.creatures.size(); ++i) {
            fg::Vec2 p = s.creatures[i]->Position();
            // Odd creatures move left, which matches their mirrored Root.
            s.creatures[i]->SetPosition({p.x + (i % 2 ? -0.05f : 0.05f), p.y});
        }
        // Swings between x = 45 and 55. The view then reaches from 25 to 75 at most, so the
        // terrain still fills it.
        s.camera->gameObject()->SetPosition({50 + 5 * std::sin(t), -25});
        s.renderer.Draw();
        s.g->Present();
    }
    state.counters["drawn"] = s.renderer.LastFrame().drawn;
}
BENCHMARK(BM_DrawViewMoving)->Unit(benchmark::kMillisecond);

// The floor: the same number of plain SDL copies and the clear, with no scene at all.
void BM_RawSdlCopies(benchmark::State& state) {
    Sandbox s;
    // One real frame supplies the number of sprites drawn, so the copies below match the load of
    // BM_DrawView.
    s.renderer.Draw();
    int n = s.renderer.LastFrame().drawn;
    const fg::Sprite* block = s.sprites.FindSprite("block_1");
    for (auto _ : state) {
        s.g->Clear(fg::Color::Black());
        for (int i = 0; i < n; ++i) {
            // Rows of 41 tiles, 32 pixels apart, starting half a tile outside the screen. They
            // span -16 to 1296, which covers the width with clipped tiles at both edges, as a
            // scrolled view would have.
            float x = static_cast<float>((i % 41) * 32 - 16), y = static_cast<float>((i / 41) * 32 - 16);
            s.g->DrawSprite(*block, {x, y, 32, 32}, 0, false, false, fg::Color::White());
        }
        s.g->Present();
    }
    state.counters["copies"] = n;
}
BENCHMARK(BM_RawSdlCopies)->Unit(benchmark::kMillisecond);

}  // namespace
