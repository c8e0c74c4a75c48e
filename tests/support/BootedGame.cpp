/*
 * Boots the game on a headless engine and runs it frame by frame. The constructor clears the
 * global events, applies the settings, builds the engine, boots the game and runs frames until
 * loading ends or the limit is reached. Play then feeds scripted input through the same frames.
 */
#include "support/BootedGame.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "game/boot/Game.h"
#include "game/shell/GlobalEvent.h"

namespace ferngrit::testing {

BootedGame::BootedGame(BootOptions options) : options_(std::move(options)) {
    GlobalEvent::Ins().Clear();
    for (const auto& [name, value] : options_.settings) settings_.Set(name, value);
    fg::EngineOptions e;
    e.headless = true;
    e.draw = options_.draw;
    e.memoryStore = options_.dataDir.empty();
    if (!options_.dataDir.empty()) e.dataDir = options_.dataDir;
    e.seed = options_.seed;
    e.width = options_.width;
    e.height = options_.height;
    e.assetDir = options_.assetDir.empty() ? std::string(FERNGRIT_BUILD_ASSET_DIR) : options_.assetDir;
    engine_ = std::make_unique<fg::Engine>(e, settings_);
    if (options_.beforeBoot) options_.beforeBoot(*engine_);
    BootGame(*engine_);
    launcher_ = engine_->scene().Root()->GetComponentInChildren<GameLanuncher>(true);
    // One counter serves both loops: loading done after 40 frames with settleFrames at 100 leaves
    // 60 more to run.
    int frames = 0;
    for (; frames < options_.loadFrames && launcher_ && !launcher_->allProgramLoadDone; ++frames) Frame();
    for (; frames < options_.settleFrames; ++frames) Frame();
}

BootedGame::~BootedGame() {
    // The engine goes first, so events it might still add while shutting down are cleared too.
    engine_.reset();
    GlobalEvent::Ins().Clear();
}

int BootedGame::Play(const nlohmann::json& steps, int frameLimit) {
    auto script = std::make_unique<fg::InputScript>();
    script->LoadSteps(steps, "test");
    fg::InputScript* s = script.get();
    engine_->SetScript(std::move(script));
    for (int i = 0; i < frameLimit && !s->Done(); ++i) Frame();
    // A script cut off by the frame limit counts as one more failure.
    int failures = s->Failures() + (s->Done() ? 0 : 1);
    Frames(2);
    return failures;
}

}  // namespace ferngrit::testing
