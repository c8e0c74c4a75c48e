#pragma once
// A handle on a subscription. Copies share it; Dispose() ends it (safe from inside its own callback).
// Dropping a handle does not end the subscription: put it in a SubscriptionGroup or bind it to an object.
#include <functional>
#include <memory>
#include <vector>

namespace fg {

class GameObject;

class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onDispose);

    void Dispose();
    bool IsDisposed() const { return !state_ || state_->disposed; }
    // Ends the subscription when the object is destroyed.
    Subscription& AddTo(GameObject* owner);
    Subscription& AddTo(class SubscriptionGroup& group);

    // The shared "still alive" flag that an emitter checks before calling.
    std::shared_ptr<const bool> AliveFlag() const;

  private:
    struct State {
        bool disposed = false;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
        std::function<void()> onDispose;
    };
    std::shared_ptr<State> state_;
};

// Subscriptions that end together: on Dispose(), on Clear() and when the group is destroyed.
class SubscriptionGroup {
  public:
    SubscriptionGroup() = default;
    ~SubscriptionGroup() { Dispose(); }
    SubscriptionGroup(const SubscriptionGroup&) = delete;
    SubscriptionGroup& operator=(const SubscriptionGroup&) = delete;

    void Add(Subscription s);
    // Ends every subscription; the group can be used again.
    void Dispose();
    void Clear() { Dispose(); }
    size_t Size() const { return items_.size(); }

  private:
    std::vector<Subscription> items_;
};

}  // namespace fg
