#pragma once
// The scene: an invisible root, deferred destruction, per-frame and per-step component updates, and the
// engine services (physics, renderer, input ...) that components reach through their scene.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace fg {

struct FrameTime;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Every object of the scene descends from this root; it is never drawn or destroyed.
    GameObject* Root() const { return root_.get(); }

    // A new empty object under `parent` (the root when null).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of `prototype` (a template's object tree or any object) placed under `parent` (the root when
    // null). Without `worldPositionStays` the copy's local transform is the prototype's, relative to the
    // parent; with it, the prototype's transform is taken as a world transform.
    GameObject* Instantiate(const GameObject& prototype, GameObject* parent = nullptr,
                            bool worldPositionStays = false);
    // Takes a detached object into the scene under `parent`.
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr,
                      bool worldPositionStays = false);

    // Destroys the object and its children at the end of the frame; until then it is still in the tree
    // with IsDestroyPending() true. Destroying twice is harmless.
    void Destroy(GameObject* object);
    // Frees everything whose destruction is pending (runs OnDestroy and the destroy callbacks).
    void FlushDestroyed();
    size_t PendingDestroyCount() const { return destroyQueue_.size(); }
    // Grows whenever an object is added, moved to another parent or place among its siblings, shown or
    // hidden, or freed: whoever keeps a walk of the tree between frames can tell when to walk it again.
    uint64_t StructureVersion() const { return structureVersion_; }

    void RunUpdate(const FrameTime& time);
    void RunFixedUpdate(float stepSeconds);

    // Engine services, one per type, owned elsewhere (the application or a test). Each type has a fixed
    // slot, so a lookup is an index (per-frame code may look services up freely).
    template <typename T>
    void SetService(T* service) {
        const size_t slot = ServiceSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1, nullptr);
        services_[slot] = service;
    }
    template <typename T>
    T* Service() const {
        const size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot]) : nullptr;
    }

  private:
    friend class GameObject;
    static size_t NextServiceSlot();
    template <typename T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    void ComponentAwake(Component* c);
    void ComponentGone(Component* c);

    struct UpdateList {
        std::vector<Component*> items;
        std::unordered_map<Component*, size_t> index;
        size_t holes = 0;
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
    };

    std::unique_ptr<GameObject> root_;
    std::vector<GameObject*> destroyQueue_;
    UpdateList updates_;
    UpdateList fixedUpdates_;
    int iterating_ = 0;
    uint64_t structureVersion_ = 0;
    std::vector<void*> services_;
};

}  // namespace fg
