/*
 * Copies of a handle share one State, so disposing through any copy ends the subscription for all
 * of them, and an owner or group only needs to keep a copy.
 */
#include "engine/rx/Subscription.h"

#include "engine/core/GameObject.h"

namespace fg {

Subscription::Subscription(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
    state_->onDispose = std::move(onDispose);
}

void Subscription::Dispose() {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    *state_->alive = false;
    // Taken out of the state before the call, so its captures are released on return even while
    // other handles keep the state.
    auto fn = std::move(state_->onDispose);
    state_->onDispose = nullptr;
    if (fn) fn();
}

Subscription& Subscription::AddTo(GameObject* owner) {
    if (owner == nullptr) return *this;
    Subscription copy = *this;
    owner->OnDestroyed([copy]() mutable { copy.Dispose(); });
    return *this;
}

Subscription& Subscription::AddTo(SubscriptionGroup& group) {
    group.Add(*this);
    return *this;
}

std::shared_ptr<const bool> Subscription::AliveFlag() const {
    if (!state_) return std::make_shared<const bool>(false);
    return state_->alive;
}

void SubscriptionGroup::Add(Subscription s) {
    // Drop handles that have ended on their own, so long-lived groups do not grow.
    if (items_.size() > 32) std::erase_if(items_, [](const Subscription& x) { return x.IsDisposed(); });
    items_.push_back(std::move(s));
}

void SubscriptionGroup::Dispose() {
    // The list is detached first, so a callback that adds to this group cannot disturb the loop.
    auto items = std::move(items_);
    items_.clear();
    for (auto& s : items) s.Dispose();
}

}  // namespace fg
