/*
 * Turns each analytics event into one JSON line, keeps it in memory and passes it to the writer.
 */
#include "game/ads/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace ferngrit {

JsonLineAnalyticsSink::JsonLineAnalyticsSink(std::string kind, LineWriter write, Clock now)
    : kind_(std::move(kind)), write_(std::move(write)), now_(std::move(now)) {}

void JsonLineAnalyticsSink::Send(const std::string& eventName) {
    nlohmann::ordered_json line;
    line["name"] = eventName;
    line["time"] = now_ ? now_() : std::string();
    // Invalid UTF-8 in a name is replaced instead of making dump throw; the line is kept even when
    // the write below fails.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    lines_.push_back(text);
    if (write_ && !write_(text))
        fg::log::Error("analytics ({}): could not write the event {}", kind_, eventName);
    if (logEvents) fg::log::Info("analytics ({}): {}", kind_, text);
}

}  // namespace ferngrit
