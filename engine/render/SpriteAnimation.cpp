/*
 * Plays a list of sprites by handing the current one to the SpriteRenderer on the same object.
 * Awake turns the names from Read into sprite pointers, and Update passes each delta to Advance,
 * which derives a frame index from the accumulated time. Play, SetFrames and Advance share time_
 * and frame_, and reach the renderer only through Show.
 */
#include "engine/render/SpriteAnimation.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/FrameTime.h"

namespace fg {

// Position, playing_ and finished_ are left out, so a copy starts stopped and without the source's
// subscribers.
SpriteAnimation::SpriteAnimation(const SpriteAnimation& other)
    : Component(other),
      frameRate(other.frameRate),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      frameNames_(other.frameNames_),
      sheet_(other.sheet_),
      frames_(other.frames_) {}

void SpriteAnimation::Read(const FieldReader& r) {
    r.Get("frames", frameNames_);
    r.Get("sheet", sheet_);
    r.Get("frameRate", frameRate);
    r.Get("loop", loop);
    r.Get("playOnAwake", playOnAwake);
}

void SpriteAnimation::Awake() {
    // Frames already set or copied win over the names; the lookup runs only when there are none.
    if (frames_.empty() && (!frameNames_.empty() || !sheet_.empty())) {
        SpriteStore* store = scene() ? scene()->Service<SpriteStore>() : nullptr;
        std::string owner = gameObject() ? gameObject()->name() : std::string("SpriteAnimation");
        if (store == nullptr) {
            log::Error("{}: SpriteAnimation needs the scene's SpriteStore", owner);
        } else if (!sheet_.empty()) {
            frames_ = store->FindSheet(sheet_);
            if (frames_.empty()) log::Error("{}: sprite sheet '{}' not found", owner, sheet_);
        } else {
            for (const auto& name : frameNames_) {
                const Sprite* s = store->FindSprite(name);
                if (s)
                    frames_.push_back(s);
                else
                    log::Error("{}: sprite '{}' not found", owner, name);
            }
        }
    }
    if (playOnAwake) Play();
}

void SpriteAnimation::SetFrames(std::vector<const Sprite*> frames) {
    frames_ = std::move(frames);
    frame_ = 0;
    time_ = 0;
    if (playing_) Show();
}

void SpriteAnimation::Play() {
    time_ = 0;
    frame_ = 0;
    playing_ = !frames_.empty();
    Show();
}

void SpriteAnimation::Show() {
    if (frames_.empty() || gameObject() == nullptr) return;
    if (auto* r = gameObject()->GetComponent<SpriteRenderer>()) {
        const Sprite* s = frames_[static_cast<size_t>(frame_)];
        // SetSprite marks the renderer dirty and reports new bounds, so an unchanged sprite is
        // skipped.
        if (r->sprite() != s) r->SetSprite(s);
    }
}

void SpriteAnimation::Update(const FrameTime& time) {
    Advance(time.deltaTime);
}

void SpriteAnimation::Advance(float seconds) {
    if (!playing_ || frames_.empty() || frameRate <= 0) return;
    time_ += seconds;
    int count = static_cast<int>(frames_.size());
    int index = static_cast<int>(std::floor(time_ * frameRate));
    if (loop) {
        float cycle = count / frameRate;
        // Four frames at 10 per second make a 0.4 s cycle: 0.45 wraps to 0.05, which is frame 0.
        if (time_ >= cycle) time_ = std::fmod(time_, cycle);
        index = static_cast<int>(std::floor(time_ * frameRate)) % count;
    } else if (index >= count) {
        frame_ = count - 1;
        // State is settled before OnNext, and nothing runs after it, so a handler may call Play
        // again.
        playing_ = false;
        Show();
        finished_.OnNext(Unit{});
        return;
    }
    if (index != frame_) {
        frame_ = index;
        Show();
    }
}

}  // namespace fg
