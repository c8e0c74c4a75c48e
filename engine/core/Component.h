#pragma once
// Base of every component. A component lives on one GameObject; templates clone components by value.
#include <memory>
#include <string>

namespace fg {

class GameObject;
class Scene;
class FieldReader;
struct Collision;
struct FrameTime;

class Component {
  public:
    virtual ~Component() = default;

    // The registry name of the component's type ("SpriteRenderer").
    virtual const char* TypeName() const = 0;
    // A copy of this component's fields, not yet attached to an object.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Reads template fields; a wrong type logs and keeps the field's value.
    virtual void Read(const FieldReader&) {}

    // Life cycle. Awake runs once when the object enters a scene (or at once when added to an object in
    // one); OnDestroy runs once before the object is freed.
    virtual void Awake() {}
    virtual void OnDestroy() {}
    // The object's active-in-hierarchy state or the component's `enabled` changed.
    virtual void OnActiveChanged(bool /*active*/) {}
    // The object's (or a parent's) local transform was set from code.
    virtual void OnTransformChanged() {}
    // The object's physics layer was changed from code.
    virtual void OnLayerChanged() {}

    // Per frame and per fixed step, for components that ask for it with WantsUpdate()/WantsFixedUpdate().
    virtual bool WantsUpdate() const { return false; }
    virtual bool WantsFixedUpdate() const { return false; }
    virtual void Update(const FrameTime&) {}
    virtual void FixedUpdate(float /*stepSeconds*/) {}

    // Physics reports, after the step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(const Collision&) {}
    virtual void OnTriggerStay(const Collision&) {}
    virtual void OnTriggerExit(const Collision&) {}

    GameObject* gameObject() const { return owner_; }
    Scene* scene() const;
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
};

// Boilerplate for a concrete component type: its registry name and a field-wise copy.
#define FG_COMPONENT(Type)                                    \
  public:                                                     \
    static constexpr const char* kTypeName = #Type;           \
    const char* TypeName() const override {                   \
        return kTypeName;                                     \
    }                                                         \
    std::unique_ptr<::fg::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                 \
    }

}  // namespace fg
