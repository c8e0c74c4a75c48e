#pragma once
// Advert rewards that a screen pays at most once, and only in the opening that asked for them: a report
// that arrives after the screen closed (or opened again, or was unloaded), or a second report for the same
// request, pays nothing. A copied screen starts with its own openings.
#include <functional>
#include <memory>
#include <utility>

namespace ferngrit {

class RewardOnce {
  public:
    RewardOnce() = default;
    RewardOnce(const RewardOnce&) {}
    RewardOnce& operator=(const RewardOnce&) { return *this; }

    // Ends every pending request; call when the screen opens and when it closes.
    void NextOpening() { ++*opening_; }

    // A callback that runs `pay` once, while still in this opening of a live screen.
    std::function<void()> Wrap(std::function<void()> pay) const {
        std::weak_ptr<int> opening = opening_;
        int now = *opening_;
        auto used = std::make_shared<bool>(false);
        return [opening, now, used, pay = std::move(pay)] {
            auto o = opening.lock();
            if (!o || *o != now || *used) return;
            *used = true;
            if (pay) pay();
        };
    }

  private:
    std::shared_ptr<int> opening_ = std::make_shared<int>(0);
};

}  // namespace ferngrit
