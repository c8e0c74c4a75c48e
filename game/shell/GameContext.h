#pragma once
// The engine pieces the game's services and managers use. The game reads it from the scene (a test sets
// one with scene.SetService<GameContext>); without one it is filled from the scene's fg::Engine.
#include <functional>
#include <string>

namespace fg {
class AssetStore;
class Engine;
class FrameLoop;
class Input;
class KeyValueStore;
class Random;
class Scene;
class Scheduler;
class Settings;
class Tweens;
}  // namespace fg

namespace ferngrit {

struct GameContext {
    fg::Scene* scene = nullptr;
    fg::FrameLoop* loop = nullptr;
    fg::Scheduler* scheduler = nullptr;
    fg::AssetStore* assets = nullptr;
    fg::KeyValueStore* store = nullptr;
    fg::Random* random = nullptr;
    fg::Input* input = nullptr;        // may be null in unit tests
    fg::Settings* settings = nullptr;  // may be null in unit tests
    fg::Tweens* tweens = nullptr;
    std::string dataDir;     // empty: nothing is written to files
    int screenWidth = 1280;  // output width in pixels
    // Appends one line to a file of the data directory (the analytics sinks); null: nothing is written.
    std::function<bool(const std::string& fileName, const std::string& line)> appendDataLine;

    static GameContext FromEngine(fg::Engine& engine);
};

}  // namespace ferngrit
