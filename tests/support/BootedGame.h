#pragma once
// The whole game booted as the app boots it: the real engine (headless), the real assets, a memory store
// unless a data folder is named, loaded within a frame limit. Tests and benchmarks share it.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "game/shell/GameLanuncher.h"

namespace ferngrit::testing {

struct BootOptions {
    int width = 1920;
    int height = 1080;
    uint64_t seed = 7;
    bool draw = false;
    // Empty: a memory store. Otherwise saves go to this folder's store, as the app's do.
    std::string dataDir;
    // The staged assets by default (the game's own, with their index).
    std::string assetDir;
    // Settings set before the engine starts ("guide" = "false" ...).
    std::vector<std::pair<std::string, std::string>> settings;
    // Frames to wait for the loading at most, and frames the boot runs at least (loaded or not).
    int loadFrames = 600;
    int settleFrames = 0;
    float frameSeconds = 1.0f / 60;
    // Runs on the engine before the game boots (an ad network of the test's as a scene service ...).
    std::function<void(fg::Engine&)> beforeBoot;
};

class BootedGame {
  public:
    explicit BootedGame(BootOptions options = {});
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    fg::Engine& engine() { return *engine_; }
    fg::Settings& settings() { return settings_; }
    GameLanuncher* launcher() const { return launcher_; }
    // Every service and manager finished loading within the frame limit.
    bool loaded() const { return launcher_ && launcher_->allProgramLoadDone; }

    void Frame(float seconds = 0) { engine_->Frame(seconds > 0 ? seconds : options_.frameSeconds); }
    void Frames(int n, float seconds = 0) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Plays script steps to their end (at most `frameLimit` frames) and two frames more, so that a last
    // release is read. The number of steps that could not be done.
    int Play(const nlohmann::json& steps, int frameLimit = 2000);

    template <typename T>
    T* Service() const {
        return launcher_ ? dynamic_cast<T*>(launcher_->FindService(T::kClassName)) : nullptr;
    }
    template <typename T>
    T* Manager() const {
        return launcher_ ? dynamic_cast<T*>(launcher_->FindManager(T::kTypeName)) : nullptr;
    }

  private:
    BootOptions options_;
    fg::Settings settings_;
    std::unique_ptr<fg::Engine> engine_;
    GameLanuncher* launcher_ = nullptr;
};

}  // namespace ferngrit::testing
