/*
 * Sends design events and named events to two separate sinks, and works out login-day and level
 * events from the player record. The constructor makes sinks without a file, Bind replaces them
 * with ones that append to the data directory, and Init passes the log flag on and runs the day
 * count. Init belongs after Bind: sinks made later would miss the flag, and without the record
 * service no day is counted.
 */
#include "game/ads/SDKAnalytics.h"
#include "game/shell/EventNames.h"

#include <fmt/format.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

SDKAnalytics* SDKAnalytics::Ins = nullptr;

namespace {
int TodayFromClock() {
    // Characters 8 and 9 are the day, here "22", which gives 22; a text shorter than ten
    // characters gives 0.
    std::string now = fg::NowLocalText();  // "2026-12-22T18:40:36"
    return now.size() >= 10 ? std::stoi(now.substr(8, 2)) : 0;
}
}  // namespace

SDKAnalytics::SDKAnalytics() : today(TodayFromClock) {
    ownDesign_ = std::make_unique<JsonLineAnalyticsSink>("design", nullptr, fg::NowLocalText);
    ownNamed_ = std::make_unique<JsonLineAnalyticsSink>("named", nullptr, fg::NowLocalText);
    designSink = ownDesign_.get();
    namedSink = ownNamed_.get();
    Ins = this;
}

SDKAnalytics::~SDKAnalytics() {
    // The test keeps a newer instance registered when an older one is destroyed after it.
    if (Ins == this) Ins = nullptr;
}

void SDKAnalytics::Bind(UserDataService* service, GameContext& context) {
    userDataService = service;
    if (context.appendDataLine) {
        auto append = context.appendDataLine;
        ownDesign_ = std::make_unique<JsonLineAnalyticsSink>(
            "design", [append](const std::string& l) { return append("analytics_design.jsonl", l); },
            fg::NowLocalText);
        ownNamed_ = std::make_unique<JsonLineAnalyticsSink>(
            "named", [append](const std::string& l) { return append("analytics_named.jsonl", l); },
            fg::NowLocalText);
        // The assignments above destroyed the earlier sinks, so the raw pointers must be set again
        // or they would dangle.
        designSink = ownDesign_.get();
        namedSink = ownNamed_.get();
    }
}

void SDKAnalytics::Init() {
    ownDesign_->logEvents = logGAEvent;
    ownNamed_->logEvents = logGAEvent;
    Fire_DayEvent();
}

UserData* SDKAnalytics::Record() const {
    return userDataService ? &userDataService->userData : nullptr;
}

void SDKAnalytics::GAEvent(const std::string& eventName) {
    if (logGAEvent) fg::log::Info("GA埋点: {}", eventName);
    if (designSink) designSink->Send(eventName);
}

void SDKAnalytics::SendNamedEvent(const std::string& eventName) {
    if (namedSink) namedSink->Send(eventName);
}

std::string SDKAnalytics::GetGAIntString(int value) {
    return GAIntString(value);
}

void SDKAnalytics::Fire_DayEvent() {
    UserData* u = Record();
    if (!u) return;
    // With saveDay 0 the day is noted and the equality test below returns, so that run sends
    // nothing. With saveDay 22 and loginDay 3, a start on the 23rd sends "day4_login"; from
    // loginDay 4 on, the count stops.
    int day = today ? today() : 0;
    if (u->saveDay == 0) u->saveDay = day;
    if (u->loginDay > 3) return;
    if (u->saveDay == day) return;
    u->saveDay = day;
    u->loginDay += 1;
    userDataService->SaveUserData();
    std::string name = fmt::format("day{}_login", u->loginDay);
    SendNamedEvent(name);
    fg::log::Info("{}", name);
}

void SDKAnalytics::Fire_LevelEvent() {
    UserData* u = Record();
    if (!u) return;
    int l = u->level;
    // At level 4 with eventLevel 0 this sends "level_5" and sets eventLevel to 5, so a second call
    // at level 4 fails 5 < 5 and sends nothing.
    if ((l == 4 || l == 9 || l == 14 || l == 19) && u->eventLevel < l + 1) {
        std::string name = fmt::format("level_{}", l + 1);
        SendNamedEvent(name);
        fg::log::Info("{}", name);
        u->eventLevel = l + 1;
    }
}

}  // namespace ferngrit
