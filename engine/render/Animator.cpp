/*
 * Turns named key-framed clips into poses: a state name selects a clip, time moves through it, and
 * Sample writes the values of its tracks into the objects and sprite renderers of the figure.
 * Playback starts in Awake, through Play or when the controller's parameter changes, and these all
 * go through Start, which poses the figure at once. From then on Update drives Advance, which
 * hands over to AfterEnd when a clip that does not loop runs out. Bind resolves a track's path
 * once and keeps the result until that part is destroyed.
 */
#include "engine/render/Animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/render/ClipLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/FrameTime.h"

namespace fg {
namespace {

const char* kParameterState = "@State";

std::string OwnerName(const Component* c) {
    return c->gameObject() ? c->gameObject()->name() : std::string("Animator");
}

}  // namespace

Animator::Animator()
    : link_(std::make_shared<Link>(Link{this})), ended_(std::make_unique<Subject<std::string>>()) {}

// Bindings, parameter values and playback stay at their defaults, since the bindings point at the
// other figure's parts. The link must be new too: it leads callbacks back to one animator.
Animator::Animator(const Animator& other)
    : Component(other),
      clipNames_(other.clipNames_),
      clips_(other.clips_),
      clipOrder_(other.clipOrder_),
      controller_(other.controller_),
      parameter_(other.parameter_),
      defaultState_(other.defaultState_),
      speed_(other.speed_),
      link_(std::make_shared<Link>(Link{this})),
      ended_(std::make_unique<Subject<std::string>>()) {}

Animator::~Animator() {
    // Callbacks that Bind left on the parts can run after this; they find the link gone or empty
    // and do nothing.
    link_->animator = nullptr;
}

void Animator::Read(const FieldReader& r) {
    r.Get("clips", clipNames_);
    r.Get("parameter", parameter_);
    r.Get("defaultState", defaultState_);
    if (r.Get("speed", speed_)) SetSpeed(speed_);
    if (const auto* table = r.Raw("controller")) {
        if (!table->is_object()) {
            r.Fail("controller", "expected an object of value -> state, e.g. {\"0\": \"idle\"}");
            return;
        }
        for (const auto& [key, value] : table->items()) {
            char* end = nullptr;
            long n = std::strtol(key.c_str(), &end, 10);
            // The whole key must be a number: strtol stops at the first character it cannot use,
            // so "12a" leaves end on the 'a' and is refused. A bad member is skipped and the
            // others still count.
            if (key.empty() || *end != '\0' || !value.is_string()) {
                r.Fail("controller", "every member must be an integer key and a state name");
                continue;
            }
            controller_[static_cast<int>(n)] = value.get<std::string>();
        }
    }
}

void Animator::Awake() {
    if (!clipNames_.empty()) {
        ClipLibrary* library = scene() ? scene()->Service<ClipLibrary>() : nullptr;
        if (library == nullptr) {
            log::Error("{}: Animator has clips but the scene has no ClipLibrary", OwnerName(this));
        } else {
            for (const auto& name : clipNames_)
                if (auto clip = library->Get(name)) AddClip(clip);
        }
    }
    // The default state comes first, then the controller's entry for the parameter (0 when unset),
    // then the first clip added. A chosen name that has no clip does not fall through to the next
    // choice; nothing plays then.
    std::string first = defaultState_;
    if (first.empty()) {
        auto it = controller_.find(GetInteger(parameter_));
        if (it != controller_.end()) first = it->second;
    }
    if (first.empty() && !clipOrder_.empty()) first = clipOrder_.front();
    if (!first.empty() && HasState(first)) Start(first, 0);
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (!clips_.count(clip->name)) clipOrder_.push_back(clip->name);
    clips_[clip->name] = std::move(clip);
    // Replacing a clip may free the one clip_ points at, so the raw pointer is taken again from
    // the map.
    if (clip_ != nullptr) clip_ = clips_.at(state_).get();
}

bool Animator::Play(const std::string& state) {
    if (state == state_ && clip_ != nullptr && !finished_) return true;
    return Play(state, 0);
}

bool Animator::Play(const std::string& state, float normalizedTime) {
    if (!HasState(state)) {
        log::Error("{}: Animator has no state '{}'", OwnerName(this), state);
        return false;
    }
    Start(state, normalizedTime);
    return true;
}

void Animator::Start(const std::string& state, float normalizedTime) {
    state_ = state;
    clip_ = clips_.at(state).get();
    // Starting a non-looping clip at 1 does not finish it here; the next Advance does, so Play
    // itself does not signal ClipEnded().
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * clip_->length;
    finished_ = false;
    Sample();
}

float Animator::NormalizedTime() const {
    if (clip_ == nullptr) return 0;
    return std::clamp(time_ / clip_->length, 0.0f, 1.0f);
}

void Animator::SetInteger(const std::string& name, int value) {
    auto it = ints_.find(name);
    // An unset parameter reads as 0, so first setting it to 0 is no change. With {"0": "idle",
    // "1": "move"}, setting 1 plays move and setting 1 again leaves it alone.
    bool changed = it == ints_.end() ? value != 0 : it->second != value;
    ints_[name] = value;
    if (!changed || name != parameter_) return;
    auto target = controller_.find(value);
    if (target != controller_.end()) Play(target->second);
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Update(const FrameTime& time) {
    Advance(time.deltaTime);
}

void Animator::Advance(float seconds) {
    if (clip_ == nullptr || finished_) return;
    time_ += seconds * speed_;
    if (clip_->loop) {
        // Keeping the remainder holds the loop's rhythm: length 1, time 0.9 and a step of 0.25
        // give 1.15, then 0.15.
        if (time_ >= clip_->length) time_ = std::fmod(time_, clip_->length);
        Sample();
        return;
    }
    if (time_ < clip_->length) {
        Sample();
        return;
    }
    // The last frame is posed and finished_ set before AfterEnd, because its listeners may query
    // or change the playback. Time past the end is dropped; the next state starts at 0.
    time_ = clip_->length;
    finished_ = true;
    Sample();
    AfterEnd();
}

void Animator::AfterEnd() {
    std::string ended = state_;
    const AnimationClip* clip = clip_;
    ended_->OnNext(ended);
    // A listener may have played something else already.
    if (link_->animator == nullptr || state_ != ended || clip_ != clip || !finished_) return;
    std::string next = clip->next;
    // A parameter value without a controller entry leaves `next` empty, so the last frame is held.
    if (next == kParameterState) {
        auto it = controller_.find(GetInteger(parameter_));
        next = it == controller_.end() ? std::string() : it->second;
    }
    if (!next.empty()) Play(next, 0);
}

Animator::Binding* Animator::Bind(const std::string& path) {
    Binding& b = bindings_[path];
    if (b.found) return &b;
    GameObject* self = gameObject();
    if (self == nullptr) return nullptr;
    GameObject* target = path.empty() ? self : self->Find(path);
    if (target == nullptr) return nullptr;  // looked up again next time: parts may be added later
    b.object = target;
    b.renderer = target->GetComponent<SpriteRenderer>();
    b.found = true;
    if (target != self) {
        std::weak_ptr<Link> weak = link_;
        // A part may be destroyed before the animator, and the weak link covers the opposite
        // order. Several paths can bind one object; Forget clears all its bindings, and a later
        // Bind looks each path up afresh.
        target->OnDestroyed([weak, target] {
            if (auto link = weak.lock(); link && link->animator) link->animator->Forget(target);
        });
    }
    return &b;
}

void Animator::Forget(GameObject* object) {
    for (auto& [path, b] : bindings_)
        if (b.object == object) b = Binding{};
}

void Animator::Sample() {
    if (clip_ == nullptr) return;
    float t = time_;
    SpriteStore* store = nullptr;
    bool storeLooked = false;
    for (const auto& track : clip_->tracks) {
        Binding* b = Bind(track.path);
        if (b == nullptr) continue;
        GameObject* o = b->object;
        if (!track.position.empty()) {
            Vec2 p = AnimationClip::Sample(track.position, t);
            if (p != o->localPosition()) o->SetLocalPosition(p);
        }
        if (!track.rotation.empty()) {
            float r = AnimationClip::Sample(track.rotation, t);
            if (r != o->localRotation()) o->SetLocalRotation(r);
        }
        if (!track.scale.empty()) {
            Vec2 s = AnimationClip::Sample(track.scale, t);
            if (s != o->localScale()) o->SetLocalScale(s);
        }
        if (b->renderer == nullptr) continue;
        if (!track.color.empty()) b->renderer->SetColor(AnimationClip::Sample(track.color, t));
        if (!track.sprite.empty()) {
            const std::string& name = AnimationClip::Sample(track.sprite, t);
            if (name != b->renderer->spriteName()) {
                // The store is looked up at most once per call, and only when a sprite's name
                // differs from the one shown.
                if (!storeLooked) {
                    store = scene() ? scene()->Service<SpriteStore>() : nullptr;
                    storeLooked = true;
                }
                const Sprite* s = store ? store->FindSprite(name) : nullptr;
                if (s != nullptr)
                    b->renderer->SetSprite(s);
                else
                    b->renderer->SetSprite(name);  // logs the missing name
            }
        }
    }
}

}  // namespace fg
