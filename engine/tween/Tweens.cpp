/*
 * Animates float values over time: the loop's tween phase calls Tick, which advances each tween,
 * and a tween writes its value through its setter and then reports it to OnUpdate. A finished or
 * killed tween only turns inactive; Tick drops it from the list after the pass. Tweens holds a
 * reference to the loop and unhooks itself on destruction, so the loop must outlive it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace fg {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    // A count of 0 plays once; any negative count never ends.
    loops_ = count == 0 ? 1 : count;
    loopType_ = type;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    // Cleared before the callbacks run, so a Kill made from inside one returns at once.
    active_ = false;
    if (complete) {
        if (!started_ && getter_) start_ = getter_();
        if (setter_) setter_(end_);
        if (onUpdate_) onUpdate_(end_);
        if (onComplete_) onComplete_();
    }
}

void Tween::Apply(float progress) {
    // A backward play runs the same curve in reverse: a quarter of the way back gives the value at
    // 0.75.
    float e = Evaluate(ease_, forward_ ? progress : 1.0f - progress);
    float v = start_ + (end_ - start_) * e;
    if (setter_) setter_(v);
    if (onUpdate_) onUpdate_(v);
}

void Tween::Advance(float dt) {
    if (!active_) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The time left after the delay goes into the tween: a delay of 0.1 with a dt of 0.25
        // starts it 0.15 in.
        dt = -delay_;
        delay_ = 0;
    }
    if (!started_) {
        started_ = true;
        // Read when the delay is over, not when the tween is made, so it starts from wherever the
        // value is by then.
        start_ = getter_ ? getter_() : 0.0f;
    }
    elapsed_ += dt;
    while (active_) {
        if (duration_ <= 0 || elapsed_ >= duration_) {
            // Overshoot carries into the next play: with a duration of 1, an elapsed 2.5 ends two
            // plays and leaves the third at 0.5.
            float over = duration_ > 0 ? elapsed_ - duration_ : 0;
            Apply(1.0f);
            if (!active_) return;  // killed from OnUpdate
            ++loopsDone_;
            if (loops_ > 0 && loopsDone_ >= loops_) {
                active_ = false;
                if (onComplete_) onComplete_();
                return;
            }
            if (loopType_ == LoopType::Yoyo) forward_ = !forward_;
            elapsed_ = over;
            if (duration_ <= 0) return;  // an endless zero-length loop: once per frame
            continue;
        }
        Apply(elapsed_ / duration_);
        return;
    }
}

Tweens::Tweens(FrameLoop& loop) : loop_(loop) {
    hook_ = loop_.Add(Phase::Tween, [this](const FrameTime& t) { Tick(t.deltaTime, t.unscaledDeltaTime); });
}

Tweens::~Tweens() {
    loop_.Remove(hook_);
}

TweenPtr Tweens::Add(TweenPtr t) {
    tweens_.push_back(t);
    return t;
}

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration) {
    auto t = std::make_shared<Tween>();
    t->getter_ = std::move(getter);
    t->setter_ = std::move(setter);
    t->end_ = endValue;
    t->duration_ = duration;
    return Add(t);
}

TweenPtr Tweens::MoveLocalX(GameObject* object, float end, float duration) {
    auto t = To([object] { return object->localPosition().x; },
                [object](float x) {
                    // The other axis is read afresh on each write, so an x and a y tween can run
                    // on one object together.
                    object->SetLocalPosition({x, object->localPosition().y});
                },
                end, duration);
    // Weak, so the object's destroy callback does not keep a finished tween alive.
    std::weak_ptr<Tween> weak = t;
    object->OnDestroyed([weak] {
        if (auto s = weak.lock()) s->Kill();
    });
    return t;
}

TweenPtr Tweens::MoveLocalY(GameObject* object, float end, float duration) {
    auto t = To([object] { return object->localPosition().y; },
                [object](float y) {
                    object->SetLocalPosition({object->localPosition().x, y});
                },
                end, duration);
    std::weak_ptr<Tween> weak = t;
    object->OnDestroyed([weak] {
        if (auto s = weak.lock()) s->Kill();
    });
    return t;
}

void Tweens::KillAll() {
    auto all = tweens_;
    // No OnComplete runs here, and the stopped tweens stay listed until the next Tick.
    for (auto& t : all) t->Kill();
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return t->IsActive(); }));
}

void Tweens::Tick(float scaledDelta, float unscaledDelta) {
    // Tweens added by a callback wait for the next Tick. The shared copy below keeps the current
    // one alive even if the list reallocates.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];
        t->Advance(t->unscaled_ ? unscaledDelta : scaledDelta);
    }
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

}  // namespace fg
