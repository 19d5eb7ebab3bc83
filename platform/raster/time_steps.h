#pragma once
// The dates of a model run's time steps, as the CF conventions give them: a number on a
// time axis whose units say "UNIT since ORIGIN" ("days since 2000-01-01 00:00:00",
// "hours since 1979-1-1") in one of the calendars models use.
//
// Glossary:
//   step      one band of a raster: one time step of a model run, or one band of a stack
//   calendar  "standard" (also "gregorian", "proleptic_gregorian": the Gregorian calendar
//             throughout), "noleap" / "365_day", "all_leap" / "366_day", "360_day"
//             (twelve months of 30 days)

#include <optional>
#include <string>
#include <string_view>

namespace raster {

// The date of value on the time axis of units in calendar, as "2024-09-12 06:00"
// ("2024-09-12" at midnight, seconds shown only when there are any); nothing when the
// units are not "UNIT since DATE" or the calendar is not one of the glossary's.
std::optional<std::string> stepDate(double value, std::string_view units,
                                    std::string_view calendar);

// The date of a number of seconds since 1970-01-01 00:00:00 UTC (GRIB's valid time).
std::string unixDate(double seconds);

}  // namespace raster
