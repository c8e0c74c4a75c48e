#pragma once
// Streams driven by the frame loop: every frame, every fixed step, interval and one-shot timers.
// Timers run on scaled time (stopped by time scale 0) unless made with `unscaled`.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/time/FrameLoop.h"

namespace fg {

class Scheduler {
  public:
    // Hooks into `loop`: frame streams and timers in Phase::Frame, step streams in Phase::Step.
    explicit Scheduler(FrameLoop& loop);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Every frame, with the frame count. Runs whatever the time scale.
    Observable<uint64_t> EveryUpdate();
    // Every fixed step, with the step count (none while the time scale is 0).
    Observable<uint64_t> EveryFixedUpdate();
    // Every `seconds`, with the tick number from 0. A long frame fires every interval it covered.
    Observable<int64_t> Interval(double seconds, bool unscaled = false);
    // Once after `seconds`, with 0; then the subscription ends.
    Observable<int64_t> Timer(double seconds, bool unscaled = false);

    FrameLoop& Loop() { return loop_; }

  private:
    struct Item {
        enum Kind { Frame, Step, Timer } kind;
        double period = 0;     // interval; 0 for one-shot
        double remaining = 0;  // until the next tick, when made
        double due = 0;        // the next tick on its clock
        uint64_t order = 0;    // timers due in one frame fire in the order they were made
        bool unscaled = false;
        bool oneShot = false;
        int64_t ticks = 0;
        std::function<void(int64_t)> fire;
        std::shared_ptr<const bool> alive;
    };
    Subscription AddItem(std::shared_ptr<Item> item);
    void RunFrame(const FrameTime& t);
    void RunStep();
    static void RunList(std::vector<std::shared_ptr<Item>>& list, const std::function<void(Item&)>& fn);
    // Timers wait in a heap by due time on their clock, so a frame costs the timers due, not all of them.
    void PushTimer(std::shared_ptr<Item> item);
    void RunTimers(const FrameTime& t);

    FrameLoop& loop_;
    int frameId_ = 0;
    int stepId_ = 0;
    uint64_t steps_ = 0;
    std::vector<std::shared_ptr<Item>> frameItems_;
    std::vector<std::shared_ptr<Item>> stepItems_;
    std::vector<std::shared_ptr<Item>> timerHeaps_[2];  // scaled, unscaled
    double clocks_[2] = {0, 0};                         // seconds of scaled and unscaled time
    uint64_t timersMade_ = 0;
    std::vector<std::shared_ptr<Item>> dueNow_;
};

}  // namespace fg
