/*
 * Sends each line down two separate paths: a shared spdlog logger, which filters by level and
 * writes to the console and perhaps a file, and the innermost live Capture, which stores the text
 * unfiltered. Both hang off one State, built on first use, so logging works before OpenFile is
 * called.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <memory>

#include "engine/platform/Platform.h"

namespace fg::log {
namespace {

struct State {
    std::shared_ptr<spdlog::sinks::sink> console = platform::MakeConsoleSink();
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    std::string filePath;
    std::shared_ptr<spdlog::logger> logger;
    Capture* capture = nullptr;

    State() {
        console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger = std::make_shared<spdlog::logger>("ferngrit", console);
        logger->set_level(spdlog::level::info);
        // Debug is the lowest level used here, so every line that passes the logger's level is
        // flushed at once.
        logger->flush_on(spdlog::level::debug);
    }
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

// Must stay outside the unnamed namespace, since Capture's friend declaration names this function.
// Debug lines land in infos_ along with info lines.
void Record(Level level, std::string_view line) {
    Capture* capture = GetState().capture;
    if (capture == nullptr) return;
    auto& lines = level == Level::Error  ? capture->errors_
                  : level == Level::Warn ? capture->warnings_
                                         : capture->infos_;
    lines.emplace_back(line);
}

void OpenFile(const std::string& path, size_t maxBytes) {
    State& s = GetState();
    // Reopening the current path returns here, so a different maxBytes has no effect then.
    if (s.file && s.filePath == path) return;
    try {
        // The new sink is built before the old one is removed; if opening throws, logging goes on
        // to the previous file.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path, maxBytes > 0 ? maxBytes : kMaxFileBytes, kKeptFiles, false);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        if (s.file) {
            auto& sinks = s.logger->sinks();
            std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(s.file));
        }
        s.file = sink;
        s.filePath = path;
        s.logger->sinks().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        s.logger->error("cannot open log file {}: {}", path, e.what());
    }
}

void SetConsole(bool enabled) {
    // Only the console sink's own level changes, so the file still receives lines.
    GetState().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void SetLevel(Level level) {
    // Indexed by the value of Level, so the order must match that enum: Warn is 2 and picks
    // spdlog's warn.
    static constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                            spdlog::level::warn, spdlog::level::err};
    GetState().logger->set_level(kLevels[static_cast<int>(level)]);
}

void Debug(std::string_view line) {
    GetState().logger->debug(line);
    Record(Level::Debug, line);
}

void Info(std::string_view line) {
    GetState().logger->info(line);
    Record(Level::Info, line);
}

void Warn(std::string_view line) {
    GetState().logger->warn(line);
    Record(Level::Warn, line);
}

void Error(std::string_view line) {
    GetState().logger->error(line);
    Record(Level::Error, line);
}

Capture::Capture() {
    // Captures nest: the newest takes all lines, and the outer one resumes when it ends. They must
    // therefore be destroyed in reverse order of creation.
    previous_ = GetState().capture;
    GetState().capture = this;
}

Capture::~Capture() {
    GetState().capture = previous_;
}

bool Capture::HasError(std::string_view part) const {
    for (const auto& e : errors_)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

namespace {
bool Contains(const std::vector<std::string>& lines, std::string_view part) {
    for (const auto& e : lines)
        if (e.find(part) != std::string::npos) return true;
    return false;
}
}  // namespace

bool Capture::HasWarning(std::string_view part) const {
    return Contains(warnings_, part);
}

bool Capture::HasInfo(std::string_view part) const {
    return Contains(infos_, part);
}

bool Capture::HasLine(std::string_view part) const {
    return Contains(errors_, part) || Contains(warnings_, part) || Contains(infos_, part);
}

void Capture::Clear() {
    errors_.clear();
    warnings_.clear();
    infos_.clear();
}

}  // namespace fg::log
