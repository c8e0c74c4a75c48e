#pragma once
// The ad-view counts of the first 24 hours of a player record: each view adds one to its count (up to a
// limit) and some counts send a named analytics event.
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace ferngrit {

struct AdViewCountRule {
    const char* prefix;     // "click_reward_ads_"
    int limit;              // no count once the count is above it
    const int* milestones;  // counts that send an event
    int milestoneCount;
};

const AdViewCountRule& RewardedViewRule();
const AdViewCountRule& InterstitialViewRule();

struct AdViewCountResult {
    bool counted = false;              // the count grew (the record is to be saved)
    std::optional<std::string> event;  // the named event to send, e.g. "click_reward_ads_3times_in24hours"
};

// Counts one view at `now` for a record created at `createTime` (nothing when unknown or more than 24 hours
// before `now`).
AdViewCountResult CountAdView(const AdViewCountRule& rule, int& count,
                              std::optional<fg::TimePoint> createTime, fg::TimePoint now);

}  // namespace ferngrit
