#pragma once
// The analytics half of the SDK facade: design events (GAEvent) and named events, the login-day count
// and the level milestones. SDKAnalytics::Ins is the instance the launcher made.
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AnalyticsSink.h"

namespace ferngrit {

struct GameContext;
struct UserData;
class UserDataService;

class SDKAnalytics {
  public:
    SDKAnalytics();
    ~SDKAnalytics();

    static SDKAnalytics* Ins;

    // Takes the record service and makes the two sinks write to the data directory's
    // "analytics_design.jsonl" and "analytics_named.jsonl".
    void Bind(UserDataService* userDataService, GameContext& context);
    // Runs the login-day count (once per start of the app).
    void Init();

    // "GA埋点: " + name in the log when logGAEvent; one design event.
    void GAEvent(const std::string& eventName);
    // One named event; its text goes to the log too.
    void SendNamedEvent(const std::string& eventName);
    // Three digits for a level: 7 -> "007", 42 -> "042", 123 -> "123", -5 -> "00-5".
    static std::string GetGAIntString(int value);

    void Fire_DayEvent();
    // With the completed level still in the record's `level`.
    void Fire_LevelEvent();

    bool logGAEvent = false;
    UserDataService* userDataService = nullptr;
    // Day of the month of the device's local date.
    std::function<int()> today;

    AnalyticsSink* designSink = nullptr;
    AnalyticsSink* namedSink = nullptr;
    JsonLineAnalyticsSink* OwnDesignSink() const { return ownDesign_.get(); }
    JsonLineAnalyticsSink* OwnNamedSink() const { return ownNamed_.get(); }

  private:
    UserData* Record() const;
    std::unique_ptr<JsonLineAnalyticsSink> ownDesign_;
    std::unique_ptr<JsonLineAnalyticsSink> ownNamed_;
};

}  // namespace ferngrit
