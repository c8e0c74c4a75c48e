#pragma once
// A scene object: name, active flag, layer, parent and ordered children, a local transform and components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace fg {

class Scene;

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Active flags: the object's own, and its own together with every parent's.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    // The scene the object stands in, or null for a template prototype or a detached copy.
    Scene* scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return children_[index].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->ChildCount() : 0) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // A direct child by name, or a path of names separated by '/' ("Root/body"). Inactive ones count.
    GameObject* Find(std::string_view path) const;
    // The first descendant (depth first, self excluded) with that name.
    GameObject* FindDeep(std::string_view name) const;
    bool IsChildOf(const GameObject* ancestor) const;

    // Moves the object under `newParent` (in the same scene), as its last child. With
    // `worldPositionStays` the world position, rotation and scale are kept where possible.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Adds a detached object (a copy or a new one) as the last child and takes ownership.
    GameObject* AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);

    // Local transform.
    Vec2 localPosition() const { return localPosition_; }
    Vec2 localScale() const { return localScale_; }
    float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void SetLocalPosition(Vec2 p);
    void SetLocalScale(Vec2 s);
    void SetLocalRotation(float degrees);
    // World transform, through every parent.
    Vec2 Position() const;
    void SetPosition(Vec2 world);
    Vec2 LossyScale() const;
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 localDir) const;  // rotation only
    // Sets position without telling this object's own components (used by a body writing its pose back).
    void SetPositionAndRotationSilently(Vec2 world, float worldDegrees, const Component* except);

    // Components.
    Component* AddComponent(std::unique_ptr<Component> component);
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_[index].get(); }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Self first, then descendants depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Destruction (through Scene::Destroy): pending from the request to the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // Runs once when the object is freed by a deferred destroy.
    void OnDestroyed(std::function<void()> callback) { destroyCallbacks_.push_back(std::move(callback)); }

    // A deep copy of this object, its children and components, outside any scene.
    std::unique_ptr<GameObject> CloneTree() const;

  private:
    friend class Scene;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void AttachChild(std::unique_ptr<GameObject> child, int index);
    void EnterScene(Scene* scene);
    void RefreshActive(bool parentActive);
    void NotifyTransformChanged(const Component* except);
    void MarkDestroyPending();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool freeing_ = false;          // freed in the current destroy pass
    bool freeingChildren_ = false;  // some children are
    int layer_ = 0;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::function<void()>> destroyCallbacks_;
    Vec2 localPosition_;
    Vec2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;
};

}  // namespace fg
