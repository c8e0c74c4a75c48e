/*
 * Turns the loop's frame and step callbacks into streams and timers. Each subscription makes an
 * Item in one of three lists; RunFrame serves frame items and then timers, and RunStep serves step
 * items. Disposing only marks an item, and RunList sweeps it out after its round, so callbacks may
 * subscribe or unsubscribe freely while a list is running.
 */
#include "engine/rx/Scheduler.h"

#include <algorithm>

namespace fg {

Scheduler::Scheduler(FrameLoop& loop) : loop_(loop) {
    frameId_ = loop_.Add(Phase::Frame, [this](const FrameTime& t) { RunFrame(t); });
    stepId_ = loop_.Add(Phase::Step, [this](const FrameTime&) { RunStep(); });
}

// The loop's callbacks capture this, so they have to be removed before the scheduler goes.
Scheduler::~Scheduler() {
    loop_.Remove(frameId_);
    loop_.Remove(stepId_);
}

Subscription Scheduler::AddItem(std::shared_ptr<Item> item) {
    // Clearing fire also releases whatever the observer had captured, without waiting for the
    // sweep.
    auto sub = Subscription([item] { item->fire = nullptr; });
    item->alive = sub.AliveFlag();
    switch (item->kind) {
        case Item::Frame:
            frameItems_.push_back(item);
            break;
        case Item::Step:
            stepItems_.push_back(item);
            break;
        case Item::Timer:
            timerItems_.push_back(item);
            break;
    }
    return sub;
}

Observable<uint64_t> Scheduler::EveryUpdate() {
    return Observable<uint64_t>([this](Observable<uint64_t>::Observer o) {
        auto item = std::make_shared<Item>();
        item->kind = Item::Frame;
        item->fire = [o = std::move(o)](int64_t n) { o(static_cast<uint64_t>(n)); };
        return AddItem(item);
    });
}

Observable<uint64_t> Scheduler::EveryFixedUpdate() {
    return Observable<uint64_t>([this](Observable<uint64_t>::Observer o) {
        auto item = std::make_shared<Item>();
        item->kind = Item::Step;
        item->fire = [o = std::move(o)](int64_t n) { o(static_cast<uint64_t>(n)); };
        return AddItem(item);
    });
}

Observable<int64_t> Scheduler::Interval(double seconds, bool unscaled) {
    return Observable<int64_t>([this, seconds, unscaled](Observable<int64_t>::Observer o) {
        auto item = std::make_shared<Item>();
        item->kind = Item::Timer;
        // A period of zero would never move the timer forward, so it becomes a tiny positive one.
        item->period = seconds > 0 ? seconds : 1e-6;
        item->remaining = item->period;
        item->unscaled = unscaled;
        item->fire = [o = std::move(o)](int64_t n) { o(n); };
        return AddItem(item);
    });
}

Observable<int64_t> Scheduler::Timer(double seconds, bool unscaled) {
    return Observable<int64_t>([this, seconds, unscaled](Observable<int64_t>::Observer o) {
        auto item = std::make_shared<Item>();
        item->kind = Item::Timer;
        item->oneShot = true;
        // Even a delay of zero fires from RunFrame, not inside Subscribe.
        item->remaining = seconds > 0 ? seconds : 0;
        item->unscaled = unscaled;
        item->fire = [o = std::move(o)](int64_t n) { o(n); };
        return AddItem(item);
    });
}

void Scheduler::RunList(std::vector<std::shared_ptr<Item>>& list, const std::function<void(Item&)>& fn) {
    // Items added while running start on the next round.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // Holds its own reference, since a callback that adds an item can reallocate the list.
        auto item = list[i];
        if (item->fire && *item->alive) fn(*item);
    }
    std::erase_if(list, [](const std::shared_ptr<Item>& it) { return !it->fire || !*it->alive; });
}

void Scheduler::RunFrame(const FrameTime& t) {
    RunList(frameItems_, [&](Item& it) {
        // Runs a copy, because a callback that disposes its own subscription clears it.fire while
        // it is executing.
        auto fire = it.fire;
        fire(static_cast<int64_t>(t.frameCount));
    });
    RunList(timerItems_, [&](Item& it) {
        it.remaining -= it.unscaled ? t.unscaledDeltaTime : t.deltaTime;
        // A long frame fires once per interval it covered, up to a bound.
        for (int guard = 0; it.remaining <= 1e-6 && guard < 64; ++guard) {
            auto fire = it.fire;
            int64_t tick = it.ticks++;
            if (it.oneShot) {
                it.fire = nullptr;
                fire(tick);
                break;
            }
            it.remaining += it.period;
            fire(tick);
            if (!it.fire || !*it.alive) break;
        }
        // Still due after 64 firings: the backlog is dropped and a full period starts.
        if (!it.oneShot && it.remaining <= 1e-6) it.remaining = it.period;
    });
}

void Scheduler::RunStep() {
    ++steps_;
    RunList(stepItems_, [&](Item& it) {
        auto fire = it.fire;
        fire(static_cast<int64_t>(steps_));
    });
}

}  // namespace fg
