#pragma once
// Local date and time as ISO 8601 text without a zone ("2026-12-22T18:40:36"), to the second.
#include <chrono>
#include <optional>
#include <string>

namespace fg {

using TimePoint = std::chrono::system_clock::time_point;

// The current local time as text.
std::string NowLocalText();

// `time` in local time as text; the fraction of a second is dropped.
std::string FormatLocal(TimePoint time);

// The moment written by FormatLocal; also accepts a space in place of the 'T'. Anything else (other
// layouts, a zone, a fraction, a date or time that does not exist such as February 30) gives nothing.
// A local time that a daylight-saving change skips is moved on as the C library does.
std::optional<TimePoint> ParseLocal(const std::string& text);

// Calendar days from the local date of `a` to that of `b`: 1 from 23:59 to 00:01 of the next day, 0 within
// one day, negative when `b` is on an earlier day. Daylight-saving changes do not count.
int DaysBetween(TimePoint a, TimePoint b);

}  // namespace fg
