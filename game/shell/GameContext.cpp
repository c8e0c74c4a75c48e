/*
 * Fills a GameContext with pointers to the parts of an engine that keeps owning them, so the
 * context must not be used after the engine is gone.
 */
#include "game/shell/GameContext.h"

#include "engine/runtime/Engine.h"

namespace ferngrit {

GameContext GameContext::FromEngine(fg::Engine& engine) {
    GameContext c;
    c.scene = &engine.scene();
    c.loop = &engine.loop();
    c.scheduler = &engine.scheduler();
    c.assets = &engine.assets();
    c.store = &engine.store();
    c.random = &engine.random();
    c.input = &engine.input();
    c.settings = &engine.settings();
    c.tweens = &engine.tweens();
    c.dataDir = engine.dataDir();
    // The width is read once; a later change to the engine's options does not reach this context.
    c.screenWidth = engine.options().width;
    c.appendDataLine = [&engine](const std::string& file, const std::string& line) {
        return engine.AppendDataLine(file, line);
    };
    return c;
}

}  // namespace ferngrit
