#pragma once
// A widget's event: listeners added in code and an observable stream. Copying a widget (cloning a template)
// copies no listeners, and the copy's stream is its own.
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Subject.h"

namespace fg {

template <typename T>
class UiEvent {
  public:
    using Listener = std::function<void(const T&)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void AddListener(std::function<void()> listener) {
        listeners_.push_back([l = std::move(listener)](const T&) { l(); });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size() + subject_.ObserverCount(); }

    // Calls the listeners in the order they were added, then the stream's subscribers. Listeners added or
    // removed during the call take effect on the next one.
    void Invoke(const T& value) {
        auto listeners = listeners_;
        for (auto& l : listeners) l(value);
        subject_.OnNext(value);
    }

    Observable<T> AsObservable() { return subject_.AsObservable(); }

  private:
    std::vector<Listener> listeners_;
    Subject<T> subject_;
};

// Tells whoever holds a weak reference that its owner is gone. A copy is a new token.
class LifeToken {
  public:
    LifeToken() : alive_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<void> Watch() const { return alive_; }

  private:
    std::shared_ptr<char> alive_;
};

// A member that a copy of its owner does not share: the copy starts from a default value.
template <typename T>
struct Fresh {
    T value{};
    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) { return *this; }
};

}  // namespace fg
