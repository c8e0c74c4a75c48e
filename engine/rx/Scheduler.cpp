/*
 * Turns the frame loop's two callbacks into streams. Subscribing makes an Item around the
 * observer, and AddItem files it with the frame streams, the step streams or one of two timer
 * heaps and returns the Subscription that ends it. A frame runs its streams first, then advances
 * both clocks and fires the due timers. Disposing only clears the item's callback; a later pass
 * drops the item, so a callback can dispose or subscribe without disturbing the pass it runs in.
 */
#include "engine/rx/Scheduler.h"

#include <algorithm>

namespace fg {

Scheduler::Scheduler(FrameLoop& loop) : loop_(loop) {
    frameId_ = loop_.Add(Phase::Frame, [this](const FrameTime& t) { RunFrame(t); });
    stepId_ = loop_.Add(Phase::Step, [this](const FrameTime&) { RunStep(); });
}

// Both callbacks capture this, so they must leave the loop before the scheduler goes, and the loop
// must outlive it.
Scheduler::~Scheduler() {
    loop_.Remove(frameId_);
    loop_.Remove(stepId_);
}

Subscription Scheduler::AddItem(std::shared_ptr<Item> item) {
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
            item->order = timersMade_++;
            // An absolute time on the item's own clock, so waiting timers need no update per
            // frame.
            item->due = clocks_[item->unscaled ? 1 : 0] + item->remaining;
            PushTimer(item);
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
        // A period of 0 becomes one microsecond so that each tick still moves the timer on; a 16
        // ms frame then hits the bound of 64 ticks in RunTimers.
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
        // The copied pointer keeps the item valid when a callback adds a stream and the vector
        // reallocates.
        auto item = list[i];
        if (item->fire && *item->alive) fn(*item);
    }
    std::erase_if(list, [](const std::shared_ptr<Item>& it) { return !it->fire || !*it->alive; });
}

void Scheduler::RunFrame(const FrameTime& t) {
    RunList(frameItems_, [&](Item& it) {
        // Called through a copy: disposing from inside the callback clears it.fire, which would
        // destroy the function while it runs.
        auto fire = it.fire;
        fire(static_cast<int64_t>(t.frameCount));
    });
    // The clocks advance only in here, so a zero-delay timer made by a frame stream above still
    // fires in this frame.
    RunTimers(t);
}

void Scheduler::PushTimer(std::shared_ptr<Item> item) {
    auto& heap = timerHeaps_[item->unscaled ? 1 : 0];
    heap.push_back(std::move(item));
    std::push_heap(heap.begin(), heap.end(),
                   [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
                       // The std heap functions keep the largest in front, so the comparison is
                       // reversed to put the earliest due there; RunTimers must pop with the same
                       // ordering.
                       return a->due > b->due || (a->due == b->due && a->order > b->order);
                   });
}

void Scheduler::RunTimers(const FrameTime& t) {
    auto later = [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
        return a->due > b->due || (a->due == b->due && a->order > b->order);
    };
    clocks_[0] += t.deltaTime;
    clocks_[1] += t.unscaledDeltaTime;
    // The timers due this frame (made before it ran), in the order they were made; timers made while
    // they fire start on the next frame.
    dueNow_.clear();
    for (int c = 0; c < 2; ++c) {
        auto& heap = timerHeaps_[c];
        // A disposed timer stays in its heap until it reaches the front, then goes whatever its
        // due time.
        while (!heap.empty() &&
               (heap.front()->due - clocks_[c] <= 1e-6 || !heap.front()->fire || !*heap.front()->alive)) {
            std::pop_heap(heap.begin(), heap.end(), later);
            if (heap.back()->fire && *heap.back()->alive) dueNow_.push_back(std::move(heap.back()));
            heap.pop_back();
        }
    }
    std::sort(
        dueNow_.begin(), dueNow_.end(),
        [](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) { return a->order < b->order; });
    std::vector<std::shared_ptr<Item>> due;
    due.swap(dueNow_);
    for (const auto& item : due) {
        Item& it = *item;
        if (!it.fire || !*it.alive) continue;
        const double now = clocks_[it.unscaled ? 1 : 0];
        // Zero or negative when late. With a period of 0.1, due 1.0 and now 1.25 it runs -0.25,
        // -0.15, -0.05, 0.05: three ticks, and the next is due at 1.30, still in phase.
        double remaining = it.due - now;
        // A long frame fires once per interval it covered, up to a bound.
        for (int guard = 0; remaining <= 1e-6 && guard < 64; ++guard) {
            auto fire = it.fire;
            int64_t tick = it.ticks++;
            if (it.oneShot) {
                it.fire = nullptr;
                fire(tick);
                break;
            }
            remaining += it.period;
            fire(tick);
            if (!it.fire || !*it.alive) break;
        }
        if (it.oneShot || !it.fire || !*it.alive) continue;
        // Still behind after 64 ticks: the missed ones are dropped and the next is a full period
        // away.
        if (remaining <= 1e-6) remaining = it.period;
        it.due = now + remaining;
        PushTimer(item);
    }
    due.clear();
    if (dueNow_.empty()) dueNow_.swap(due);
}

void Scheduler::RunStep() {
    ++steps_;
    RunList(stepItems_, [&](Item& it) {
        auto fire = it.fire;
        fire(static_cast<int64_t>(steps_));
    });
}

}  // namespace fg
