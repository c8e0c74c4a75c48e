#pragma once
// Value tweens through a getter and setter, and moves of an object's local x or y. Scaled time.
// The default curve is OutQuad. Loops: a count (-1 endless) and a kind (restart or back-and-forth).
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace fg {

class FrameLoop;
class GameObject;

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    Tween& SetEase(Ease ease);
    // `count` plays in all (-1 for ever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& OnUpdate(std::function<void(float value)> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& SetDelay(float seconds);
    // Runs on real time, untouched by the time scale.
    Tween& SetUnscaled(bool unscaled = true);

    // Stops it where it is; with `complete`, jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false);
    bool IsActive() const { return active_; }

  private:
    friend class Tweens;
    void Advance(float dt);
    void Apply(float progress);

    std::function<float()> getter_;
    std::function<void(float)> setter_;
    float start_ = 0, end_ = 0;
    bool started_ = false;
    float duration_ = 0, elapsed_ = 0, delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool forward_ = true;
    bool active_ = true;
    bool unscaled_ = false;
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
};

using TweenPtr = std::shared_ptr<Tween>;

class Tweens {
  public:
    explicit Tweens(FrameLoop& loop);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                float duration);
    // Moves the object's local x (or y) to `end`; killed when the object is destroyed.
    TweenPtr MoveLocalX(GameObject* object, float end, float duration);
    TweenPtr MoveLocalY(GameObject* object, float end, float duration);

    void KillAll();
    size_t ActiveCount() const;
    // Advances every tween by one frame (the loop calls this in its tween phase).
    void Tick(float scaledDelta, float unscaledDelta);

  private:
    TweenPtr Add(TweenPtr t);
    FrameLoop& loop_;
    int hook_ = 0;
    std::vector<TweenPtr> tweens_;
};

}  // namespace fg
