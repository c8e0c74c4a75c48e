#pragma once
// A subject of T: OnNext calls every current subscriber in subscription order. Nothing is replayed to late
// subscribers. Subscribing or disposing from inside a callback is safe: new subscribers hear the next value.
#include <functional>
#include <memory>
#include <vector>

#include "engine/rx/Observable.h"

namespace fg {

template <typename T>
class Subject {
  public:
    using Observer = std::function<void(const T&)>;

    Subject() : observers_(std::make_shared<List>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    Subscription Subscribe(Observer observer) {
        auto list = observers_;
        auto entry = std::make_shared<Entry>();
        entry->observer = std::move(observer);
        list->entries.push_back(entry);
        std::weak_ptr<List> weakList = list;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakList, weakEntry] {
            auto e = weakEntry.lock();
            if (e) e->observer = nullptr;
            if (auto l = weakList.lock()) l->dirty = true;
        });
    }
    Subscription Subscribe(std::function<void()> observer) {
        return Subscribe(Observer([observer = std::move(observer)](const T&) { observer(); }));
    }

    void OnNext(const T& value) {
        auto list = observers_;  // keeps the list alive if the subject is destroyed in a callback
        ++list->depth;
        size_t n = list->entries.size();
        for (size_t i = 0; i < n; ++i) {
            auto entry = list->entries[i];
            if (entry->observer) {
                auto fn = entry->observer;
                fn(value);
            }
        }
        --list->depth;
        if (list->depth == 0 && list->dirty) {
            std::erase_if(list->entries, [](const std::shared_ptr<Entry>& e) { return !e->observer; });
            list->dirty = false;
        }
    }

    Observable<T> AsObservable() {
        std::weak_ptr<List> weak = observers_;
        return Observable<T>([this, weak](Observer o) {
            if (weak.expired()) return Subscription{};
            return Subscribe(std::move(o));
        });
    }

    size_t ObserverCount() const {
        size_t n = 0;
        for (const auto& e : observers_->entries)
            if (e->observer) ++n;
        return n;
    }

  private:
    struct Entry {
        Observer observer;
    };
    struct List {
        std::vector<std::shared_ptr<Entry>> entries;
        int depth = 0;
        bool dirty = false;
    };
    std::shared_ptr<List> observers_;
};

// A subject for events without a value.
struct Unit {};

}  // namespace fg
