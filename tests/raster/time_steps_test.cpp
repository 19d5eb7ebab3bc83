// The date of a step on a CF time axis, in each calendar models use.

#include "platform/raster/time_steps.h"

#include <gtest/gtest.h>

namespace raster {
namespace {

// Runs a table of axis values, units and calendar names through stepDate and compares the text it
// returns, then checks unixDate on one count of seconds. A missing result is read as "", which is
// what the rows that have no date expect.
TEST(TimeSteps, DatesOnEveryCalendar) {
    // Day 59 from 1 January tells the calendars apart: January's 31 days and 28 of February reach
    // 1 March without a leap day and 29 February with one, while months of 30 days give 30
    // February. The 146097 days are 400 Gregorian years, 400 x 365 + 97 leap days.
    const struct {
        double value;
        const char* units;
        const char* calendar;
        const char* date;  // "" for none
    } cases[] = {
        {0, "days since 2000-01-01 00:00:00", "", "2000-01-01"},
        {0.25, "days since 2000-01-01", "standard", "2000-01-01 06:00"},
        {59, "days since 2000-01-01", "gregorian", "2000-02-29"},
        {59, "days since 2000-01-01", "noleap", "2000-03-01"},
        {59, "days since 2001-01-01", "all_leap", "2001-02-29"},
        {59, "days since 2001-01-01", "366_day", "2001-02-29"},
        {59, "days since 2001-01-01", "360_day", "2001-02-30"},
        {360, "days since 2001-01-01", "360_day", "2002-01-01"},
        {365, "days since 2001-01-01", "365_day", "2002-01-01"},
        {146097, "days since 1600-01-01", "proleptic_gregorian", "2000-01-01"},
        {-1, "days since 2000-01-01", "standard", "1999-12-31"},
        {-1, "hours since 1970-1-1", "standard", "1969-12-31 23:00"},
        {90, "minutes since 2024-09-12T06:00:00Z", "", "2024-09-12 07:30"},
        {61, "seconds since 2024-09-12 06:00", "", "2024-09-12 06:01:01"},
        {1, "hours since 1979-1-1 0:0:0.0", "", "1979-01-01 01:00"},
        {1, "months since 2000-01-01", "", ""},
        {1, "days", "", ""},
        {1, "days since yesterday", "", ""},
        {1, "days since 2000-13-01", "", ""},
        {1, "days since 2000-01-01", "julian", ""},
        {1e300, "days since 2000-01-01", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.calendar);
        const std::optional<std::string> date = stepDate(c.value, c.units, c.calendar);
        EXPECT_EQ(date.value_or(""), c.date);
    }
    // 1704067200 / 86400 = 19723 days, which is 54 years of 365 days plus 13 leap days after
    // 1970-01-01.
    EXPECT_EQ(unixDate(1704067200), "2024-01-01");
}

}  // namespace
}  // namespace raster
