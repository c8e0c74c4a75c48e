/*
 * Runs the life of objects and components: adopting an object wakes its components, the two Run
 * loops update them, and a queue frees them. Destroy only marks and queues; FlushDestroyed then
 * calls OnDestroy, runs the callbacks and frees the objects, in that order. The update lists hold
 * raw pointers, so a component has to leave them before it is freed. Removal leaves a null hole to
 * keep a running loop's indices valid, and the holes are closed once iterating_ is back to zero.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/time/FrameTime.h"

namespace fg {

size_t Scene::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

Scene::Scene() : root_(std::make_unique<GameObject>("SceneRoot")) {
    // Set directly because the root is never attached to anything; children added to it enter the
    // scene through this pointer.
    root_->scene_ = this;
}

Scene::~Scene() {
    // Components are told of their end while the services they may reach still exist.
    for (size_t i = 0; i < root_->ChildCount(); ++i) Destroy(root_->Child(i));
    FlushDestroyed();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::Instantiate(const GameObject& prototype, GameObject* parent, bool worldPositionStays) {
    return Adopt(prototype.CloneTree(), parent, worldPositionStays);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, bool worldPositionStays) {
    if (parent == nullptr) parent = root_.get();
    return parent->AddChild(std::move(object), worldPositionStays);
}

void Scene::Destroy(GameObject* object) {
    // The pending check keeps an object from being queued twice, and the root can't be destroyed
    // this way.
    if (object == nullptr || object->destroyPending_ || object == root_.get()) return;
    object->MarkDestroyPending();
    destroyQueue_.push_back(object);
}

namespace {

// Only collects the components, parents before children; FlushDestroyed makes the OnDestroy calls
// afterwards, when this walk is over.
void RunOnDestroy(GameObject* o, std::vector<Component*>& gone) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) gone.push_back(o->ComponentAt(i));
    for (size_t i = 0; i < o->ChildCount(); ++i) RunOnDestroy(o->Child(i), gone);
}

// Destroying a child and then its parent queues both. Freeing the parent deletes the child, so the
// child's own entry must be dropped.
bool AncestorPending(const GameObject* o) {
    for (const GameObject* p = o->parent(); p != nullptr; p = p->parent())
        if (p->IsDestroyPending()) return true;
    return false;
}

}  // namespace

void Scene::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        // Destroy calls made by OnDestroy or a callback land in the emptied queue, and the outer
        // loop handles them in a further pass.
        queue.swap(destroyQueue_);
        // Objects under another pending object go with it.
        std::erase_if(queue, [](GameObject* o) { return AncestorPending(o); });
        for (GameObject* o : queue) {
            std::vector<Component*> gone;
            RunOnDestroy(o, gone);
            for (Component* c : gone) ComponentGone(c);
            // Callbacks of the object and its descendants, deepest last.
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                // Moved out first, so a callback that registers another doesn't alter the vector
                // being looped over.
                auto callbacks = std::move(g->destroyCallbacks_);
                for (auto& cb : callbacks) cb();
                for (size_t i = 0; i < g->ChildCount(); ++i) stack.push_back(g->Child(i));
            }
        }
        // Free them, one pass over each parent's children (destroying many siblings stays linear).
        std::vector<GameObject*> parents;
        for (GameObject* o : queue) {
            o->freeing_ = true;
            ++structureVersion_;
            // The flag lists each parent once, however many of its children go.
            if (o->parent_ && !o->parent_->freeingChildren_) {
                o->parent_->freeingChildren_ = true;
                parents.push_back(o->parent_);
            }
        }
        for (GameObject* p : parents) {
            p->freeingChildren_ = false;
            std::erase_if(p->children_, [](const std::unique_ptr<GameObject>& c) { return c->freeing_; });
        }
    }
    // A flush from inside an update loop must not shift entries; that loop compacts when it ends.
    if (iterating_ == 0) {
        updates_.Compact();
        fixedUpdates_.Compact();
    }
}

void Scene::ComponentAwake(Component* c) {
    if (c->awake_) return;
    // Set before Awake runs, so a nested call for the same component returns at once.
    c->awake_ = true;
    if (c->WantsUpdate()) updates_.Add(c);
    if (c->WantsFixedUpdate()) fixedUpdates_.Add(c);
    c->Awake();
}

void Scene::ComponentGone(Component* c) {
    // A component that never woke gets no OnDestroy.
    if (!c->awake_) return;
    c->OnDestroy();
    updates_.Remove(c);
    fixedUpdates_.Remove(c);
    c->awake_ = false;
}

// The index map records each component's position, so Remove needs no search.
void Scene::UpdateList::Add(Component* c) {
    if (index.count(c)) return;
    index[c] = items.size();
    items.push_back(c);
}

void Scene::UpdateList::Remove(Component* c) {
    auto it = index.find(c);
    if (it == index.end()) return;
    items[it->second] = nullptr;
    index.erase(it);
    ++holes;
}

void Scene::UpdateList::Compact() {
    if (holes == 0) return;
    std::erase(items, nullptr);
    // Order is kept: [A, null, C] becomes [A, C], and C's index drops from 2 to 1.
    for (size_t i = 0; i < items.size(); ++i) index[items[i]] = i;
    holes = 0;
}

void Scene::RunUpdate(const FrameTime& time) {
    // A count instead of a flag, so a nested run doesn't compact the list under the outer loop.
    ++iterating_;
    // Components added during the loop start on the next frame.
    size_t n = updates_.items.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched by index each time because an Update that adds components may reallocate the
        // list.
        Component* c = updates_.items[i];
        if (c != nullptr && c->IsActiveAndEnabled() && !c->gameObject()->IsDestroyPending()) c->Update(time);
    }
    --iterating_;
    if (iterating_ == 0) updates_.Compact();
}

// Follows the rules of RunUpdate on a separate list; a component may be in both.
void Scene::RunFixedUpdate(float stepSeconds) {
    ++iterating_;
    size_t n = fixedUpdates_.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdates_.items[i];
        if (c != nullptr && c->IsActiveAndEnabled() && !c->gameObject()->IsDestroyPending())
            c->FixedUpdate(stepSeconds);
    }
    --iterating_;
    if (iterating_ == 0) fixedUpdates_.Compact();
}

}  // namespace fg
