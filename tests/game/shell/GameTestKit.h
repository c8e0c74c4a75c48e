#pragma once
// The engine pieces a game unit test needs, wired like the engine does: a frame loop driving the scene,
// a scheduler, an asset store over files held in memory, a memory store and a seeded generator.
#include <memory>
#include <string>

#include "engine/assets/AssetSource.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/rx/Scheduler.h"
#include "engine/storage/MemoryStore.h"
#include "engine/time/FrameLoop.h"
#include "game/shell/GameContext.h"

namespace ferngrit::testing {

struct GameTestKit {
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::Scheduler scheduler{loop};
    fg::ComponentRegistry registry;
    fg::MemorySource* source = nullptr;
    std::unique_ptr<fg::AssetStore> assets;
    fg::MemoryStore memoryStore;
    fg::Random random{42};
    fg::Input input;
    GameContext context;

    GameTestKit() {
        auto src = std::make_unique<fg::MemorySource>();
        source = src.get();
        assets = std::make_unique<fg::AssetStore>(std::move(src), registry, &loop);
        loop.Add(fg::Phase::Input, [this](const fg::FrameTime&) { input.BeginFrame(); });
        loop.Add(fg::Phase::Frame, [this](const fg::FrameTime& t) { scene.RunUpdate(t); });
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) {
            scene.FlushDestroyed();
            input.EndFrame();
        });
        context.scene = &scene;
        context.loop = &loop;
        context.scheduler = &scheduler;
        context.assets = assets.get();
        context.store = &memoryStore;
        context.random = &random;
        context.input = &input;
        scene.SetService<GameContext>(&context);
    }

    // Adds a file under the asset root ("tables/ItemConfigs.json") and rescans.
    void Put(const std::string& path, const std::string& content) {
        source->Put(path, content);
        assets->Rescan();
    }

    void Frame(float seconds = 0.02f) { loop.Frame(seconds); }
    void Frames(int n, float seconds = 0.02f) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
};

}  // namespace ferngrit::testing
