#pragma once
// What one frame tells the code that runs in it.
#include <cstdint>

namespace fg {

struct FrameTime {
    float deltaTime = 0.0f;          // scaled frame length
    float unscaledDeltaTime = 0.0f;  // real frame length
    double time = 0.0;               // scaled time since start
    double unscaledTime = 0.0;       // real time since start
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;  // physics step length
    uint64_t frameCount = 0;
};

}  // namespace fg
