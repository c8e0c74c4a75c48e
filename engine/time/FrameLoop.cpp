/*
 * Drives a frame by calling registered callbacks phase by phase, handing each the current
 * FrameTime. Frame updates the clocks, then turns scaled time into whole fixed steps through
 * accumulator_, whose remainder carries over to the next frame. Remove only empties an entry;
 * Frame erases the empties after its last phase, so no list shrinks while it is being walked.
 */
#include "engine/time/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/time/CpuClock.h"

namespace fg {

FrameLoop::FrameLoop() {
    time_.fixedDeltaTime = 0.02f;
}

int FrameLoop::Add(Phase phase, Callback callback) {
    int id = nextId_++;
    phases_[static_cast<int>(phase)].push_back({id, std::move(callback)});
    return id;
}

void FrameLoop::Remove(int id) {
    for (auto& list : phases_) {
        for (auto& e : list) {
            if (e.id == id) {
                e.callback = nullptr;
                removed_ = true;
            }
        }
    }
}

void FrameLoop::SetFixedDeltaTime(float seconds) {
    if (seconds > 0) time_.fixedDeltaTime = seconds;
}

void FrameLoop::Run(Phase phase) {
    if (profiling_) {
        double start = ThreadCpuMilliseconds();
        RunCallbacks(phase);
        phaseMs_[static_cast<int>(phase)] += ThreadCpuMilliseconds() - start;
        return;
    }
    RunCallbacks(phase);
}

void FrameLoop::RunCallbacks(Phase phase) {
    auto& list = phases_[static_cast<int>(phase)];
    // Callbacks added while running wait for the next round.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (list[i].callback) {
            // The copy also stays valid if the callback adds another and the list reallocates.
            auto cb = list[i].callback;  // a copy: the callback may remove itself
            cb(time_);
        }
    }
}

void FrameLoop::Frame(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.unscaledDeltaTime = realSeconds;
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.unscaledTime += realSeconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    std::fill(std::begin(phaseMs_), std::end(phaseMs_), 0.0);

    Run(Phase::Input);

    // With a 0.02 s step, a 0.05 s frame runs two steps and leaves 0.01 s.
    accumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    int steps = 0;
    // A small tolerance keeps 0.02 s frames from drifting into a skipped step by rounding.
    while (accumulator_ + 1e-7 >= step && steps < maxSteps_) {
        accumulator_ -= step;
        ++steps;
        ++stepCount_;
        Run(Phase::Step);
        Run(Phase::Physics);
    }
    // At a limit of 5, a 0.25 s frame spends 0.1 s and keeps 0.01 s of the other 0.15 s: whole
    // steps are dropped, the part step stays.
    if (steps == maxSteps_ && accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    // The tolerance above can leave a tiny negative remainder.
    if (accumulator_ < 0) accumulator_ = 0;
    stepsLastFrame_ = steps;

    Run(Phase::Frame);
    Run(Phase::Tween);
    Run(Phase::EndFrame);
    if (drawing_) Run(Phase::Draw);

    if (removed_) {
        for (auto& list : phases_) std::erase_if(list, [](const Entry& e) { return !e.callback; });
        removed_ = false;
    }
}

}  // namespace fg
