#pragma once
// Where analytics events go. The game has two: design events (a name) and named events; each is a sink,
// so a real analytics service can take a sink's place.
#include <functional>
#include <string>
#include <vector>

namespace ferngrit {

class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Send(const std::string& eventName) = 0;
};

// Writes one JSON line per event, {"name": ..., "time": ...}, through `write` (a file of the data directory
// in the game), and to the log when `logEvents` is set.
class JsonLineAnalyticsSink : public AnalyticsSink {
  public:
    using LineWriter = std::function<bool(const std::string& line)>;
    using Clock = std::function<std::string()>;

    JsonLineAnalyticsSink(std::string kind, LineWriter write, Clock now);
    void Send(const std::string& eventName) override;

    bool logEvents = false;
    // Every line sent, in order (read by the state dump and tests).
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    std::string kind_;
    LineWriter write_;
    Clock now_;
    std::vector<std::string> lines_;
};

}  // namespace ferngrit
