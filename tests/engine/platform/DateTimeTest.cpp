/*
 * Tests the conversion between local-time text and time points, and the counting of calendar days
 * between two moments. Every test runs with TZ set to one fixed zone, so the expected values do
 * not depend on the machine, and the old setting is put back afterwards. The tests that need valid
 * moments mostly get them through At, which reports text that fails to parse.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace fg {
namespace {

using namespace std::chrono_literals;

// Runs in a fixed zone with daylight saving: Central European time, summer time from the last Sunday of
// March 02:00 to the last Sunday of October 03:00.
class DateTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    void TearDown() override {
        // An empty TZ is not the same as none, so a variable that was unset must be removed again.
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static TimePoint At(const std::string& text) {
        auto t = ParseLocal(text);
        // ASSERT macros cannot be used in a function that returns a value, so a failure is
        // recorded and the epoch returned.
        EXPECT_TRUE(t.has_value()) << text;
        return t.value_or(TimePoint{});
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(DateTimeTest, TextRoundTrips) {
    // These include the first second after the spring gap, a time that occurs twice in autumn, and
    // 1970-01-01T00:59:59, which is one second before the epoch: -1, the value mktime also returns
    // for an error.
    for (const char* text : {"2026-12-22T18:40:36", "2024-02-29T00:00:00", "1999-12-31T23:59:59",
                             "2026-03-29T03:00:00", "2026-10-25T02:30:00", "1970-01-01T00:59:59"}) {
        EXPECT_EQ(FormatLocal(At(text)), text);
    }
    // Local time: 12:00 in winter is 11:00 UTC, in summer 10:00 UTC.
    EXPECT_EQ(At("2026-01-15T12:00:00"), std::chrono::sys_days(std::chrono::year(2026) / 1 / 15) + 11h);
    EXPECT_EQ(At("2026-07-15T12:00:00"), std::chrono::sys_days(std::chrono::year(2026) / 7 / 15) + 10h);
    // The space form is the same moment.
    EXPECT_EQ(ParseLocal("2026-12-22 18:40:36"), ParseLocal("2026-12-22T18:40:36"));

    const auto now = std::chrono::system_clock::now();
    const std::string text = FormatLocal(now);
    // The text holds whole seconds only, so the fraction of now has to be dropped before
    // comparing.
    EXPECT_EQ(ParseLocal(text), std::chrono::floor<std::chrono::seconds>(now));
    EXPECT_EQ(NowLocalText().size(), 19u);
}

// The first texts break the exact layout, the later ones have a field out of range. Normalising as
// mktime does is not enough: it would turn 30 February into 2 March instead of refusing it.
TEST_F(DateTimeTest, RejectsAnythingElse) {
    for (const char* text : {"",
                             "junk",
                             "2026-12-22",
                             "18:40:36",
                             "2026-12-22T18:40",
                             "2026-12-22T18:40:36Z",
                             "2026-12-22T18:40:36+01:00",
                             "2026-12-22T18:40:36.5",
                             " 2026-12-22T18:40:36",
                             "2026-12-22T18:40:36 ",
                             "2026-12-22t18:40:36",
                             "2026/12/22T18:40:36",
                             "2026-1-22T18:40:36",
                             "+026-12-22T18:40:36",
                             "2026-12-22T1a:40:36",
                             "2026-00-10T00:00:00",
                             "2026-13-01T00:00:00",
                             "2026-12-00T00:00:00",
                             "2026-02-30T00:00:00",
                             "2025-02-29T00:00:00",
                             "2026-04-31T00:00:00",
                             "2026-12-22T24:00:00",
                             "2026-12-22T18:60:00",
                             "2026-12-22T18:40:60",
                             "0000-01-01T00:00:00"}) {
        EXPECT_EQ(ParseLocal(text), std::nullopt) << '"' << text << '"';
    }
}

// Dividing elapsed time by 24 hours would fail here: the 23-hour day in March would give 0 instead
// of 1. The result is negative when the second moment falls on an earlier day.
TEST_F(DateTimeTest, DaysBetweenCountsLocalCalendarDays) {
    struct Case {
        const char* from;
        const char* to;
        int days;
    };
    const Case cases[] = {
        {"2026-12-22T00:00:00", "2026-12-22T23:59:59", 0},
        {"2026-12-22T23:59:59", "2026-12-23T00:00:00", 1},  // one second, one day
        {"2026-12-21T23:30:00", "2026-12-22T00:30:00", 1},  // both on 21 December in UTC
        {"2026-12-23T00:00:00", "2026-12-22T23:59:59", -1},
        {"2026-12-22T00:00:00", "2026-12-23T23:59:59", 1},  // almost 48 hours
        {"2026-12-31T12:00:00", "2027-01-01T08:00:00", 1},
        {"2024-02-28T10:00:00", "2024-03-01T10:00:00", 2},  // over a leap day
        {"2026-03-29T00:00:00", "2026-03-30T00:00:00", 1},  // a 23-hour day
        {"2026-10-25T00:00:00", "2026-10-25T23:59:59", 0},  // a 25-hour day
        {"2026-10-24T23:30:00", "2026-10-26T00:30:00", 2},
        {"2026-01-01T00:00:00", "2027-01-01T00:00:00", 365},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysBetween(At(c.from), At(c.to)), c.days) << c.from << " -> " << c.to;
}

}  // namespace
}  // namespace fg
