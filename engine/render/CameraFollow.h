#pragma once
// Moves its object (the camera's) towards the weighted average of its targets plus an offset, each frame.
// Each target has an influence per axis: x follows the x-weighted mean, y the y-weighted mean; an axis with
// no weight stays where it is. `smoothSpeed` 0 jumps to the goal; above 0 the camera closes the fraction
// 1 - e^(-speed * dt) of the gap per frame. A CameraBoundaries on the same object bounds the view.
// Runs in the scene's per-frame update (after the fixed steps that move the targets).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace fg {

class GameObject;

class CameraFollow : public Component {
    FG_COMPONENT(CameraFollow)

  public:
    struct Target {
        GameObject* object = nullptr;
        Vec2 influence{1, 1};
    };

    Vec2 offset;
    float smoothSpeed = 0;

    CameraFollow();
    CameraFollow(const CameraFollow& other);  // a copy starts without targets
    CameraFollow& operator=(const CameraFollow&) = delete;
    ~CameraFollow() override;

    void Read(const FieldReader& r) override;
    bool WantsUpdate() const override { return true; }
    void Update(const FrameTime& time) override;

    // A target that is destroyed leaves the list by itself. Adding a present target updates its influence.
    void AddTarget(GameObject* target, Vec2 influence = {1, 1});
    void RemoveTarget(GameObject* target);
    void ClearTargets() { targets_.clear(); }
    const std::vector<Target>& Targets() const { return targets_; }

    // Puts the camera on `point` at once (bounded), without smoothing.
    void MoveTo(Vec2 point);
    // Where the camera is heading this frame, bounded.
    Vec2 Goal() const;
    // One follow step of `dt` seconds (Update calls it).
    void Step(float dt);

  private:
    Vec2 Bound(Vec2 centre) const;

    struct Link {
        CameraFollow* follow;
    };
    std::vector<Target> targets_;
    std::shared_ptr<Link> link_;
};

}  // namespace fg
