#pragma once
// Frame-by-frame sprite animation of the SpriteRenderer on the same object, on scaled time.
// Template fields: "frames" (sprite names) or "sheet" (every sprite of an atlas, in order), "frameRate"
// (frames per second, default 10), "loop" (default true), "playOnAwake" (default true).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/rx/Subject.h"

namespace fg {

struct Sprite;

class SpriteAnimation : public Component {
    FG_COMPONENT(SpriteAnimation)

  public:
    float frameRate = 10.0f;
    bool loop = true;
    bool playOnAwake = true;

    SpriteAnimation() = default;
    SpriteAnimation(const SpriteAnimation& other);
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    void Read(const FieldReader& r) override;
    void Awake() override;
    bool WantsUpdate() const override { return true; }
    void Update(const FrameTime& time) override;

    void SetFrames(std::vector<const Sprite*> frames);
    size_t FrameCount() const { return frames_.size(); }
    void Play();  // from the first frame
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    int CurrentFrame() const { return frame_; }
    // Once, when an animation that does not loop shows its last frame for its full time.
    Subject<Unit>& Finished() { return finished_; }

    void Advance(float seconds);

  private:
    void Show();

    std::vector<std::string> frameNames_;
    std::string sheet_;
    std::vector<const Sprite*> frames_;
    float time_ = 0;
    int frame_ = 0;
    bool playing_ = false;
    Subject<Unit> finished_;
};

}  // namespace fg
