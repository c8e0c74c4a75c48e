/*
 * Converts between time points and local date-time text, and counts calendar days. Formatting and
 * day counting both go through LocalParts, which applies the system's time zone; parsing goes the
 * other way through mktime after checking layout and ranges itself. Failures come back as an empty
 * string, an empty optional or 0 days, not as exceptions of its own.
 */
#include "engine/platform/DateTime.h"

#include <cerrno>
#include <ctime>

namespace fg {
namespace {

std::optional<std::tm> LocalParts(TimePoint time) {
    // floor rounds towards the past, also before 1970: -1.5 s becomes -2 s, where truncation would
    // give -1.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const std::time_t t = std::chrono::system_clock::to_time_t(seconds);
    std::tm parts{};
    // localtime_r fills the caller's buffer, so threads do not share a static result as with
    // localtime.
    if (localtime_r(&t, &parts) == nullptr) return std::nullopt;
    return parts;
}

// Reads `count` digits at `at`; false when any is not a digit.
bool Digits(const std::string& text, size_t at, size_t count, int* value) {
    // The range must lie within `text`; ParseLocal checks the length first. `value` is written
    // only on success.
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return true;
}

}  // namespace

std::string NowLocalText() {
    return FormatLocal(std::chrono::system_clock::now());
}

std::string FormatLocal(TimePoint time) {
    auto parts = LocalParts(time);
    if (!parts) return {};
    char text[32];
    size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &*parts);
    return std::string(text, n);
}

std::optional<TimePoint> ParseLocal(const std::string& text) {
    // YYYY-MM-DDTHH:MM:SS
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year, month, day, hour, minute, second;
    // Checking each character also refuses signs and blanks, which number parsers often let
    // through.
    if (!Digits(text, 0, 4, &year) || !Digits(text, 5, 2, &month) || !Digits(text, 8, 2, &day) ||
        !Digits(text, 11, 2, &hour) || !Digits(text, 14, 2, &minute) || !Digits(text, 17, 2, &second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // mktime would quietly turn February 30 into a day in March, so impossible dates are refused
    // before it runs. ok() knows month lengths and leap years.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // Lets the C library find out whether daylight saving applies at that moment.
    parts.tm_isdst = -1;
    // A successful mktime need not reset errno, and an old value would look like a failure below.
    errno = 0;
    const std::time_t t = std::mktime(&parts);
    // -1 is also a real moment (one second before 1970 UTC); only errno tells a failure.
    if (t == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

int DaysBetween(TimePoint a, TimePoint b) {
    auto pa = LocalParts(a);
    auto pb = LocalParts(b);
    // 0 also stands for a time that cannot be converted.
    if (!pa || !pb) return 0;
    auto days = [](const std::tm& p) {
        // Only the date goes in, so hours drop out: December 31 to January 1 is 1, however little
        // time lies between.
        return std::chrono::sys_days(std::chrono::year(p.tm_year + 1900) /
                                     std::chrono::month(static_cast<unsigned>(p.tm_mon + 1)) /
                                     std::chrono::day(static_cast<unsigned>(p.tm_mday)));
    };
    return static_cast<int>((days(*pb) - days(*pa)).count());
}

}  // namespace fg
