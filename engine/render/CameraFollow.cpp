/*
 * Moves its object towards a goal computed from weighted targets, once per update. Step asks Goal
 * for the bounded goal and closes all or part of the gap, while MoveTo skips the targets but
 * applies the same bounds. Targets are bare pointers, so a callback on each one takes it off the
 * list when it is destroyed.
 */
#include "engine/render/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBoundaries.h"
#include "engine/time/FrameTime.h"

namespace fg {

CameraFollow::CameraFollow() : link_(std::make_shared<Link>(Link{this})) {}

CameraFollow::CameraFollow(const CameraFollow& other)
    : Component(other),
      offset(other.offset),
      smoothSpeed(other.smoothSpeed),
      link_(std::make_shared<Link>(Link{this})) {}

CameraFollow::~CameraFollow() {
    link_->follow = nullptr;
}

void CameraFollow::Read(const FieldReader& r) {
    r.Get("offset", offset);
    r.Get("smoothSpeed", smoothSpeed);
    if (smoothSpeed < 0) smoothSpeed = 0;
}

void CameraFollow::AddTarget(GameObject* target, Vec2 influence) {
    if (target == nullptr) return;
    for (auto& t : targets_) {
        if (t.object == target) {
            t.influence = influence;
            return;
        }
    }
    targets_.push_back({target, influence});
    // The target may outlive this component, so the callback reaches it through a weak link.
    std::weak_ptr<Link> weak = link_;
    target->OnDestroyed([weak, target] {
        if (auto link = weak.lock(); link && link->follow) link->follow->RemoveTarget(target);
    });
}

void CameraFollow::RemoveTarget(GameObject* target) {
    std::erase_if(targets_, [target](const Target& t) { return t.object == target; });
}

Vec2 CameraFollow::Bound(Vec2 centre) const {
    GameObject* self = gameObject();
    const auto* bounds = self ? self->GetComponent<CameraBoundaries>() : nullptr;
    if (bounds == nullptr || !bounds->IsEnabled()) return centre;
    const auto* camera = self->GetComponent<Camera>();
    // Without a Camera the view counts as a point, so the centre itself is bounded.
    return bounds->Clamp(centre, camera ? camera->HalfSize() : Vec2{});
}

Vec2 CameraFollow::Goal() const {
    GameObject* self = gameObject();
    Vec2 here = self ? self->Position() : Vec2{};
    Vec2 sum, weight;
    for (const auto& t : targets_) {
        if (t.object->IsDestroyPending()) continue;
        Vec2 p = t.object->Position();
        sum += Vec2::Scale(p, t.influence);
        weight += t.influence;
    }
    Vec2 goal = here;
    // Targets at x 0 and 10 with influences 1 and 3 give 30 / 4 = 7.5 before the offset. A weight
    // of 0 keeps the present x.
    if (weight.x > 0) goal.x = sum.x / weight.x + offset.x;
    if (weight.y > 0) goal.y = sum.y / weight.y + offset.y;
    return Bound(goal);
}

void CameraFollow::Step(float dt) {
    GameObject* self = gameObject();
    if (self == nullptr) return;
    Vec2 here = self->Position();
    Vec2 goal = Goal();
    Vec2 next = goal;
    if (smoothSpeed > 0) {
        // For a goal at rest the result does not depend on the frame rate: at speed 5, one step of
        // 0.1 s or two of 0.05 s close about 39% of the gap.
        float k = 1.0f - std::exp(-smoothSpeed * std::max(0.0f, dt));
        next = here + (goal - here) * k;
    }
    if (next != here) self->SetPosition(next);
}

void CameraFollow::Update(const FrameTime& time) {
    Step(time.deltaTime);
}

void CameraFollow::MoveTo(Vec2 point) {
    if (GameObject* self = gameObject()) self->SetPosition(Bound(point));
}

}  // namespace fg
