#pragma once
// Base of the collider components. A collider belongs to the RigidBody on its object or on the nearest
// parent that has one; with no body above it, it is static and becomes a fixture of the world's static
// chunk body for its place. The shape follows the object's transform (offset, rotation, scale): a static
// collider is rebuilt when its object moves, a body's collider when it moves relative to the body.
//
// Template fields shared by every collider: "offset": [x, y], "isTrigger", "friction" (0.4),
// "restitution" (0), "density" (1).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace fg {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
  public:
    void Read(const FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;
    void OnActiveChanged(bool active) override;
    void OnTransformChanged() override;
    void OnLayerChanged() override { Refilter(); }

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    float Density() const { return density_; }
    void SetDensity(float density);

    // The world box around the shape as the object's transform places it now.
    Aabb Bounds() const;
    // The body this collider moves with, or null when static (or not in a world).
    RigidBody* attachedRigidBody() const { return live_.rigidBody; }
    // True while the shape is part of the world.
    bool InWorld() const { return live_.attached && !live_.fixtures.empty(); }
    // Applies the layer collision rules again (run on its own when the object's layer changes).
    void Refilter();

  protected:
    Collider() = default;
    Collider(const Collider&) = default;

    // One convex piece of the shape in the object's local space (before its scale).
    struct Piece {
        std::vector<Vec2> points;  // polygon, counter-clockwise; empty for a circle
        Vec2 center;               // circle
        float radius = 0;          // circle
    };
    virtual void BuildPieces(std::vector<Piece>& out) const = 0;
    // Extra rounding of polygon pieces (0: Box2D's default skin).
    virtual float EdgeRadius() const { return 0; }
    // Subclasses call this when a field that shapes the collider changes at run time.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend struct PhysicsDetail;

    struct Placement {
        Vec2 position;  // relative to the body's object, or world for a static collider
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    void Sync();
    RigidBody* FindBody(bool& waiting) const;
    Placement PlacementFor(const RigidBody* rb) const;
    bool SamePlacement(const Placement& a, const Placement& b) const;
    void Attach(RigidBody* rb, const Placement& placement);
    void Detach(bool forgetPairs);
    void Forget();  // the world is going away

    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float restitution_ = 0;
    float density_ = 1;

    struct Live {
        PhysicsWorld* world = nullptr;
        RigidBody* rigidBody = nullptr;  // the body attached to, null when static
        b2Body* body = nullptr;          // the Box2D body holding the fixtures (a chunk when static)
        std::vector<b2Fixture*> fixtures;
        Placement placement;
        uint64_t serial = 0;  // registration order, for a stable report order
        int pairCount = 0;    // contact pairs the world tracks for this collider
        bool attached = false;
        bool queued = false;
        bool dirty = false;        // shape fields changed: rebuild
        bool forgetPairs = false;  // with the rebuild, end the contacts (trigger flag changed)
        bool warned = false;       // an unusable shape was logged
        bool gone = false;         // OnDestroy ran
        size_t index = 0;          // in the world's list
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        void Clear() {
            world = nullptr;
            rigidBody = nullptr;
            body = nullptr;
            fixtures.clear();
            pairCount = 0;
            attached = queued = dirty = forgetPairs = false;
        }
    } live_;
};

}  // namespace fg
