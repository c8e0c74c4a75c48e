/*
 * Wraps a subscribe function, so nothing happens until someone subscribes, and each subscription
 * runs that function anew. Where and First build new streams around a copy of it.
 */
#pragma once
// A stream of values of T: subscribe with a callback, filter with Where, take the first with First.
#include <functional>
#include <memory>

#include "engine/rx/Subscription.h"

namespace fg {

template <typename T>
class Observable {
  public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Observer)>;

    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    Subscription Subscribe(Observer observer) const {
        // A default-constructed stream has no source: the observer is dropped and an empty
        // subscription returned.
        if (!subscribe_) return {};
        return subscribe_(std::move(observer));
    }
    // Subscribe ignoring the value.
    Subscription Subscribe(std::function<void()> observer) const {
        return Subscribe(Observer([observer = std::move(observer)](const T&) { observer(); }));
    }

    Observable<T> Where(std::function<bool(const T&)> predicate) const {
        // Copies the function rather than capturing this, so the filtered stream may outlive the
        // one it came from.
        auto source = subscribe_;
        return Observable<T>([source, predicate](Observer observer) {
            if (!source) return Subscription{};
            return source([predicate, observer](const T& v) {
                if (predicate(v)) observer(v);
            });
        });
    }

    // Only the first value, then the subscription ends itself.
    Observable<T> First() const {
        auto source = subscribe_;
        return Observable<T>([source](Observer observer) {
            if (!source) return Subscription{};
            auto holder = std::make_shared<Subscription>();
            auto done = std::make_shared<bool>(false);
            Subscription inner = source([holder, done, observer](const T& v) {
                // Guards against further values arriving before the source has dropped this
                // observer.
                if (*done) return;
                *done = true;
                holder->Dispose();
                observer(v);
            });
            *holder = inner;
            // A source may send a value while still subscribing. The holder was empty then and its
            // Dispose could not reach this subscription, so it is ended here.
            if (*done) inner.Dispose();
            return inner;
        });
    }

  private:
    SubscribeFn subscribe_;
};

}  // namespace fg
