/*
 * Counts ad views during a player's first 24 hours and names an event when the count reaches a
 * milestone. The caller owns the counter, which is changed in place.
 */
#include "game/ads/AdViewCounts.h"

#include <algorithm>
#include <chrono>

namespace ferngrit {

namespace {
constexpr int kRewardedMilestones[] = {3, 5};
constexpr int kInterstitialMilestones[] = {7, 10, 12, 15, 17, 20};
constexpr AdViewCountRule kRewarded{"click_reward_ads_", 5, kRewardedMilestones, 2};
// The last number must equal the length of the milestone array, since it sets where the search
// ends.
constexpr AdViewCountRule kInterstitial{"click_intersitial_ads_", 20, kInterstitialMilestones, 6};
}  // namespace

const AdViewCountRule& RewardedViewRule() {
    return kRewarded;
}
const AdViewCountRule& InterstitialViewRule() {
    return kInterstitial;
}

AdViewCountResult CountAdView(const AdViewCountRule& rule, int& count,
                              std::optional<fg::TimePoint> createTime, fg::TimePoint now) {
    AdViewCountResult r;
    // Without a creation time nothing is counted; exactly 24 hours still counts.
    if (!createTime || now - *createTime > std::chrono::hours(24)) return r;
    if (count > rule.limit) return r;
    ++count;
    r.counted = true;
    const int* end = rule.milestones + rule.milestoneCount;
    // A rewarded count going from 2 to 3 gives "click_reward_ads_3times_in24hours"; 4 is counted
    // without an event.
    if (std::find(rule.milestones, end, count) != end)
        r.event = std::string(rule.prefix) + std::to_string(count) + "times_in24hours";
    return r;
}

}  // namespace ferngrit
