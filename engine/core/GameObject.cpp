/*
 * Implements a tree of objects in which a parent owns its children and each child points back with
 * a raw pointer. Only local transforms are stored; world values are worked out by walking up the
 * parents on each call. The combined active state is cached instead, and RefreshActive pushes it
 * down when a flag changes or an object is attached. Awake components are told of transform, layer
 * and active changes, and they wake when their object enters a scene. Within a scene, edits to the
 * tree or to active flags raise its structureVersion_.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace fg {
namespace {

// Turns counter-clockwise: (1, 0) by 90 degrees gives about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_ != nullptr) ++scene_->structureVersion_;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the combined state stays the same, so a subtree below a child that is switched off
// by its own flag isn't visited. The cache is updated before the calls, so a component reading it
// in OnActiveChanged sees the new state.
void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : components_)
        if (c->awake_ && c->enabled_) c->OnActiveChanged(now);
    for (auto& child : children_) child->RefreshActive(now);
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    if (scene_ == nullptr) return;
    for (auto& c : components_)
        if (c->awake_) c->OnLayerChanged();
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    int from = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The erase has already closed the gap, so `index` is the final position: moving A to 2 in [A,
    // B, C] leaves [B, C] and then gives [B, C, A].
    list.insert(list.begin() + index, std::move(self));
    if (scene_ != nullptr) ++scene_->structureVersion_;
}

// Follows the first child matching each part and never backtracks: if two children are named "a",
// "a/b" looks only in the first.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at != nullptr) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // `at` is still this object only when the path was empty, which counts as not found.
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child of that name.
GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (auto* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Hands ownership to the caller. The object keeps its scene_, by which AttachChild tells a move
// from a first entry.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            auto owned = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<long>(i));
            owned->parent_ = nullptr;
            if (scene_ != nullptr) ++scene_->structureVersion_;
            return owned;
        }
    }
    return nullptr;
}

// An index outside the current children, such as -1, appends.
void GameObject::AttachChild(std::unique_ptr<GameObject> child, int index) {
    GameObject* c = child.get();
    c->parent_ = this;
    if (scene_ != nullptr) ++scene_->structureVersion_;
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    // Settled before EnterScene, so that components wake with the right active state.
    c->RefreshActive(activeInHierarchy_);
    if (scene_ != nullptr && c->scene_ == nullptr) c->EnterScene(scene_);
}

void GameObject::EnterScene(Scene* scene) {
    scene_ = scene;
    // Awake in order: this object's components, then each child's.
    for (size_t i = 0; i < components_.size(); ++i) scene->ComponentAwake(components_[i].get());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->EnterScene(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == nullptr && scene_ != nullptr) newParent = scene_->Root();
    // Moving an object under itself or a descendant would cut the subtree off in a cycle, so it is
    // ignored. Naming the current parent just moves the object to the end.
    if (newParent == nullptr || newParent == parent_ || newParent == this || newParent->IsChildOf(this)) {
        if (newParent == parent_ && parent_ != nullptr) SetAsLastSibling();
        return;
    }
    if (parent_ == nullptr) {
        log::Error("SetParent on '{}' that has no parent: use AddChild", name_);
        return;
    }
    // Read before the move, since the same calls afterwards would go through the new parent.
    Vec2 pos = Position();
    float rot = Rotation();
    Vec2 scale = LossyScale();
    auto owned = parent_->DetachChild(this);
    newParent->AttachChild(std::move(owned), -1);
    if (worldPositionStays) {
        Vec2 ps = newParent->LossyScale();
        // World scale 6 under a parent of scale 2 becomes local 3. A zero parent scale can't be
        // divided out, so the world scale is then stored as it is.
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y};
        localRotation_ = rot - newParent->Rotation();
        localPosition_ = newParent->InverseTransformPoint(pos);
    }
    NotifyTransformChanged(nullptr);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
    GameObject* c = child.get();
    if (worldPositionStays) {
        Vec2 ps = LossyScale();
        // A detached object has no parent, so its local values are its world values. At x = 10,
        // under an unrotated parent at x = 4 with scale 2, it gets local x = (10 - 4) / 2 = 3.
        // This precedes AttachChild so that Awake sees the final transform.
        c->localScale_ = {ps.x != 0 ? c->localScale_.x / ps.x : c->localScale_.x,
                          ps.y != 0 ? c->localScale_.y / ps.y : c->localScale_.y};
        c->localRotation_ -= Rotation();
        c->localPosition_ = InverseTransformPoint(c->localPosition_);
    }
    AttachChild(std::move(child), -1);
    return c;
}

void GameObject::SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    NotifyTransformChanged(nullptr);
}

void GameObject::SetLocalScale(Vec2 s) {
    localScale_ = s;
    NotifyTransformChanged(nullptr);
}

void GameObject::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    NotifyTransformChanged(nullptr);
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
    // The order is scale, rotate, move, then the parent's transform. With scale 2, rotation 90 and
    // position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
    Vec2 p = Rotate(Vec2::Scale(local, localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale has no inverse
// and yields 0.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.0f, localScale_.y != 0 ? p.y / localScale_.y : 0.0f};
}

Vec2 GameObject::TransformDirection(Vec2 localDir) const {
    return Rotate(localDir, Rotation());
}

Vec2 GameObject::Position() const {
    // The local position is in the parent's space, so the object's own scale and rotation play no
    // part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    NotifyTransformChanged(nullptr);
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate below a rotated
// parent with unequal scales.
Vec2 GameObject::LossyScale() const {
    Vec2 s = localScale_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) s = Vec2::Scale(s, o->localScale_);
    return s;
}

float GameObject::Rotation() const {
    float r = localRotation_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) r += o->localRotation_;
    return r;
}

void GameObject::SetRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.0f);
    NotifyTransformChanged(nullptr);
}

// Skips just `except`; the object's other components and those of its descendants are still told.
void GameObject::SetPositionAndRotationSilently(Vec2 world, float worldDegrees, const Component* except) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.0f);
    NotifyTransformChanged(except);
}

void GameObject::NotifyTransformChanged(const Component* except) {
    if (scene_ == nullptr) return;
    for (auto& c : components_)
        if (c.get() != except && c->awake_) c->OnTransformChanged();
    for (auto& child : children_) child->NotifyTransformChanged(except);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->awake_ = false;
    components_.push_back(std::move(component));
    // The component is already owned and listed, so its Awake can reach the object and its other
    // components. Outside a scene, waking waits for EnterScene.
    if (scene_ != nullptr) scene_->ComponentAwake(c);
    return c;
}

void GameObject::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& child : children_) child->MarkDestroyPending();
}

// Destroy callbacks, the pending flag and the scene are not carried over, and the cloned
// components start out not awake.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->activeInHierarchy_ = activeSelf_;
    copy->layer_ = layer_;
    copy->localPosition_ = localPosition_;
    copy->localScale_ = localScale_;
    copy->localRotation_ = localRotation_;
    copy->components_.reserve(components_.size());
    for (const auto& c : components_) {
        auto cc = c->Clone();
        cc->owner_ = copy.get();
        cc->awake_ = false;
        copy->components_.push_back(std::move(cc));
    }
    copy->children_.reserve(children_.size());
    for (const auto& child : children_) {
        auto cc = child->CloneTree();
        cc->parent_ = copy.get();
        cc->activeInHierarchy_ = copy->activeInHierarchy_ && cc->activeSelf_;
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

}  // namespace fg
