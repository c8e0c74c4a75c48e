#pragma once
// One frame, in a fixed order: input; each fixed step that is due (step callbacks, the physics step, the
// step's contact reports); frame callbacks and timers; tweens; deferred destroys; drawing.
// The frame's real length is passed in, so tests and headless runs step time exactly.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/time/FrameTime.h"

namespace fg {

enum class Phase : uint8_t {
    Input,     // once per frame, first
    Step,      // per fixed step: game movement
    Physics,   // per fixed step: the physics step and its reports
    Frame,     // once per frame: component updates, streams, timers
    Tween,     // once per frame
    EndFrame,  // once per frame: deferred destroys
    Draw,      // once per frame, last
    Count
};

class FrameLoop {
  public:
    using Callback = std::function<void(const FrameTime&)>;

    FrameLoop();

    // Callbacks run in their phase in the order they were added. Removing one while the loop runs is safe.
    int Add(Phase phase, Callback callback);
    void Remove(int id);

    // Runs one frame lasting `realSeconds` of real time.
    void Frame(float realSeconds);

    const FrameTime& Time() const { return time_; }
    float TimeScale() const { return time_.timeScale; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    float FixedDeltaTime() const { return time_.fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    // Fixed steps beyond this many in one frame are dropped (a long frame does not snowball).
    void SetMaxStepsPerFrame(int steps) { maxSteps_ = steps < 1 ? 1 : steps; }
    int MaxStepsPerFrame() const { return maxSteps_; }
    // The rate a windowed run paces itself to; headless runs ignore it.
    void SetTargetFrameRate(int fps) { targetFps_ = fps; }
    int TargetFrameRate() const { return targetFps_; }
    // Off while the app may not draw (in the background on a phone): frames run without their draw phase.
    void SetDrawing(bool on) { drawing_ = on; }
    bool Drawing() const { return drawing_; }
    // Fixed steps run so far, and in the last frame.
    uint64_t StepCount() const { return stepCount_; }
    int StepsLastFrame() const { return stepsLastFrame_; }

    // CPU time spent in each phase during the last frame, in milliseconds (all fixed steps of the frame
    // summed), kept only while profiling is on. For benchmarks and profiling; never for game logic.
    void SetProfiling(bool on) { profiling_ = on; }
    bool Profiling() const { return profiling_; }
    double PhaseMilliseconds(Phase phase) const { return phaseMs_[static_cast<int>(phase)]; }

  private:
    void Run(Phase phase);
    void RunCallbacks(Phase phase);

    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> phases_[static_cast<int>(Phase::Count)];
    FrameTime time_;
    double accumulator_ = 0.0;
    int maxSteps_ = 5;
    int targetFps_ = 60;
    int nextId_ = 1;
    uint64_t stepCount_ = 0;
    int stepsLastFrame_ = 0;
    bool removed_ = false;
    bool profiling_ = false;
    double phaseMs_[static_cast<int>(Phase::Count)] = {};
    bool drawing_ = true;
};

}  // namespace fg
