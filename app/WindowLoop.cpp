/*
 * Runs frames on real elapsed time until the limit or a quit request.
 */
#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/runtime/Engine.h"
#include "engine/time/FrameLoop.h"

namespace app {

void RunWindowLoop(fg::Engine& engine, int frameLimit, std::function<std::string()>) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    int frame = 0;
    while ((frameLimit == 0 || frame < frameLimit) && !engine.QuitRequested()) {
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // After a 3 s stall the game steps 0.1 s, not 3.
        engine.Frame(std::min(dt, 0.1f));
        ++frame;
        int fps = engine.loop().TargetFrameRate();
        // Counted from the frame's start, so its work is included: 60 fps gives 16666
        // microseconds.
        if (fps > 0) std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / fps));
    }
}

}  // namespace app
