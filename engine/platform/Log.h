#pragma once
// Engine log: debug, info, warn and error lines to the console (stderr, or logcat on Android) and, once
// its folder is known, to a log file. Progress goes to info, a fault the game works around to warn, a
// real failure to error.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fg::log {

// The log file is kept to a few files of a bounded size: when `path` reaches kMaxFileBytes it becomes
// `<stem>.1.log` (the older ones move up, the oldest beyond kKeptFiles is dropped) and a new one starts.
inline constexpr size_t kMaxFileBytes = 512 * 1024;
inline constexpr size_t kKeptFiles = 3;

// Sends further lines also to `path` (appended, rotated as above). Safe to call again with another path;
// the same path again keeps the file open. `maxBytes` 0: kMaxFileBytes.
void OpenFile(const std::string& path, size_t maxBytes = 0);
// Stops writing to stderr (tests that expect errors keep their output readable).
void SetConsole(bool enabled);

enum class Level { Debug, Info, Warn, Error };

// Lines below `level` are not printed (they are still captured). Info by default.
void SetLevel(Level level);

void Debug(std::string_view line);
void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);

template <typename... Args>
void Debug(fmt::format_string<Args...> pattern, Args&&... args) {
    Debug(std::string_view(fmt::format(pattern, std::forward<Args>(args)...)));
}
template <typename... Args>
void Info(fmt::format_string<Args...> pattern, Args&&... args) {
    Info(std::string_view(fmt::format(pattern, std::forward<Args>(args)...)));
}
template <typename... Args>
void Warn(fmt::format_string<Args...> pattern, Args&&... args) {
    Warn(std::string_view(fmt::format(pattern, std::forward<Args>(args)...)));
}
template <typename... Args>
void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Error(std::string_view(fmt::format(pattern, std::forward<Args>(args)...)));
}

// Captures every line logged while it lives (for tests that check log lines).
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    // Info and debug lines.
    const std::vector<std::string>& Infos() const { return infos_; }
    bool HasError(std::string_view part) const;
    bool HasWarning(std::string_view part) const;
    bool HasInfo(std::string_view part) const;
    // A line containing `part` at any level.
    bool HasLine(std::string_view part) const;
    void Clear();

  private:
    friend void Record(Level level, std::string_view line);
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    std::vector<std::string> infos_;
    Capture* previous_ = nullptr;
};

}  // namespace fg::log
